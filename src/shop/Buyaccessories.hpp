#pragma once
// The component shop: sells cases, monitors, video cards, processors, motherboards, RAM and
// disks for coins and grants attributes for reputation. Buying only goes upward in a category;
// a case unlocks the other parts up to a number that depends on it. Owns the shop record and
// its file, and the message panel it shares with the mission screens.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/components.hpp"
#include "shop/Saves.hpp"

namespace vzlom {

class MonitorClicks;
class Moneys;

// The shop's eight categories, in shop order.
enum class ShopCategory { cases, monitors, videocards, processors, plats, ram, hdd, masks };

// What a shop card says beside its buy button (the button keeps the shop's own "Buy" or
// "Bought" and its interactivity).
enum class CardState {
    equipped,       // the best item owned: the one in use
    replaced,       // owned once, or the starting one, and since replaced by a better one
    older,          // never bought, but below what is owned: the shop refuses it
    for_sale,       // can be bought now
    cannot_afford,  // for sale, but the wallet holds too few coins (or too little reputation)
    locked,         // a better case has to open it first
};
struct CardView {
    CardState state = CardState::for_sale;
    std::int32_t unlock_case = -1;  // for locked cards: the first case that opens the item
};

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
    // Each is the same purchase, told by its category's description (category()). Refusals
    // come in this order: not above the owned item (NoIndex), then too few coins (NoMoney); a
    // refusal changes nothing but the message panel.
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

    // One category as the shop keeps it: which record fields and which of this controller's
    // arrays hold it, and the few rules in which categories differ. Every buy operation, the
    // restore and the shop screen read this one description (shop_categories below).
    struct CategoryFields {
        ShopCategory id;
        const char* operation;        // the buy operation's name, for the log
        std::int32_t count;           // items
        std::int32_t first_for_sale;  // monitor 0 and attribute 0 are the player's from the start
        bool reputation;              // granted for reputation, which is not spent
        bool lower_stay_for_sale;     // cases: skipped lower ones keep their stored interactivity
        bool opens_wide;              // video cards and processors: a case opens more of them
        void (Buyaccessories::*buy)(SceneObject&);
        std::int32_t Saves::*index;
        std::vector<std::int32_t> Saves::*bought;
        std::vector<bool> Saves::*for_sale;   // the buttons' interactivity; none for attributes
        std::vector<bool> Saves::*locked;     // lock flags; lockable categories only
        std::int32_t Saves::*power;           // the owned item's power; power categories only
        std::vector<std::int32_t> Buyaccessories::*prices;  // coins, or the reputation needed
        std::vector<std::int32_t> Buyaccessories::*powers;  // power categories only
        std::vector<SceneObject*> Buyaccessories::*buttons;
        std::vector<SceneObject*> Buyaccessories::*overlays;  // lockable categories only
        std::vector<Sprite> Buyaccessories::*pictures;         // cases, monitors, attributes

        constexpr bool lockable() const { return locked != nullptr; }
    };
    static constexpr const CategoryFields& category(ShopCategory c);

    // The last item of lockable category `c` that case `n` opens: RAM, disks and motherboards
    // up to n, video cards and processors up to the end of the case's second range.
    static std::int32_t last_opened_by_case(std::int32_t n, ShopCategory c);
    // The first case that opens item `item` of lockable category `c`; -1 when none does.
    static std::int32_t first_case_opening(ShopCategory c, std::int32_t item);
    // What the card of item `item` shows for this record and wallet; `price` is the item's
    // coins, or the reputation it needs.
    static CardView card_state(ShopCategory c, std::int32_t item, const Saves& record, std::int32_t price,
                               std::int32_t money, std::int32_t reputation);
    // The same for the live record and wallet.
    CardView card_state(ShopCategory c, std::int32_t item) const;
    // "Buy"/"Купить" and "Bought"/"Куплено" by the record's language number.
    std::string sale_text() const;
    std::string bought_text() const;

private:
    // Every buy operation: the item number, the refusals in their order, the payment (coins,
    // or the reputation check), the new index and the category's own steps.
    void buy(ShopCategory c, SceneObject& gj);
    // Steps 1 to 5 of a purchase: the item number, the refusals and the payment. Returns the
    // item number when the item may be had.
    std::optional<std::int32_t> pay(const CategoryFields& d, SceneObject& gj);
    // The category's own steps once an item is paid for. Every purchase ends here.
    void bought(const CategoryFields& d, std::int32_t n);
    // The bought mark, the "Bought" label and the button switched off.
    void mark_bought(const CategoryFields& d, std::int32_t n);
    // Monitor n's pictures on the rig and the mission screens.
    void show_monitor(std::int32_t n);
    Routine message(const char* english, const char* russian);
    bool english() const;
    void set_label(SceneObject* button, const std::string& text);
    void set_interactable(SceneObject* button, bool on);
    void unlock(const CategoryFields& d, std::int32_t i);
    SceneObject* button_of(const CategoryFields& d, std::int32_t i) const;
    bool autosave_running_ = false;
};

