// The shop after a restart looks exactly as the player left it, in either language.
#include <gtest/gtest.h>

#include <memory>

#include "app/harness.hpp"
#include "platform/save_file.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"
#include "scene/catalogue.hpp"
#include "shop/Buyaccessories.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Drives the shop by the names of its pages and the numbers of its items, and the test below
// compares it before and after a restart. Each Shop starts a game on the given directory and
// language and runs one frame. Purchases go through real taps, and pause followed by a new Shop on
// the same directory makes the restart. Since the second game knows just the files, whatever it
// shows must have been rebuilt from them.
struct Shop {
    std::unique_ptr<Harness> h;
    Shop(const std::filesystem::path& dir, const std::string& language) {
        HarnessOptions o;
        o.data_dir = dir;
        o.system_language = language;
        h = std::make_unique<Harness>(o);
        h->start();
        h->frame();
    }
    SceneObject& at(const std::string& path) {
        SceneObject* o = h->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    SceneObject& item(const std::string& page, int n) {
        return at("Shop/ShopPanel/Box/Pages/" + page + "/" + std::to_string(n));
    }
    std::string label(const std::string& page, int n) { return item(page, n).component_in_children<Text>()->text(); }
    bool interactive(const std::string& page, int n) { return item(page, n).component<Button>()->interactable(); }
    // The page name also names its tab: buy("Cases", 3) taps TabCases and then Pages/Cases/3. The
    // panel stays open between purchases, so Main/Shop is tapped only when it is closed.
    void buy(const std::string& page, int n) {
        if (!at("Shop/ShopPanel").active()) h->touch(at("Main/Shop"));
        h->touch(at("Shop/ShopPanel/Box/Tabs/Tab" + page));
        h->touch(item(page, n));
        h->frame();
    }
};

// One row per language: the system setting and the texts the shop must then show.
struct Language {
    const char* system;
    const char* buy;
    const char* bought;
    const char* tab;  // the video cards' tab title
};

TEST(ShopRestore, TheShopLooksTheSameAfterARestartInBothLanguages) {
    for (const Language& lang : {Language{"en", "Buy", "Bought", "Video cards"},
                                 Language{"ru", "Купить", "Куплено", "Видеокарты"}}) {
        SCOPED_TRACE(lang.system);
        // A fresh directory for each language, so that purchases of the first pass don't reach the
        // second.
        test::TempDir dir;
        {
            Files files(dir.path());
            Save s;
            s.TurorialEnd = 1;
            s.FirstPanel = 1;
            s.koeff = 1;
            // Enough coins for all the purchases below.
            s.Money = 100000;
            s.Autoritate = 150;
            // The record's language number agrees with the language the game picks (the
            // stored one wins over the loader's at start-up).
            s.Number = std::string(lang.system) == "en" ? 1 : 0;
            ASSERT_TRUE(save_record(files, "Saves.json", s));
        }
        // Declared outside the block so that it outlives the first game.
        std::int32_t power = 0;
        {
            Shop s(dir.path(), lang.system);
            s.buy("Cases", 0);
            s.buy("Cases", 3);
            s.buy("Videocards", 1);
            s.buy("Videocards", 4);
            s.buy("RAM", 2);
            s.buy("Monitors", 2);
            s.buy("Masks", 1);
            EXPECT_EQ(s.label("Cases", 3), lang.bought);
            power = s.h->get<Moneys>().Power;
            // Without this, comparing zero with zero after the restart would prove nothing.
            EXPECT_GT(power, 0);
            s.h->pause();
        }
        Shop s(dir.path(), lang.system);
        EXPECT_EQ(s.h->get<Moneys>().Power, power);
        EXPECT_EQ(s.at("Shop/ShopPanel/Box/Tabs/TabVideocards").component_in_children<Text>()->text(), lang.tab);
        for (int k : {0, 3}) {
            EXPECT_EQ(s.label("Cases", k), lang.bought);
            EXPECT_FALSE(s.interactive("Cases", k));
        }
        // Owning case 3 leaves the cheaper-numbered cases 1 and 2 on sale.
        for (int k : {1, 2, 4}) {
            EXPECT_EQ(s.label("Cases", k), lang.buy);
            EXPECT_TRUE(s.interactive("Cases", k));
        }
        // Video cards differ from cases: owning card 4 closes every card up to it, bought or not.
        // Card 3 therefore still reads as for sale but can't be tapped, while card 5 can.
        for (int k = 0; k <= 4; ++k) EXPECT_FALSE(s.interactive("Videocards", k)) << k;
        EXPECT_EQ(s.label("Videocards", 4), lang.bought);
        EXPECT_EQ(s.label("Videocards", 3), lang.buy);
        EXPECT_TRUE(s.interactive("Videocards", 5));
        EXPECT_TRUE(s.at("Shop/ShopPanel/Box/Pages/Videocards/Lock6").active());
        // With RAM 2 owned, the next item is unlocked and the one after it is still locked.
        EXPECT_FALSE(s.at("Shop/ShopPanel/Box/Pages/RAM/Lock3").active());
        EXPECT_TRUE(s.at("Shop/ShopPanel/Box/Pages/RAM/Lock4").active());
        EXPECT_EQ(s.label("RAM", 2), lang.bought);
        EXPECT_EQ(s.label("Monitors", 2), lang.bought);
        EXPECT_EQ(s.label("Masks", 1), lang.bought);
        // The rig shows the case bought last, 3, not the first one, 0.
        EXPECT_EQ(s.at("Main/Rig/Corpus2").component<Image>()->sprite(), "case3");
        EXPECT_TRUE(s.at("Main/Rig/Monitor2").active());
        EXPECT_EQ(s.at("Main/Rig/Mask").component<Image>()->sprite(), "mask1");
        // The record began with koeff 1; monitor 2 replaces it with the catalogue's value at the
        // same index.
        EXPECT_EQ(s.h->get<MonitorClicks>().saves.koeff, catalogue::monitor_koeff()[2]);
        // The mission screens show the owned monitor too.
        const auto& in_game = s.h->get<Buyaccessories>().MonitorinGame;
        // Checked first, since the loop below would pass on an empty list.
        ASSERT_EQ(in_game.size(), 8u);
        for (SceneObject* m : in_game) EXPECT_EQ(m->component<Image>()->sprite(), "monitor2");
    }
}

}  // namespace
}  // namespace vzlom
