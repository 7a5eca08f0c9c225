// The rewarded and interstitial ads through the whole game: the player's buttons, the offers,
// the simulated networks' overlays, the rewards in the player record and the interstitial
// counts of the mission menu and the shop.
#include <gtest/gtest.h>

#include "ads/ads_inter_standartbanners.hpp"
#include "app/ads_setting.hpp"
#include "app/harness.hpp"
#include "platform/components.hpp"
#include "progress/FineScript.hpp"
#include "progress/MonitorClicks.hpp"
#include "scene/reward_note.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// A started game of a returning player in a folder of its own. The folder is declared before the
// harness, so it is destroyed after it and outlives whatever the harness does while closing.
struct Game {
    test::TempDir dir;
    std::unique_ptr<Harness> h;

    // The hook runs on the built harness before start, so a test can empty or break an ad network
    // before the game makes its first requests to it.
    explicit Game(const std::function<void(Harness&)>& before_start = {}) {
        HarnessOptions o;
        o.data_dir = dir.path();
        h = std::make_unique<Harness>(o);
        if (before_start) before_start(*h);
        h->start();
        // A returning player: the first-start panel closed long ago, the tutorial done.
        ee().saves.FirstPanel = 1;
        at("Tutorial/FirstPanel").set_active(false);
        ee().saves.TurorialEnd = 1;
        ee().TutorialIsEnd();
        h->frame();
    }
    // Throws on an unknown path, so a mistyped one fails the test with its name instead of
    // dereferencing null.
    SceneObject& at(const std::string& path) {
        SceneObject* o = h->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    MonitorClicks& ee() { return h->get<MonitorClicks>(); }
    // The bar and the record together, as taps leave them (the refill trusts the bar).
    void set_energy(float e) {
        ee().saves.energy = e;
        ee().Energy->set_fill(e);
    }
    bool logged(const std::string& text) const {
        for (const auto& l : h->log()) {
            if (l.text == text) return true;
        }
        return false;
    }
    // Adds one for each line whose whole text is equal; a line that merely contains the text does
    // not count.
    std::size_t count(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : h->log()) n += l.text == text;
        return n;
    }
    // A fine as a failed mission leaves it, then the mission screen closed.
    void fine_running() {
        // The record is filled in before start_fine begins the countdown from it: 180 seconds on
        // the counter.
        ee().saves.FineIsActive = 1;
        ee().saves.FineCounter = 180;
        h->get<FineScript>().start_fine();
    }
};

// Follows one fine from its button through the offer and the primary ad to the lift, then starts
// another to show that the first countdown has really ended.
TEST(AdsInGame, FineButtonOffersThePrimaryAdWhichLiftsTheFineForGood) {
    Game g;
    g.fine_running();
    g.h->advance(20.0);
    SceneObject& fine_button = g.at("Main/FineButton");
    ASSERT_TRUE(fine_button.active());
    const std::int32_t left = g.ee().saves.FineCounter;
    // 180 less the 20 seconds played gives 160; the tolerance of one allows for where the frames
    // fall against the whole seconds.
    EXPECT_NEAR(left, 160, 1);

    g.h->touch(fine_button);
    SceneObject& offer = g.at("Ads/FineOffer");
    ASSERT_TRUE(offer.active());
    g.h->touch(g.at("Ads/FineOffer/Box/Watch"));
    EXPECT_EQ(g.h->primary_ads().show_requests().size(), 1u);
    EXPECT_TRUE(g.h->second_ads().show_requests().empty());
    EXPECT_TRUE(g.at("Ads/PrimaryAd").active()) << "the simulated ad covers the screen";

    // True means watched to the end. The result is looked at after a frame, when the overlay, the
    // offer and the fine button have all gone.
    g.h->primary_ads().finish_shown_ad(true);
    g.h->frame();
    EXPECT_FALSE(g.at("Ads/PrimaryAd").active());
    EXPECT_EQ(g.ee().saves.FineIsActive, 0);
    EXPECT_FALSE(offer.active());
    EXPECT_FALSE(fine_button.active());
    // The label is kept as well as the counter, since a countdown still running could show itself
    // in either.
    const std::string label = fine_button.find_child("FineText")->component<Text>()->text();
    g.h->advance(5.0);
    EXPECT_EQ(g.ee().saves.FineCounter, left) << "the countdown stopped where it was";
    EXPECT_EQ(fine_button.find_child("FineText")->component<Text>()->text(), label);
    EXPECT_TRUE(g.logged("Load RewAd (HRAC)"));

    // Later a new fine counts down alone from its own start: a countdown left running by the
    // lift would take a second off per second too, and end the new fine early.
    g.h->advance(10.0);
    g.fine_running();
    g.h->advance(10.0);
    EXPECT_EQ(g.ee().saves.FineIsActive, 1);
    EXPECT_TRUE(fine_button.active());
    // One countdown takes 180 to 170 in ten seconds. Two at once would reach 160, well outside the
    // tolerance.
    EXPECT_NEAR(g.ee().saves.FineCounter, 170, 1);
}

