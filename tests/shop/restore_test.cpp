// The shop redrawn from its record: at start, after a restart, and after a language switch.
#include <gtest/gtest.h>

#include "shop/shop_rig.hpp"

namespace vzlom {
namespace {

using test::ShopRig;

// Cases are for sale from the start, while every part waits for a case. A locked part still says
// "Buy"; the dead button and the lock picture tell it apart.
TEST(Restore, AFreshRecordShowsEverythingForSaleAndNothingUnlocked) {
    ShopRig s(0, 1);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(s.label("Cases", k), "Buy");
        EXPECT_TRUE(s.interactive("Cases", k));
        for (const char* p : {"RAM", "HDD", "Plats"}) {
            EXPECT_EQ(s.label(p, k), "Buy");
            EXPECT_FALSE(s.interactive(p, k));
            EXPECT_TRUE(s.lock(p, k).active());
        }
    }
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(s.label("Videocards", k), "Buy");
        EXPECT_EQ(s.label("Processors", k), "Buy");
        EXPECT_TRUE(s.lock("Videocards", k).active());
    }
    // The count starts at 1 because monitor 0 is the one the player begins with and is not sold.
    for (int k = 1; k < 5; ++k) EXPECT_EQ(s.label("Monitors", k), "Buy");
    for (int k = 1; k < 4; ++k) EXPECT_EQ(s.label("Masks", k), "Buy");
    EXPECT_EQ(s.r.find("Main/Rig/Monitor").component<Image>()->sprite(), "monitor0");
    EXPECT_TRUE(s.r.find("Main/Rig/Monitor").active());
    EXPECT_FALSE(s.r.find("Main/Rig/Mask").component<Image>()->enabled());
    EXPECT_TRUE(s.r.find("Main/Rig/Corpus1").active());
}

TEST(Restore, OwnedCasesAndSkippedOnesAfterARestart) {
    ShopRig s(100000, 1);
    ASSERT_TRUE(s.press("Cases", 0));
    ASSERT_TRUE(s.press("Cases", 3));
    auto next = ShopRig::restart(s);
    for (int k : {0, 3}) {
        EXPECT_FALSE(next->interactive("Cases", k)) << k;
        EXPECT_EQ(next->label("Cases", k), "Bought") << k;
    }
    // Cases 1 and 2 were skipped, not bought. They come back live and labelled for sale, and a
    // press on them is what brings the refusal.
    for (int k : {1, 2}) {
        EXPECT_TRUE(next->interactive("Cases", k)) << k;
        EXPECT_EQ(next->label("Cases", k), "Buy") << k;
    }
    for (int k = 4; k < 8; ++k) EXPECT_TRUE(next->interactive("Cases", k));
    EXPECT_TRUE(next->r.find("Main/Rig/Corpus2").active());
    EXPECT_EQ(next->r.find("Main/Rig/Corpus2").component<Image>()->sprite(), "case3");
    ASSERT_TRUE(next->press("Cases", 2));
    EXPECT_EQ(next->message(), "You have already bought a more powerful component. Why do you need this junk?");
}

TEST(Restore, OwnedAndLowerPartsAreNotForSaleAgain) {
    ShopRig s(100000, 1);
    ASSERT_TRUE(s.press("Cases", 3));  // opens video cards 0 to 5
    ASSERT_TRUE(s.press("Videocards", 1));
    ASSERT_TRUE(s.press("Videocards", 4));
    const std::int32_t power = s.r.mm().Power;
    auto next = ShopRig::restart(s);
    // Unlike cases, parts below the owned one go dead after a restart, bought or not. Cards 1 and
    // 4 say "Bought", while card 2 is just as dead but still says "Buy".
    for (int k = 0; k <= 4; ++k) EXPECT_FALSE(next->interactive("Videocards", k)) << k;
    EXPECT_EQ(next->label("Videocards", 1), "Bought");
    EXPECT_EQ(next->label("Videocards", 4), "Bought");
    EXPECT_EQ(next->label("Videocards", 2), "Buy");
    // Card 5 is the last that case 3 opens and is above the owned card 4, so it is for sale; card
    // 6 is still locked.
    EXPECT_TRUE(next->interactive("Videocards", 5));
    EXPECT_FALSE(next->lock("Videocards", 5).active());
    EXPECT_FALSE(next->interactive("Videocards", 6));
    EXPECT_TRUE(next->lock("Videocards", 6).active());
    EXPECT_EQ(next->r.mm().Power, power);
}