// In shop order, indexed by ShopCategory.
inline constexpr std::array<Buyaccessories::CategoryFields, 8> shop_categories{{
    {ShopCategory::cases, "BuyCorpus", item_count::cases, 0, false, true, false, &Buyaccessories::BuyCorpus,
     &Saves::CorpusIndex, &Saves::ButtonCorpus, &Saves::CompButton, nullptr, nullptr, &Buyaccessories::CompPrice,
     nullptr, &Buyaccessories::CompButton, nullptr, &Buyaccessories::Scomputer},
    {ShopCategory::monitors, "BuyMonitor", item_count::monitors, 1, false, false, false,
     &Buyaccessories::BuyMonitor, &Saves::MonitorIndex, &Saves::ButtonMonitor, &Saves::MonitorButton, nullptr,
     nullptr, &Buyaccessories::MonitorPrice, nullptr, &Buyaccessories::MonitorButton, nullptr,
     &Buyaccessories::SMonitor},
    {ShopCategory::videocards, "BuyVideocards", item_count::videocards, 0, false, false, true,
     &Buyaccessories::BuyVideocards, &Saves::VideocardsIndex, &Saves::ButtonVideocards, &Saves::VideocardsButton,
     &Saves::ClosedVideocards, &Saves::VideocardsPower, &Buyaccessories::VideocardsPrice,
     &Buyaccessories::VideocardsPower, &Buyaccessories::VideocardsButton, &Buyaccessories::ClosedVideocards,
     nullptr},
    {ShopCategory::processors, "BuyProcessors", item_count::processors, 0, false, false, true,
     &Buyaccessories::BuyProcessors, &Saves::ProcessorsIndex, &Saves::ButtonProcessors, &Saves::ProcessorsButton,
     &Saves::ClosedProcessors, &Saves::ProcessorPower, &Buyaccessories::ProcessorsPrice,
     &Buyaccessories::ProcessorPower, &Buyaccessories::ProcessorsButton, &Buyaccessories::ClosedProcessors,
     nullptr},
    {ShopCategory::plats, "BuyPlats", item_count::plats, 0, false, false, false, &Buyaccessories::BuyPlats,
     &Saves::PlatsIndex, &Saves::ButtonPlats, &Saves::PlatsButton, &Saves::ClosedPlats, &Saves::PlatsPower,
     &Buyaccessories::PlatsPrice, &Buyaccessories::PlatsPower, &Buyaccessories::PlatsButton,
     &Buyaccessories::ClosedPlats, nullptr},
    {ShopCategory::ram, "BuyRAM", item_count::ram, 0, false, false, false, &Buyaccessories::BuyRAM,
     &Saves::RAMindex, &Saves::ButtonRAM, &Saves::RamButtons, &Saves::ClosedRAM, &Saves::RAMPower,
     &Buyaccessories::RamPrice, &Buyaccessories::RAMPower, &Buyaccessories::RamButtons, &Buyaccessories::ClosedRAM,
     nullptr},
    {ShopCategory::hdd, "BuyHDD", item_count::hdd, 0, false, false, false, &Buyaccessories::BuyHDD,
     &Saves::HDDindex, &Saves::ButtonHDD, &Saves::RomButton, &Saves::ClosedHDD, &Saves::HDDPower,
     &Buyaccessories::RomPrice, &Buyaccessories::HDDPower, &Buyaccessories::RomButton, &Buyaccessories::ClosedHDD,
     nullptr},
    {ShopCategory::masks, "BuyMask", item_count::masks, 1, true, false, false, &Buyaccessories::BuyMask,
     &Saves::MaskIndex, &Saves::ButtonMask, nullptr, nullptr, nullptr, &Buyaccessories::MaskPrice, nullptr,
     &Buyaccessories::MaskButton, nullptr, &Buyaccessories::SMask},
}};

constexpr const Buyaccessories::CategoryFields& Buyaccessories::category(ShopCategory c) {
    return shop_categories[static_cast<std::size_t>(c)];
}

}  // namespace vzlom