// With no primary ad to show, the same Watch button must ask the second network, and the refill
// must wait until that ad is completed.
TEST(AdsInGame, EnergyOfferFallsBackToTheSecondNetworkWhenThePrimaryIsEmpty) {
    Game g([](Harness& h) { h.primary_ads().set_fill(false); });
    // Both failed loads are already in the log here, before any button is touched.
    EXPECT_EQ(g.count("RewAd Failed To Load"), 2u);
    g.set_energy(0.3f);

    g.h->touch(g.at("Main/HUD/EnergyButton"));
    ASSERT_TRUE(g.at("Ads/EnergyOffer").active());
    g.h->touch(g.at("Ads/EnergyOffer/Box/Watch"));
    EXPECT_TRUE(g.h->primary_ads().show_requests().empty());
    ASSERT_EQ(g.h->second_ads().show_requests(), std::vector<std::string>{"energy_reward_android"});
    EXPECT_TRUE(g.at("Ads/SecondAd").active());
    g.h->frame();
    // Exact comparison works because the record still holds the very value that set_energy stored.
    EXPECT_EQ(g.ee().saves.energy, 0.3f) << "nothing is paid before the ad ends";

    g.h->second_ads().finish_shown_ad(ShowCompletionState::completed);
    g.h->frame();
    g.h->frame();
    EXPECT_EQ(g.ee().saves.energy, 1.0f);
    EXPECT_EQ(g.ee().Energy->fill(), 1.0f);
    EXPECT_FALSE(g.at("Ads/EnergyOffer").active());
    EXPECT_EQ(g.count("Quillon Ads Rewarded Ad Completed"), 1u);
    // The completed ad is followed by one request for the next. The list holds just that one, so
    // it also shows that nothing was requested from here earlier.
    EXPECT_EQ(g.h->second_ads().load_requests(), std::vector<std::string>{"energy_reward_android"});
    EXPECT_TRUE(g.logged("Ad Loaded: energy_reward_android"));
}

// Skips the ad first, then watches it through in the same game, so that the two endings differ
// only in the control used.
TEST(AdsInGame, SkippingTheSecondNetworksAdOnItsOwnControlGrantsNothing) {
    Game g([](Harness& h) { h.primary_ads().set_fill(false); });
    g.fine_running();
    g.h->touch(g.at("Main/FineButton"));
    g.h->touch(g.at("Ads/FineOffer/Box/Watch"));
    // The player presses the overlay's Skip while the ad still plays.
    g.h->touch(g.at("Ads/SecondAd/Skip"));
    g.h->frame();
    EXPECT_FALSE(g.at("Ads/SecondAd").active());
    EXPECT_EQ(g.ee().saves.FineIsActive, 1);
    EXPECT_TRUE(g.at("Ads/FineOffer").active());
    // A skip asks for no new ad, yet the offer stays open and its Watch button works again below.
    EXPECT_TRUE(g.h->second_ads().load_requests().empty());

    // Watched to its end, the overlay's Close completes it.
    g.h->touch(g.at("Ads/FineOffer/Box/Watch"));
    // Five and a half seconds take the simulated ad past its end, where Close counts as
    // completion.
    g.h->advance(5.5);
    g.h->touch(g.at("Ads/SecondAd/Close"));
    g.h->frame();
    EXPECT_EQ(g.ee().saves.FineIsActive, 0);
    EXPECT_FALSE(g.at("Main/FineButton").active());
}

// After a rewarded ad a note says what it gave, for a while; an ad that gave nothing says
// nothing.
TEST(AdsInGame, ARewardedAdSaysWhatItGave) {
    // One way through an offer and the note expected after it. The fine flag also picks which
    // offer panel holds the Watch button.
    struct Case {
        const char* offer;  // the offer's button on the main screen
        bool fine;
        bool watched;       // to its end, or skipped
        const char* note;   // "" for none
    };
    for (const Case& c : {Case{"Main/FineButton", true, true, "Fine lifted"},
                          Case{"Main/HUD/EnergyButton", false, true, "Energy refilled: 1000/1000"},
                          Case{"Main/FineButton", true, false, ""}}) {
        SCOPED_TRACE(c.note);
        Game g([](Harness& h) { h.primary_ads().set_fill(false); });
        // Energy is low in the fine cases too, so their note must come from the fine and not from
        // a bar that happens to be full.
        g.set_energy(0.3f);
        if (c.fine) g.fine_running();
        g.h->touch(g.at(c.offer));
        g.h->touch(g.at(std::string(c.fine ? "Ads/FineOffer" : "Ads/EnergyOffer") + "/Box/Watch"));
        EXPECT_FALSE(g.at("Ads/RewardNote").active()) << "nothing while the ad plays";
        if (c.watched) {
            g.h->advance(5.5);
            g.h->touch(g.at("Ads/SecondAd/Close"));
        } else {
            g.h->touch(g.at("Ads/SecondAd/Skip"));
        }
        g.h->frame();
        g.h->frame();
        // An empty string is the case without a note, so its first character decides whether the
        // note should be up.
        EXPECT_EQ(g.at("Ads/RewardNote").active(), *c.note != 0);
        if (*c.note) {
            EXPECT_EQ(g.at("Ads/RewardNote/Text").component<Text>()->text(), c.note);
        }
        g.h->advance(3.0);
        EXPECT_FALSE(g.at("Ads/RewardNote").active()) << "it goes by itself";
    }
    // The arguments carry the state before and after: a fine that was on and is now off, with
    // energy steady at 0.5, gives the lifted text. Without a fine, energy going from 0.5 to 0.6
    // gives none.
    EXPECT_EQ(RewardNote::gift(0, true, false, 0.5f, 0.5f), "Штраф снят");
    EXPECT_EQ(RewardNote::gift(1, false, false, 0.5f, 0.6f), "") << "a regular refill is no gift";
}

