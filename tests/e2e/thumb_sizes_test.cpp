// Every screen walked as a player on the smallest landscape phone sees it, in both
// languages: each control is a thumb-sized target that no other fixed control shares, and
// every text is large enough to read there (the measures are in thumb_sizes.hpp).
#include <sstream>

#include "mission_game.hpp"
#include "scene/catalogue.hpp"
#include "shop/Buyaccessories.hpp"
#include "thumb_sizes.hpp"

namespace vzlom::test {
namespace {

struct ThumbSizes : MissionGame, ::testing::WithParamInterface<const char*> {
    std::vector<std::string> found;

    void SetUp() override { boot(GetParam()); }
    // What was found is reported whether the walk got to its end or not.
    void TearDown() override { EXPECT_TRUE(found.empty()) << joined(found); }

    void check(const thumbs::Screen& s) {
        for (std::string& f : thumbs::faults(*h, s)) found.push_back(std::move(f));
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::ostringstream out;
        for (const std::string& l : lines) out << "\n  " << l;
        return out.str();
    }
    static thumbs::Screen screen(std::string name, std::vector<std::string> roots, bool playing) {
        thumbs::Screen s;
        s.name = std::move(name);
        s.roots = std::move(roots);
        s.playing = playing;
        return s;
    }
    static thumbs::Screen panel(const std::string& name, const std::string& path) { return screen(name, {path}, false); }
    static std::string game(int n) { return "Missions/Game" + std::to_string(n); }
    // The mission screen in play: its own objects and the mission screens' shared feedback.
    static thumbs::Screen play(int n) {
        thumbs::Screen s = screen("mission " + std::to_string(n) + " in play", {game(n), "Missions/Feel"}, true);
        s.random_places = {game(n) + "/Play/Targets/Target"};
        s.held_drawings = {game(n) + "/Play/Pairs/"};
        return s;
    }
    // An advert the game brings up now and then (at a mission list's opening, after an
    // attempt) is watched to its end.
    void watch_advert() {
        h->frame();
        if (shown("Ads/PrimaryAd")) {
            h->primary_ads().finish_shown_ad(false);
            h->advance(0.5);
        }
    }
    void start(int n) {
        tap("Main/Missions");
        watch_advert();
        tap("MissionMenu/Mission" + std::to_string(n));
        h->advance(1.05);
        h->advance(0.5);  // the panel's pop-in is over
        check(panel("mission " + std::to_string(n) + "'s start panel", game(n) + "/StartPanel"));
        tap(game(n) + "/StartPanel/Box/Start");
    }
};

TEST_P(ThumbSizes, EveryTabOfTheShopWithEveryPartOpen) {
    mm().Money = 10'000'000;
    mm().Autoritate = 100'000;
    tap("Main/Shop");
    // Every case bought in turn opens every part, so each buy button is live.
    tap("Shop/ShopPanel/Box/Tabs/TabCases");
    for (std::size_t i = 1; i < catalogue::category(catalogue::Category::cases).items.size(); ++i) {
        tap("Shop/ShopPanel/Box/Pages/Cases/" + std::to_string(i));
        h->frame();
    }
    for (const catalogue::CategoryInfo& cat : catalogue::categories()) {
        tap(std::string("Shop/ShopPanel/Box/Tabs/Tab") + cat.name);
        h->frame();
        const std::string page = std::string("Shop/ShopPanel/Box/Pages/") + cat.name;
        check(panel(std::string("shop tab ") + cat.name, "Shop/ShopPanel"));
        // Each item's own buy button is on screen and uncovered while its tab is open.
        for (std::size_t i = 0; i < cat.items.size(); ++i) {
            const std::string path = page + "/" + std::to_string(i);
            if (const std::string why = h->pointer_blocked(at(path)); !why.empty()) {
                found.push_back(path + " cannot be pressed: " + why);
            }
        }
    }
}

TEST_P(ThumbSizes, TheMissionListAndEveryMissionsPanelsAndPlayScreen) {
    // The list as a new player sees it, every card saying what is missing, and as a rich one.
    const std::int32_t money = mm().Money, power = mm().Power;
    mm().Money = 0;
    mm().Power = 0;
    set_energy(0.0f);
    tap("Main/Missions");
    h->advance(0.5);
    check(panel("the mission list, nothing open", "MissionMenu"));
    tap("MissionMenu/Close");
    mm().Money = money;
    mm().Power = power;
    set_energy(1.0f);
    tap("Main/Missions");
    h->advance(0.5);
    check(panel("the mission list", "MissionMenu"));
    tap("MissionMenu/Close");
    // The code typing: its start panel, the typing screen and its end report.
    start(1);
    h->advance(4.05);
    // Some typing first: the code lines it sends up the window are read too.
    for (int i = 0; i < 40; ++i) {
        h->touch(at(game(1) + "/Play/Type"));
        h->advance(0.05);
    }
    check(play(1));
    type_to_the_end();
    h->advance(0.5);
    check(panel("mission 1's end report", game(1) + "/EndPanel"));
    tap(game(1) + "/EndPanel/Box/Close");
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE(n);
        if (shown("Main/FineButton")) h->advance(181.0);
        ee().saves.FineIsActive = 0;
        set_energy(1.0f);
        start(n);
        h->advance(5.0);
        check(play(n));
        end_with_score(n, 400);
        h->advance(1.5);
        ASSERT_TRUE(shown(game(n) + "/EndPanel"));
        check(panel("mission " + std::to_string(n) + "'s end report", game(n) + "/EndPanel"));
        tap(game(n) + "/EndPanel/Box/Close");
        watch_advert();
    }
}

TEST_P(ThumbSizes, TheFinalMissionsStagePanelsAndItsEnds) {
    // A run through every stage, each passed by the least score that passes, to the reward.
    const std::int32_t gate[9] = {0, 0, 181, 181, 180, 251, 180, 151, 800};
    set_energy(1.0f);
    start(9);
    h->advance(4.05);
    check(screen("the final mission's first stage", {game(1), "Missions/Feel", "Final/StageStrip"}, true));
    type_to_the_end();
    ASSERT_TRUE(shown("Final/Panel"));
    check(panel("the final mission's stage panel", "Final/Panel"));
    for (int n = 2; n <= 8; ++n) {
        for (int f = 0; f < 10 * 60 && !(get<Game9>().stage() == n && !at("Final/Panel").active()); ++f) h->frame();
        ASSERT_TRUE(shown(game(n))) << "stage " << n;
        if (n == 2) check(screen("the final mission's stage strip", {"Final/StageStrip"}, true));
        end_with_score(n, gate[n]);
    }
    ASSERT_TRUE(shown("Final/EndPanel"));
    h->advance(0.5);
    check(panel("the final mission's reward", "Final/EndPanel"));
    tap("Final/EndPanel/Box/Close");
    ASSERT_TRUE(shown("Final/FinishPanel"));
    check(panel("the final mission's finish panel", "Final/FinishPanel"));
    tap("Final/FinishPanel/Box/Close");
    // A later run failed at its second stage: the did-not-cope panel.
    set_energy(1.0f);
    start(9);
    h->advance(4.05);
    type_to_the_end();
    h->advance(3.5);
    ASSERT_TRUE(shown(game(2)));
    end_with_score(2, 100);
    ASSERT_TRUE(shown("Final/Panel/Box/Close"));
    check(panel("the final mission's did-not-cope panel", "Final/Panel"));
    tap("Final/Panel/Box/Close");
}

// The main screen with its HUD, and the settings panel over it.
TEST_P(ThumbSizes, TheMainScreenAndTheSettings) {
    h->advance(0.5);
    check(screen("the main screen", {"Main"}, true));
    tap("Main/HUD/Settings");
    h->advance(0.5);
    check(panel("the settings", "Settings/SettingsPanel"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ThumbSizes, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
}  // namespace vzlom::test
