// Purchases: the unlock table, the refusals and their order, powers, monitors, attributes.
#include <gtest/gtest.h>

#include "shop/shop_rig.hpp"

namespace vzlom {
namespace {

using catalogue::Category;
using test::ShopRig;

// Twelve items a page; a case opens these further than the slow pages.
constexpr const char* fast_pages[] = {"Videocards", "Processors"};
// Eight items a page, as many as there are cases.
constexpr const char* slow_pages[] = {"RAM", "HDD", "Plats"};

// Items 0 to `last` of a page are unlocked and for sale, the rest locked.
void expect_open_up_to(ShopRig& s, const char* page, int count, int last) {
    // The page must be one of the five names tested below, because the two pointers stay null for
    // any other and the loop reads through them.
    const Saves& rec = s.bb().save;
    const std::vector<bool>* flags = nullptr;
    const std::vector<bool>* locks = nullptr;
    const std::string p = page;
    if (p == "Videocards") flags = &rec.VideocardsButton, locks = &rec.ClosedVideocards;
    if (p == "Processors") flags = &rec.ProcessorsButton, locks = &rec.ClosedProcessors;
    if (p == "RAM") flags = &rec.RamButtons, locks = &rec.ClosedRAM;
    if (p == "HDD") flags = &rec.RomButton, locks = &rec.ClosedHDD;
    if (p == "Plats") flags = &rec.PlatsButton, locks = &rec.ClosedPlats;
    for (int i = 0; i < count; ++i) {
        // Four things have to agree for each item: the button, the lock picture and the two saved
        // lists, which are opposites of each other. With last = 3, item 3 has a live button, a
        // hidden lock, flag true and closed false; item 4 has the reverse.
        const bool open = i <= last;
        EXPECT_EQ(s.interactive(page, i), open) << page << " " << i;
        EXPECT_EQ(s.lock(page, i).active(), !open) << page << " " << i;
        EXPECT_EQ((*flags)[static_cast<std::size_t>(i)], open) << page << " " << i;
        EXPECT_EQ((*locks)[static_cast<std::size_t>(i)], !open) << page << " " << i;
    }
}

TEST(Purchase, EachCaseUnlocksThePartsOfTheTable) {
    // Case -> the last item of RAM, disks and motherboards, and of video cards and processors.
    const int table[8][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 5}, {4, 6}, {5, 8}, {6, 9}, {7, 11}};
    // A new shop for each case, so that the unlocks come from that case alone. Row 3 is {3, 5}:
    // case 3 opens RAM, disks and motherboards 0 to 3, and video cards and processors 0 to 5.
    for (int n = 0; n < 8; ++n) {
        ShopRig s(100000);
        SCOPED_TRACE(testing::Message() << "case " << n);
        ASSERT_TRUE(s.press("Cases", n));
        EXPECT_EQ(s.bb().save.CorpusIndex, n);
        EXPECT_EQ(s.bb().save.BoughtComp1, 1);
        EXPECT_EQ(s.label("Cases", n), "Bought");
        EXPECT_FALSE(s.interactive("Cases", n));
        for (const char* p : slow_pages) expect_open_up_to(s, p, 8, table[n][0]);
        for (const char* p : fast_pages) expect_open_up_to(s, p, 12, table[n][1]);
        // The first case picture gives way to the second object, whose sprite carries the number
        // of the case, even for case 0.
        EXPECT_FALSE(s.r.find("Main/Rig/Corpus1").active());
        EXPECT_TRUE(s.r.find("Main/Rig/Corpus2").active());
        EXPECT_EQ(s.r.find("Main/Rig/Corpus2").component<Image>()->sprite(), "case" + std::to_string(n));
    }
}

TEST(Purchase, SkippingCasesLeavesTheLowerOnesForSaleButRefusesThem) {
    ShopRig s(100000);
    ASSERT_TRUE(s.press("Cases", 0));
    ASSERT_TRUE(s.press("Cases", 5));
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(s.interactive("Cases", k));
    // Taken after both purchases, so any coin the refused press costs would show as a difference.
    const std::int32_t money = s.r.mm().Money;
    // The press itself succeeds, since the button is still live; the refusal comes from the
    // purchase behind it, which compares case 2 with the owned case 5.
    ASSERT_TRUE(s.press("Cases", 2));
    EXPECT_TRUE(s.message_shown());
    EXPECT_EQ(s.message(), "You have already bought a more powerful component. Why do you need this junk?");
    EXPECT_EQ(s.r.mm().Money, money);
    EXPECT_EQ(s.bb().save.CorpusIndex, 5);
    // The same state has to come out of the saved files: the skipped cases 1 to 4 stay live, and
    // only the bought ones, 0 and 5, are dead.
    auto next = ShopRig::restart(s);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(next->interactive("Cases", k)) << k;
    EXPECT_FALSE(next->interactive("Cases", 0));
    EXPECT_FALSE(next->interactive("Cases", 5));
}

TEST(Purchase, RefusalsComeInOrderIndexThenCoinsAndChangeNothing) {
    ShopRig s(catalogue::category(Category::cases).items[3].price);
    ASSERT_TRUE(s.press("Cases", 3));
    EXPECT_EQ(s.r.mm().Money, 0);  // exactly enough coins buys and leaves nothing
    EXPECT_EQ(s.r.saves().Money, 0);
    EXPECT_EQ(s.r.mm().Mtext->text(), "0");
    // The whole record as text, so that a change to any saved field by the refusals below is
    // caught, not just one to the index or the coins.
    const std::string shop_before = to_json(s.bb().save);
    // Case 1 is below the owned one and unaffordable: the index refusal wins.
    ASSERT_TRUE(s.press("Cases", 1));
    EXPECT_EQ(s.message(), "You have already bought a more powerful component. Why do you need this junk?");
    // The first message must run out before the next press, or the second refusal would not
    // replace its text.
    s.settle();
    EXPECT_FALSE(s.message_shown());
    EXPECT_EQ(s.bb().PanelIsActive, 0);
    // Case 4 is above it but unaffordable.
    ASSERT_TRUE(s.press("Cases", 4));
    EXPECT_EQ(s.message(), "It looks like you're short of coins.");
    EXPECT_EQ(to_json(s.bb().save), shop_before);
    EXPECT_EQ(s.r.mm().Money, 0);
}

TEST(Purchase, TwoRefusalsInQuickSuccessionShowOnlyTheFirstForThreeSeconds) {
    // No coins and no reputation, so both presses are refused, and language number 0 gives the
    // Russian texts. The mask would be refused for reputation, so its own message would be a
    // different one.
    ShopRig s(0, 0);
    ASSERT_TRUE(s.press("Monitors", 3));
    EXPECT_EQ(s.message(), "Похоже, вам не хватает монет.");
    s.r.w.advance(1.0);
    ASSERT_TRUE(s.press("Masks", 2));
    EXPECT_EQ(s.message(), "Похоже, вам не хватает монет.");
    // That makes 2.9 seconds since the first refusal, and the next step makes 3.1. Had the second
    // press restarted the time, the message would still be up then, only 2.1 seconds after it.
    s.r.w.advance(1.9);
    EXPECT_TRUE(s.message_shown());
    s.r.w.advance(0.2);
    EXPECT_FALSE(s.message_shown());
    EXPECT_EQ(s.bb().PanelIsActive, 0);
}

TEST(Purchase, ANewerPartsPowerReplacesTheOlderOne) {
    ShopRig s(100000);
    // Case 3 opens video cards up to 5 and the slow parts up to 3, which covers every part bought
    // below.
    ASSERT_TRUE(s.press("Cases", 3));
    ASSERT_TRUE(s.press("Videocards", 3));
    ASSERT_TRUE(s.press("RAM", 1));
    const auto vc = catalogue::powers(Category::videocards);
    const auto ram = catalogue::powers(Category::ram);
    // The total is a sum over categories with one part counted in each. After the next press vc[5]
    // takes the place of vc[3]; adding both would be wrong, although both stay marked as bought.
    EXPECT_EQ(s.r.mm().Power, vc[3] + ram[1]);
    ASSERT_TRUE(s.press("Videocards", 5));
    EXPECT_EQ(s.bb().save.VideocardsPower, vc[5]);
    EXPECT_EQ(s.r.mm().Power, vc[5] + ram[1]);
    EXPECT_EQ(s.bb().save.ButtonVideocards[3], 1);
    EXPECT_EQ(s.bb().save.ButtonVideocards[5], 1);
    EXPECT_EQ(s.label("Videocards", 5), "Bought");
    EXPECT_FALSE(s.interactive("Videocards", 5));
    // Power by category, each replaced, all summed.
    ASSERT_TRUE(s.press("Processors", 2));
    ASSERT_TRUE(s.press("HDD", 3));
    ASSERT_TRUE(s.press("Plats", 2));
    EXPECT_EQ(s.r.mm().Power, vc[5] + ram[1] + catalogue::powers(Category::processors)[2] +
                                  catalogue::powers(Category::hdd)[3] + catalogue::powers(Category::plats)[2]);
}

TEST(Purchase, MonitorsSetTheTapsWorthAndSwitchToTheSecondPictureFromTwoOn) {
    ShopRig s(100000);
    // Stands in for the monitor picture of a mission, which a purchase has to change along with
    // the one in the rig.
    SceneObject& mission_monitor = s.r.w.scene.add_object("MissionMonitor");
    mission_monitor.add<Image>("monitor0");
    s.bb().MonitorinGame = {&mission_monitor};
    SceneObject& first = s.r.find("Main/Rig/Monitor");
    SceneObject& second = s.r.find("Main/Rig/Monitor2");
    ASSERT_FALSE(s.press("Monitors", 0));  // the starting monitor is not for sale
    ASSERT_TRUE(s.press("Monitors", 1));
    EXPECT_EQ(s.r.saves().koeff, catalogue::monitor_koeff()[1]);
    EXPECT_TRUE(first.active());
    EXPECT_FALSE(second.active());
    EXPECT_EQ(first.component<Image>()->sprite(), "monitor1");
    EXPECT_EQ(mission_monitor.component<Image>()->sprite(), "monitor1");
    // Monitor 1 still uses the first picture object, so this flag stays 0; it turns 1 with monitor
    // 3, when the second object takes over.
    EXPECT_EQ(s.bb().save.BoughtMonitor1, 0);
    ASSERT_TRUE(s.press("Monitors", 3));
    EXPECT_FALSE(first.active());
    EXPECT_TRUE(second.active());
    EXPECT_EQ(second.component<Image>()->sprite(), "monitor3");
    EXPECT_EQ(s.bb().save.BoughtMonitor1, 1);
    EXPECT_EQ(s.r.saves().koeff, catalogue::monitor_koeff()[3]);
    EXPECT_TRUE(s.interactive("Monitors", 2));  // skipped, still for sale, refused when pressed
    ASSERT_TRUE(s.press("Monitors", 4));
    EXPECT_EQ(second.component<Image>()->sprite(), "monitor4");
    EXPECT_EQ(mission_monitor.component<Image>()->sprite(), "monitor4");
    EXPECT_FALSE(first.active());
}

TEST(Purchase, AttributesNeedReputationWhichIsNotSpent) {
    const std::int32_t price = catalogue::category(Category::masks).items[2].price;
    // The reputation is exactly the price of mask 2, so that mask can just be had and mask 3
    // cannot.
    ShopRig s(50, 1, price);
    SceneObject& mask = s.r.find("Main/Rig/Mask");
    EXPECT_FALSE(mask.component<Image>()->enabled());
    ASSERT_TRUE(s.press("Masks", 3));
    EXPECT_EQ(s.message(), "Your reputation is not enough to buy an attribute.");
    // Clears the refusal before the purchase that is meant to go through.
    s.settle();
    ASSERT_TRUE(s.press("Masks", 2));
    EXPECT_EQ(s.bb().save.MaskIndex, 2);
    EXPECT_EQ(s.bb().save.ButtonMask[2], 1);
    EXPECT_EQ(s.label("Masks", 2), "Bought");
    EXPECT_FALSE(s.interactive("Masks", 2));
    EXPECT_TRUE(mask.component<Image>()->enabled());
    EXPECT_EQ(mask.component<Image>()->sprite(), "mask2");
    // Neither balance moves: reputation is only a threshold here, and coins play no part in buying
    // an attribute.
    EXPECT_EQ(s.r.mm().Autoritate, price);
    EXPECT_EQ(s.r.mm().Money, 50);
    // An attribute not above the owned one: nothing is granted.
    ASSERT_TRUE(s.press("Masks", 1));
    EXPECT_EQ(s.bb().save.MaskIndex, 2);
    EXPECT_EQ(s.bb().save.ButtonMask[1], 0);
}

TEST(Purchase, TheBoughtLabelFollowsTheLanguageNumber) {
    // Language number 0 is the Russian one; the bought button and an untouched one must both
    // follow it.
    ShopRig s(1000, 0);
    ASSERT_TRUE(s.press("Cases", 0));
    EXPECT_EQ(s.label("Cases", 0), "Куплено");
    EXPECT_EQ(s.label("Cases", 1), "Купить");
}

TEST(Purchase, AButtonWhoseNameIsNoItemNumberBuysNothing) {
    ShopRig s(100000);
    // The names cover text that is no number, a number with a letter after it, a negative one, 8,
    // which is one past the last case, and one too large for 32 bits. The handlers are called
    // directly because the shop's own buttons do not bear such names.
    for (const char* name : {"x", "", "3a", "-1", "8", "99999999999"}) {
        SceneObject& bogus = s.r.w.scene.add_object(name);
        s.bb().BuyCorpus(bogus);
        s.bb().BuyMask(bogus);
    }
    // An index of -1 means that no case is owned. A bad name is reported in the log and not to the
    // player, so the message panel stays hidden.
    EXPECT_EQ(s.bb().save.CorpusIndex, -1);
    EXPECT_EQ(s.r.mm().Money, 100000);
    EXPECT_FALSE(s.message_shown());
    EXPECT_TRUE(s.r.w.logged("is not an item number"));
}

}  // namespace
}  // namespace vzlom