// With one network empty and the other failing at its start, a tap on Watch must leave log lines
// and an unchanged game, not a stuck screen.
TEST(AdsInGame, BrokenSecondNetworkIsOnlyLogged) {
    Game g([](Harness& h) {
        std::string error;
        // A failed assertion here leaves the lambda alone; the constructor would still start the
        // game.
        ASSERT_TRUE(configure_simulated_ads("primary=empty,second=fail-init", h.primary_ads(), h.second_ads(), error));
    });
    EXPECT_TRUE(g.logged("Quillon Ads Initialization Failed: INTERNAL_ERROR - Simulated initialization failure."));
    g.set_energy(0.5f);
    g.h->touch(g.at("Main/HUD/EnergyButton"));
    g.h->touch(g.at("Ads/EnergyOffer/Box/Watch"));
    g.h->frame();
    EXPECT_TRUE(g.logged("Error showing Ad Unit energy_reward_android: NOT_INITIALIZED - The network is not initialized."));
    EXPECT_EQ(g.ee().saves.energy, 0.5f);
    EXPECT_TRUE(g.at("Ads/EnergyOffer").active()) << "the player can close the offer and go on";
}

// Opens and closes both menus in turn for 19 rounds and notes the rounds in which an ad appeared.
// A counter shared between them would advance twice a round and give other numbers.
TEST(AdsInGame, InterstitialsInterruptTheSeventhOpeningAndEverySixthAfterItPerMenu) {
    Game g;
    SceneObject& missions = g.at("Main/Missions");
    SceneObject& shop = g.at("Main/Shop");

    // Both counters advance together here, yet each counts only its own openings.
    const auto& primary = g.h->primary_ads();
    std::vector<int> menu_ads, shop_ads;
    struct Menu {
        SceneObject* open;
        const char* close;
        std::vector<int>* ads;
    };
    for (int i = 1; i <= 19; ++i) {
        for (const Menu& m : {Menu{&missions, "MissionMenu/Close", &menu_ads},
                              Menu{&shop, "Shop/ShopPanel/Box/Close", &shop_ads}}) {
            // An opening shows no sign of its own that an ad came with it, so the number of show
            // requests is compared before and after the touch.
            const auto before = primary.show_requests().size();
            g.h->touch(*m.open);
            if (primary.show_requests().size() > before) {
                m.ads->push_back(i);
                // The ad is ended before the menu is closed, so that the next opening starts with
                // none on the screen.
                g.h->primary_ads().finish_shown_ad(false);
                g.h->frame();
                g.h->frame();
            }
            g.h->touch(g.at(m.close));
        }
    }
    // The first ad comes at 7, and adding 6 gives 13 and 19, the last round of the loop.
    EXPECT_EQ(menu_ads, (std::vector<int>{7, 13, 19}));
    EXPECT_EQ(shop_ads, (std::vector<int>{7, 13, 19}));
    // Three ads in each of the two menus make six, and the log has one load line for each.
    EXPECT_EQ(g.count("Load ads_inter_standartbanners (HAC)"), 6u);
}

// Six openings of the shop pass without an ad and the seventh brings one, the same count as with
// the primary network.
TEST(AdsInGame, WithoutAPrimaryInterstitialTheSecondNetworkShowsAndReloads) {
    Game g([](Harness& h) { h.primary_ads().set_fill(false); });
    SceneObject& shop = g.at("Main/Shop");
    SceneObject& close = g.at("Shop/ShopPanel/Box/Close");
    for (int i = 0; i < 6; ++i) {
        g.h->touch(shop);
        g.h->touch(close);
    }
    EXPECT_TRUE(g.h->second_ads().show_requests().empty());
    g.h->touch(shop);
    EXPECT_EQ(g.h->second_ads().show_requests(), std::vector<std::string>{"interstitial_android"});
    EXPECT_TRUE(g.logged("Showing Ad: interstitial_android"));
    // Skipping an interstitial still leads to a new load, unlike a skipped rewarded ad, which
    // requests nothing.
    g.h->second_ads().finish_shown_ad(ShowCompletionState::skipped);
    g.h->frame();
    EXPECT_TRUE(g.logged("Loading Ad: interstitial_android"));
    EXPECT_EQ(g.h->second_ads().load_requests(), std::vector<std::string>{"interstitial_android"});
}

}  // namespace
}  // namespace vzlom