TEST(Restore, MonitorAndAttributeComeBack) {
    // The third argument is reputation, which the mask needs; the monitor is paid for in coins.
    ShopRig s(100000, 1, 100000);
    ASSERT_TRUE(s.press("Monitors", 2));
    ASSERT_TRUE(s.press("Masks", 3));
    auto next = ShopRig::restart(s);
    EXPECT_FALSE(next->r.find("Main/Rig/Monitor").active());
    EXPECT_TRUE(next->r.find("Main/Rig/Monitor2").active());
    EXPECT_EQ(next->r.find("Main/Rig/Monitor2").component<Image>()->sprite(), "monitor2");
    // Monitors follow the rule for parts, not the one for cases: those below the owned one are
    // dead after a restart.
    EXPECT_FALSE(next->interactive("Monitors", 1));  // below the owned one
    EXPECT_FALSE(next->interactive("Monitors", 2));
    EXPECT_EQ(next->label("Monitors", 1), "Buy");
    EXPECT_EQ(next->label("Monitors", 2), "Bought");
    EXPECT_TRUE(next->interactive("Monitors", 3));
    EXPECT_EQ(next->r.saves().koeff, catalogue::monitor_koeff()[2]);
    EXPECT_TRUE(next->r.find("Main/Rig/Mask").component<Image>()->enabled());
    EXPECT_EQ(next->r.find("Main/Rig/Mask").component<Image>()->sprite(), "mask3");
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(next->interactive("Masks", k));
    EXPECT_EQ(next->label("Masks", 3), "Bought");
    EXPECT_EQ(next->label("Masks", 1), "Buy");
}

TEST(Restore, ALanguageSwitchRelabelsEveryButtonWithoutASecondAutosave) {
    ShopRig s(100000, 1);
    ASSERT_TRUE(s.press("Cases", 2));
    ASSERT_TRUE(s.press("RAM", 1));
    int writes = 0;
    // The hook serves as a counter here: it returns 0, so no file step fails. It is set after the
    // purchases, which write the shop file themselves and would otherwise be counted. The rename
    // is the step counted, once for each write of the file.
    s.r.w.files.set_fault_hook([&](FileOp op, const std::string& name) {
        if (op == FileOp::rename && name == "AccessoriesSave.json") ++writes;
        return 0;
    });
    s.r.saves().Number = 0;
    // Called directly, once for each switch. If a call started another autosave, the count below
    // would go above 2.
    s.bb().RestoreShop();
    EXPECT_EQ(s.label("Cases", 2), "Куплено");
    EXPECT_EQ(s.label("Cases", 5), "Купить");
    EXPECT_EQ(s.label("RAM", 1), "Куплено");
    EXPECT_EQ(s.label("Videocards", 11), "Купить");
    s.r.saves().Number = 1;
    s.bb().RestoreShop();
    EXPECT_EQ(s.label("Cases", 2), "Bought");
    EXPECT_EQ(s.label("Plats", 7), "Buy");
    s.r.w.advance(60.5);
    EXPECT_EQ(writes, 2);  // one autosave: at 30 and at 60 seconds
}

TEST(Restore, RunningBeforeTheRecordIsLoadedDrawsTheInitialRecordThenTheLoadedOne) {
    ShopRig first(100000, 1);
    ASSERT_TRUE(first.press("Cases", 1));
    // The pause makes the first run write its files, which are then copied into the second world.
    first.r.w.scene.set_paused(true);
    test::ScreenRig r;
    r.returning_player();
    r.saves().Number = 1;
    for (const char* name : {"AccessoriesSave.json"}) r.w.files.write(name, *first.r.w.files.read(name));
    r.bb().RestoreShop();  // what the language loader does during the creation steps
    // The files are already in place but not yet read, so the redraw has to work on the initial
    // record, where no case is owned.
    EXPECT_EQ(r.bb().save.CorpusIndex, -1);
    r.start();
    // Starting loads the record and draws the shop again over the first drawing. Case 1 is owned
    // now, so RAM 1 is open.
    EXPECT_EQ(r.bb().save.CorpusIndex, 1);
    EXPECT_EQ(r.find("Shop/ShopPanel/Box/Pages/Cases/1").component_in_children<Text>()->text(), "Bought");
    EXPECT_TRUE(r.find("Shop/ShopPanel/Box/Pages/RAM/1").component<Button>()->interactable());
}

}  // namespace
}  // namespace vzlom
