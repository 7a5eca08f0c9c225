// The shop cards' states beside their buttons: a table of (record, wallet) -> state, and the
// cards as the player sees them in both languages.
#include <gtest/gtest.h>

#include <functional>

#include "scene/ui.hpp"
#include "shop/shop_rig.hpp"

namespace vzlom {
namespace {

using test::ShopRig;

// One row of the table. `record` changes a fresh record, and the price and the wallet are passed
// in directly, so the expected states do not move when the catalogue's prices do.
struct StateCase {
    const char* what;
    ShopCategory category;
    std::int32_t item;
    std::function<void(Saves&)> record;  // changes to the initial record
    std::int32_t price, money, reputation;
    CardState state;
    // The index of the case that opens the part. It stays -1 for a card that is not locked.
    std::int32_t unlock_case = -1;
};

// Monitor 1 gets no bought flag here: it was skipped, and that is what separates "older" from
// "replaced" for items below the one in use.
void owns_monitor_2(Saves& s) {
    s.MonitorIndex = 2;
    s.ButtonMonitor[2] = 1;
}
void owns_cases_0_and_3(Saves& s) {
    // Cases 1 and 2 are left out on purpose, as the skipped ones.
    s.CorpusIndex = 3;
    s.ButtonCorpus[0] = s.ButtonCorpus[3] = 1;
}
// Opens the first four video cards, the state of a record in which case 2 has been reached. Card 4
// still waits for case 3.
void case_2_opened(Saves& s) {
    for (int i = 0; i <= 3; ++i) s.ClosedVideocards[static_cast<std::size_t>(i)] = false;
}
void nothing(Saves&) {}

// The rows show which rule goes first. Owning comes before price: the monitor in use costs 30 and
// is equipped with 0 coins. A lock also comes before price: video card 4 is locked with 0 coins,
// not unaffordable. Attributes are paid in reputation, so 100000 coins do not help at 99 of 100,
// and at 100 no coins are needed.
TEST(CardState, FollowsTheRecordAndTheWallet) {
    const StateCase cases[] = {
        {"the starting monitor", ShopCategory::monitors, 0, nothing, 0, 0, 0, CardState::equipped},
        {"exactly enough coins", ShopCategory::monitors, 1, nothing, 10, 10, 0, CardState::for_sale},
        {"a coin short", ShopCategory::monitors, 1, nothing, 10, 9, 500, CardState::cannot_afford},
        {"the starting monitor after a better one", ShopCategory::monitors, 0, owns_monitor_2, 0, 0, 0,
         CardState::replaced},
        {"a skipped monitor below the owned one", ShopCategory::monitors, 1, owns_monitor_2, 10, 1000, 0,
         CardState::older},
        {"the monitor in use", ShopCategory::monitors, 2, owns_monitor_2, 30, 0, 0, CardState::equipped},
        {"the next monitor", ShopCategory::monitors, 3, owns_monitor_2, 200, 200, 0, CardState::for_sale},
        {"a bought case replaced by a better one", ShopCategory::cases, 0, owns_cases_0_and_3, 15, 0, 0,
         CardState::replaced},
        {"a skipped case", ShopCategory::cases, 1, owns_cases_0_and_3, 30, 1000, 0, CardState::older},
        {"the owned case", ShopCategory::cases, 3, owns_cases_0_and_3, 90, 0, 0, CardState::equipped},
        {"no attribute yet", ShopCategory::masks, 0, nothing, 0, 0, 0, CardState::equipped},
        {"reputation one short, coins plenty", ShopCategory::masks, 1, nothing, 100, 100000, 99,
         CardState::cannot_afford},
        {"reputation exactly enough, no coins", ShopCategory::masks, 1, nothing, 100, 0, 100, CardState::for_sale},
        {"a part no case has opened", ShopCategory::videocards, 0, nothing, 8, 1000, 0, CardState::locked, 0},
        {"the last video card", ShopCategory::videocards, 11, nothing, 850, 1000, 0, CardState::locked, 7},
        {"a part case 2 opened", ShopCategory::videocards, 3, case_2_opened, 22, 22, 0, CardState::for_sale},
        {"a locked part that is also unaffordable", ShopCategory::videocards, 4, case_2_opened, 35, 0, 0,
         CardState::locked, 3},
        {"RAM 5 waits for case 5", ShopCategory::ram, 5, nothing, 300, 1000, 0, CardState::locked, 5},
        {"a short lock array reads as locked", ShopCategory::hdd, 7, [](Saves& s) { s.ClosedHDD.resize(3); }, 1200,
         5000, 0, CardState::locked, 7},
    };
    for (const StateCase& c : cases) {
        // A new record for each row, since the functions change it in place. The resized array in
        // the last row makes index 7 fall outside, and a missing entry has to read as locked.
        Saves record = initial_shop_record();
        c.record(record);
        const CardView v = Buyaccessories::card_state(c.category, c.item, record, c.price, c.money, c.reputation);
        EXPECT_EQ(v.state, c.state) << c.what;
        EXPECT_EQ(v.unlock_case, c.unlock_case) << c.what;
    }
}

// Reads one card as it is drawn. It holds only a reference to the rig and looks its objects up on
// each call, so it shows the current state but must not outlive the rig.
struct Card {
    ShopRig& s;
    const char* page;
    int n;
    SceneObject& card() { return *s.page(page).find_child("Card" + std::to_string(n)); }
    // The state badge's word, or "" when it is hidden.
    std::string badge() {
        SceneObject* b = card().find_child("State");
        // A hidden badge can still hold an old word, so the text counts only while the badge is
        // active.
        return b->active() ? b->find_child("Text")->component<Text>()->text() : "";
    }
    bool short_of_coins() {
        SceneObject* w = card().find_child("CostWarning");
        // Both signs are required, the warning mark and the red price, so that the shortage is not
        // told by colour alone. A card without a warning child counts as not short.
        return w && w->active() && card().find_child("Cost")->component<Text>()->color() == ui::color::red;
    }
    std::string lock_reason() {
        // Reads the text without checking that the lock is visible, so a test that cares about
        // that asks for active() itself.
        return s.lock(page, n).find_child("Band")->find_child("Text")->component<Text>()->text();
    }
};

TEST(ShopCards, ABetterMonitorRetiresTheOldOneAndTheButtonsKeepTheShopsLabels) {
    // 40 coins and language 1, which is English. Monitor 2 costs 30, so the purchase leaves 10.
    ShopRig s(40, 1);
    ASSERT_TRUE(s.press("Monitors", 2));
    // The badges are read after a frame has passed, to let the cards follow the purchase.
    s.r.w.frame();
    EXPECT_EQ((Card{s, "Monitors", 0}.badge()), "Replaced");
    EXPECT_EQ(s.label("Monitors", 0), "Starter");
    EXPECT_EQ((Card{s, "Monitors", 1}.badge()), "Outdated");
    EXPECT_EQ(s.label("Monitors", 1), "Buy");  // still the shop's label, and still pressable
    EXPECT_TRUE(s.interactive("Monitors", 1));
    EXPECT_EQ((Card{s, "Monitors", 2}.badge()), "Equipped");
    // Button and badge are separate texts: the button says what happened in the shop, the badge
    // what the part is now.
    EXPECT_EQ(s.label("Monitors", 2), "Bought");
    EXPECT_FALSE(s.interactive("Monitors", 2));
    // 10 coins left: monitor 3 (200) is out of reach, and says so with more than its colour.
    EXPECT_EQ((Card{s, "Monitors", 3}.badge()), "Short of coins");
    EXPECT_TRUE((Card{s, "Monitors", 3}.short_of_coins()));
    // Lack of coins does not disable the button; only the badge and the price show it.
    EXPECT_TRUE(s.interactive("Monitors", 3));
}

TEST(ShopCards, LocksNameTheCaseAndEverythingFollowsTheLanguage) {
    // Plenty of coins but no reputation, in language 0, which is Russian. The coins leave locks
    // and reputation as the only obstacles below.
    ShopRig s(1000, 0);
    s.r.w.tap(s.r.find("Main/Shop"));
    s.r.w.frame();
    // The text counts cases from 1 and the code from 0: video card 0 needs case index 0 and shows
    // 1, and the last card needs index 7 and shows 8.
    EXPECT_EQ((Card{s, "Videocards", 0}.lock_reason()), "Откроется с корпусом 1");
    EXPECT_EQ((Card{s, "Videocards", 11}.lock_reason()), "Откроется с корпусом 8");
    EXPECT_EQ((Card{s, "Monitors", 0}.badge()), "Установлен");
    // An attribute uses the word for missing reputation, although the wallet holds 1000 coins.
    EXPECT_EQ((Card{s, "Masks", 1}.badge()), "Мало репутации");
    EXPECT_EQ((Card{s, "Cases", 0}.badge()), "");  // for sale: the button says it
    // Buys case index 3 without the ones before it. It opens video cards up to 5, while card 6
    // needs case index 4 and so names case 5.
    ASSERT_TRUE(s.press("Cases", 3));
    s.r.w.frame();
    EXPECT_EQ((Card{s, "Cases", 3}.badge()), "Установлен");
    // Case 1 was never bought, so it is called worse than the owned one and not replaced.
    EXPECT_EQ((Card{s, "Cases", 1}.badge()), "Хуже вашего");
    EXPECT_FALSE(s.lock("Videocards", 5).active());
    EXPECT_EQ((Card{s, "Videocards", 6}.lock_reason()), "Откроется с корпусом 5");
    // Restarts with the same progress in English. The states have to come back from the saved
    // record, while their words follow the new language.
    auto next = ShopRig::restart(s, 1);
    next->r.w.tap(next->r.find("Main/Shop"));
    next->r.w.frame();
    EXPECT_EQ((Card{*next, "Cases", 3}.badge()), "Equipped");
    EXPECT_EQ((Card{*next, "Videocards", 6}.lock_reason()), "Unlocks with case 5");
}

}  // namespace
}  // namespace vzlom
