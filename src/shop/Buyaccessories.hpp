#pragma once
// The component shop: sells cases, monitors, video cards, processors, motherboards, RAM and
// disks for coins and grants attributes for reputation. Buying only goes upward in a category;
// a case unlocks the other parts up to a number that depends on it. Owns the shop record and
// its file, and the message panel it shares with the mission screens.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/components.hpp"
#include "shop/Saves.hpp"

namespace vzlom {

class MonitorClicks;
class Moneys;

class Buyaccessories : public Component {
public:
    std::int32_t AdsCounter = 0;    // shop openings since the last interstitial (not saved)
    std::int32_t PanelIsActive = 0; // 1 while a message is on the shared message panel
    SceneObject* Panel = nullptr;   // the shared message panel
    SceneObject* PanelText = nullptr;
    MonitorClicks* ee = nullptr;
    std::string path = "AccessoriesSave.json";  // the record's file in the data folder
    Moneys* mm = nullptr;
    SceneObject* Corpus1 = nullptr;  // the computer picture before any case is bought
    SceneObject* Corpus2 = nullptr;  // the picture of the bought case
    SceneObject* Monitor = nullptr;  // the monitor picture for monitors 0 and 1
    SceneObject* Monitor2 = nullptr; // the monitor picture for monitors 2 to 4
    SceneObject* Mask = nullptr;     // the attribute picture; its image is off until one is owned
    std::vector<SceneObject*> MonitorinGame;  // the monitor pictures of the 8 mission screens
    std::vector<SceneObject*> MaskButton;     // attribute buttons
    std::vector<std::int32_t> koeff;          // taps' worth per monitor
    std::vector<Sprite> Scomputer, SMonitor, SMask;
    std::vector<std::int32_t> CompPrice, MonitorPrice, VideocardsPrice, ProcessorsPrice, PlatsPrice, RamPrice,
        RomPrice;
    std::vector<std::int32_t> VideocardsPower, ProcessorPower, PlatsPower, RAMPower, HDDPower;
    std::vector<std::int32_t> MaskPrice;  // reputation required per attribute (not spent)
    // Buy buttons per item, named by their item numbers "0", "1", ...; each has a label child.
    std::vector<SceneObject*> CompButton, MonitorButton, VideocardsButton, ProcessorsButton, RamButtons,
        RomButton, PlatsButton;
    // Lock overlays of the five lockable categories.
    std::vector<SceneObject*> ClosedVideocards, ClosedProcessors, ClosedRAM, ClosedHDD, ClosedPlats;
    // The shop record. The scene sets the initial record (initial_shop_record()); the file
    // replaces it when it is loaded.
    Saves save;

    // Loads the record (a damaged file is kept aside and the initial record used; arrays are
    // brought to their item counts) or creates the file.
    void on_create() override;
    // Redraws the shop from the record and starts the autosave.
    void on_start() override;
    // A pause writes the record.
    void on_pause(bool pause) override;

    // Buy operations, bound to the buy buttons; the item number is the pressed object's name.
    // Refusals come in this order: not above the owned item (NoIndex), then too few coins
    // (NoMoney); a refusal changes nothing but the message panel.
    void BuyCorpus(SceneObject& gj);
    void BuyMonitor(SceneObject& gj);
    void BuyVideocards(SceneObject& gj);
    void BuyProcessors(SceneObject& gj);
    void BuyPlats(SceneObject& gj);
    void BuyHDD(SceneObject& gj);
    void BuyRAM(SceneObject& gj);
    // Attributes need reputation, which is not spent. Pressing one that is not above the owned
    // attribute buys nothing and shows the "already bought" message, so the press is not silent.
    void BuyMask(SceneObject& gj);

    // Shows case `index` as owned and unlocks what it opens.
    void CorpusIndex(std::int32_t index);
    // Unlocks items 0 to `index` of the five lockable categories, then items a to b of video
    // cards and processors.
    void IndexCorpus(std::int32_t index, std::int32_t a, std::int32_t b);

    // Message routines on the shared panel, 3 seconds each; a message that comes while the
    // panel is busy is dropped.
    Routine NoMoney();
    Routine NoIndex();
    Routine NoAutoritate();

    // Rebuilds the shop's look from the record, in the current language. Safe to run again
    // (the localization loader runs it after every language load) and before the record is
    // loaded (it then draws the initial record); starts the autosave only once.
    void RestoreShop();
    // Writes the record every 30 seconds; a failed write is logged and tried again next time.
    Routine SaveinGame();

    // Writes the live record to the file now (with the player record when both changed, as
    // one step); false when the write failed.
    bool write_record();
    // A purchase is on disk at once, in both records together (MonitorClicks::save_progress).
    void store_purchase();
    // "Buy"/"Купить" and "Bought"/"Куплено" by the record's language number.
    std::string sale_text() const;
    std::string bought_text() const;

private:
    // Steps 1 to 5 of every coin purchase: the item number, the refusals, the payment and the
    // new index. Returns the item number when it was paid for.
    std::optional<std::int32_t> pay(SceneObject& gj, const char* who, std::size_t count,
                                     const std::vector<std::int32_t>& prices, std::int32_t& index);
    // The bought mark, the "Bought" label and the button switched off.
    void mark_bought(std::vector<std::int32_t>& marks, std::vector<bool>& flags, SceneObject* button,
                     std::int32_t n);
    Routine message(const char* english, const char* russian);
    bool english() const;
    void set_label(SceneObject* button, const std::string& text);
    void set_interactable(SceneObject* button, bool on);
    void unlock(std::vector<bool>& flags, std::vector<SceneObject*>& buttons, std::vector<bool>& locks,
                std::vector<SceneObject*>& overlays, std::int32_t i);
    bool autosave_running_ = false;
};

}  // namespace vzlom
