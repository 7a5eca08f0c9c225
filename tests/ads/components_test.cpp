// The ad components on a hand-built scene with the simulated networks: every path of the
// rewarded pairs and the interstitial pair, with their exact log lines and rewards.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdInitialize.hpp"
#include "ads/AdsInitializer.hpp"
#include "ads/QuillonRewAd.hpp"
#include "ads/RewAd.hpp"
#include "ads/ads_inter_standartbanners.hpp"
#include "ads/ads_rew_luckyshards.hpp"
#include "ads/inter_ad.hpp"
#include "ads/rew_ad.hpp"
#include "frontend/simulated_ads.hpp"
#include "progress/FineScript.hpp"
#include "progress/MonitorClicks.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// The units differ so that the networks' request lists show which component asked.
const std::string fine_unit = "pub/0000000001";
const std::string energy_unit = "pub/0000000002";
const std::string inter_unit = "pub/0000000003";

// The scene shared by these tests: each primary component is wired to its second-network partner,
// and the log is read from a movable mark. A test normally calls start(), prepares the state it
// wants to see changed, shows an ad, ends it through the simulated network and runs a frame before
// checking.
struct AdWorld {
    // The networks outlive the scene: its last calls (destruction) still reach them.
    SimulatedPrimaryAds primary;
    SimulatedSecondAds second;
    // Members are destroyed in reverse order of declaration, so w has to stay below both networks.
    test::World w;
    // Stand-ins for the main screen and the fine: only their fields are used.
    MonitorClicks ee;
    FineScript ff;
    SceneObject* fine_panel = nullptr;
    SceneObject* fine_button = nullptr;
    SceneObject* energy_panel = nullptr;
    Image* bar = nullptr;
    AdsInitializer* init = nullptr;
    RewAd* fine = nullptr;
    QuillonRewAd* fine2 = nullptr;
    ads_rew_luckyshards* energy = nullptr;
    rew_ad* energy2 = nullptr;
    ads_inter_standartbanners* inter = nullptr;
    inter_ad* inter2 = nullptr;

    explicit AdWorld(PlatformKind platform = PlatformKind::android) {
        // The platform and the networks must be set before the world starts, because identifiers
        // are chosen and the first loads requested then.
        w.services.platform = platform;
        w.services.primary_ads = &primary;
        w.services.second_ads = &second;
        Scene& sc = w.scene;
        fine_panel = &sc.add_object("FineOffer");
        fine_button = &sc.add_object("FineButton");
        energy_panel = &sc.add_object("EnergyOffer");
        bar = &sc.add_object("EnergyBar").add<Image>();
        ee.Energy = bar;

        sc.add_object("AdInitialize").add<AdInitialize>();
        init = &sc.add_object("AdsInitializer").add<AdsInitializer>();
        init->_androidGameId = "game-android";
        init->_iOSGameId = "game-ios";
        init->_testMode = true;

        fine2 = &sc.add_object("QuillonRewAd").add<QuillonRewAd>();
        fine2->_androidAdUnitId = "fine_android";
        fine2->_iOSAdUnitId = "fine_ios";
        fine = &sc.add_object("RewAd").add<RewAd>();
        fine->adUnitId = fine_unit;
        fine->QuillonAds = fine2;
        // Both halves of a pair get the same state, panel and button, so a reward has the same
        // visible effect whichever network paid it.
        fine->ee = fine2->ee = &ee;
        fine->ff = fine2->ff = &ff;
        fine->Panel = fine2->Panel = fine_panel;
        fine->Button = fine2->Button = fine_button;

        energy2 = &sc.add_object("rew_ad").add<rew_ad>();
        energy2->_androidAdUnitId = "energy_android";
        energy2->_iOSAdUnitId = "energy_ios";
        energy = &sc.add_object("ads_rew_luckyshards").add<ads_rew_luckyshards>();
        energy->adUnitId = energy_unit;
        energy->QuillonAds = energy2;
        energy->ee = energy2->ee = &ee;
        energy->Panel = energy2->Panel = energy_panel;

        inter2 = &sc.add_object("inter_ad").add<inter_ad>();
        inter2->_androidAdUnitId = "inter_android";
        inter2->_iOSAdUnitId = "inter_ios";
        inter = &sc.add_object("ads_inter_standartbanners").add<ads_inter_standartbanners>();
        inter->adUnitId = inter_unit;
        inter->QuillonAds = inter2;

        primary.attach(sc);
        second.attach(sc);
    }
    // The frame after the start delivers the load results and the second network's initialisation.
    // Marking after it leaves a test with its own lines alone; tests about start-up call w.start()
    // directly instead.
    void start() {
        w.start();
        w.frame();
        mark();
    }
    // Log lines since the last mark.
    std::vector<std::string> lines_since_mark() const {
        // Reading does not move the mark, so a second call without mark() returns the earlier
        // lines again, followed by the new ones.
        std::vector<std::string> out;
        const auto& all = w.log.lines();
        for (std::size_t i = mark_; i < all.size(); ++i) {
            // Warnings get a prefix, so comparing the text also checks whether a line was logged
            // as a warning.
            out.push_back((all[i].level == LogLevel::warning ? "W: " : "") + all[i].text);
        }
        return out;
    }
    void mark() { mark_ = w.log.lines().size(); }
    // Rewards hide these objects, so they must be active beforehand for the hiding to be visible.
    void offers_shown() {
        fine_panel->set_active(true);
        fine_button->set_active(true);
        energy_panel->set_active(true);
    }
    // An index into the whole log; until the first mark() it is 0, so start-up lines are included.
    std::size_t mark_ = 0;
};

using Lines = std::vector<std::string>;

// Requests are logged during the start itself, their results one frame later. Three loads are
// asked for but just two loaded lines follow: the interstitial's success has no line.
TEST(AdComponents, StartUpLoadsEveryPrimaryAdAndStartsBothNetworks) {
    AdWorld a;
    a.w.start();
    EXPECT_EQ(a.lines_since_mark(),
              (Lines{"Load RewAd (S)", "Load RewAd (S)", "Load ads_inter_standartbanners (S)"}));
    a.mark();
    a.w.frame();
    EXPECT_EQ(a.lines_since_mark(), (Lines{"Quillon Ads initialization complete.",
                                           "HandleRewardedAdLoaded event received",
                                           "HandleRewardedAdLoaded event received"}));
    // The requests follow the order in which the constructor adds the three primary components.
    EXPECT_EQ(a.primary.load_requests(), (Lines{fine_unit, energy_unit, inter_unit}));
    EXPECT_TRUE(a.primary.initialized());
    EXPECT_EQ(a.second.game_id(), "game-android");
    EXPECT_TRUE(a.second.test_mode());
    EXPECT_TRUE(a.second.load_requests().empty()) << "nothing loads the second network before a show";
}

TEST(AdComponents, IosTakesTheIosIdentifiers) {
    AdWorld a(PlatformKind::ios);
    a.start();
    EXPECT_EQ(a.second.game_id(), "game-ios");
    EXPECT_EQ(a.fine2->_adUnitId, "fine_ios");
    EXPECT_EQ(a.energy2->_adUnitId, "energy_ios");
    EXPECT_EQ(a.inter2->_adUnitId, "inter_ios");
    // A platform that is neither Android nor iOS falls to the Android identifiers.
    AdWorld other(PlatformKind::other);
    other.start();
    EXPECT_EQ(other.second.game_id(), "game-android");
    EXPECT_EQ(other.inter2->_adUnitId, "inter_android");
}

TEST(AdComponents, SecondNetworkStartFailureIsLogged) {
    AdWorld a;
    // Set before the start, since that is when initialisation is requested. No error code is
    // given, and the line is expected to carry INTERNAL_ERROR.
    a.second.set_initialization_failure("no connection");
    a.w.start();
    a.w.frame();
    EXPECT_TRUE(a.w.logged("Quillon Ads Initialization Failed: INTERNAL_ERROR - no connection"));
}

TEST(AdComponents, LoadedPrimaryAdLiftsTheFineWithoutTheSecondNetwork) {
    AdWorld a;
    a.start();
    a.offers_shown();
    a.ee.saves.FineIsActive = 1;
    a.ee.saves.FineCounter = 100;
    a.fine->showRewAd();
    EXPECT_EQ(a.primary.show_requests(), Lines{fine_unit});
    EXPECT_TRUE(a.second.show_requests().empty());
    // True means the player earned the reward. The state is checked after a frame, once the
    // outcome has reached the component.
    a.primary.finish_shown_ad(true);
    a.w.frame();
    EXPECT_EQ(a.ee.saves.FineIsActive, 0);
    EXPECT_FALSE(a.fine_panel->active());
    EXPECT_FALSE(a.fine_button->active());
    EXPECT_TRUE(a.energy_panel->active()) << "the other reward is untouched";
    // The replacement is requested in the frame that pays the reward and arrives in the next one,
    // which is why the second list repeats this line and adds the loaded one.
    EXPECT_EQ(a.lines_since_mark(), Lines{"Load RewAd (HRAC)"});
    a.w.frame();
    EXPECT_EQ(a.lines_since_mark(), (Lines{"Load RewAd (HRAC)", "HandleRewardedAdLoaded event received"}));
    EXPECT_EQ(a.primary.load_requests().back(), fine_unit);
}

TEST(AdComponents, ClosingAPrimaryAdEarlyGrantsNothingButReloads) {
    AdWorld a;
    a.start();
    a.offers_shown();
    a.ee.saves.energy = 0.25f;
    a.energy->showRewAd();
    // False closes the ad without a reward: energy and the offer must stay as they were, yet the
    // next ad is still requested.
    a.primary.finish_shown_ad(false);
    a.w.frame();
    EXPECT_FLOAT_EQ(a.ee.saves.energy, 0.25f);
    EXPECT_TRUE(a.energy_panel->active());
    EXPECT_EQ(a.lines_since_mark(), Lines{"Load RewAd (HRAC)"});
}

TEST(AdComponents, EnergyRewardFillsTheBarExactly) {
    // The starting values cover empty, partly full, the largest float below 1, already full and a
    // value outside the range. Even with nothing to add, the offer must close.
    for (float before : {0.0f, 0.35f, 0.99999994f, 1.0f, -3.0f}) {
        SCOPED_TRACE(before);
        AdWorld a;
        a.start();
        a.offers_shown();
        a.ee.saves.energy = before;
        // The bar takes a clamped value, so for -3 it starts at 0 while the saved energy stays at
        // -3; both must end at 1.
        a.bar->set_fill(std::clamp(before, 0.0f, 1.0f));
        a.energy->showRewAd();
        a.primary.finish_shown_ad(true);
        a.w.frame();
        // Plain equality is deliberate: EXPECT_FLOAT_EQ tolerates 4 ULPs and would accept
        // 0.99999994 left unchanged.
        EXPECT_EQ(a.ee.saves.energy, 1.0f);
        EXPECT_EQ(a.bar->fill(), 1.0f);
        EXPECT_FALSE(a.energy_panel->active());
    }
}

TEST(AdComponents, EmptyPrimaryFallsBackAndACompletedSecondAdPaysOnceAndReloads) {
    AdWorld a;
    // Leaves the primary network without ads. It must be set before the start, because the loads
    // are requested there and their failure is what makes the later show fall back.
    a.primary.set_fill(false);
    a.w.start();
    a.w.frame();
    EXPECT_EQ(a.lines_since_mark(),
              (Lines{"Load RewAd (S)", "Load RewAd (S)", "Load ads_inter_standartbanners (S)",
                     "Quillon Ads initialization complete.", "W: RewAd Failed To Load", "W: RewAd Failed To Load",
                     "W: ads_inter_standartbanners Failed To Load"}));
    a.mark();
    a.offers_shown();
    a.ee.saves.FineIsActive = 1;

    a.fine->showRewAd();
    // The second network is asked to show although nothing was loaded from it beforehand.
    EXPECT_EQ(a.second.show_requests(), Lines{"fine_android"});
    EXPECT_TRUE(a.lines_since_mark().empty()) << "the second network's show has no line";
    a.second.finish_shown_ad(ShowCompletionState::completed);
    a.w.frame();
    EXPECT_EQ(a.ee.saves.FineIsActive, 0);
    EXPECT_FALSE(a.fine_panel->active());
    EXPECT_FALSE(a.fine_button->active());
    // The whole list is compared, so a second reload for the same completion would fail here.
    EXPECT_EQ(a.second.load_requests(), Lines{"fine_android"});
    a.w.frame();
    // The completion line comes with the reward, the loaded line a frame later as the answer to
    // the reload.
    EXPECT_EQ(a.lines_since_mark(), (Lines{"Quillon Ads Rewarded Ad Completed", "Ad Loaded: fine_android"}));

    // No primary ad ever came: the button falls back every time.
    a.offers_shown();
    // A finished second-network ad does not switch the pair back: the count goes from 1 to 2
    // because the primary ad is still absent.
    a.fine->showRewAd();
    EXPECT_EQ(a.second.show_requests().size(), 2u);
}

// One way for a second-network ad to end without paying: the final state and the unit the network
// names when reporting it.
struct IgnoredCompletion {
    const char* what;
    ShowCompletionState state;
    std::string reported_unit;
};

TEST(AdComponents, SkippedUndeterminedOrForeignCompletionsDoNothingAtAll) {
    // The third case has the state that normally pays, but it names fine_ios while the component
    // on Android holds fine_android, so the unit comparison alone must refuse it.
    const IgnoredCompletion cases[] = {
        {"skipped", ShowCompletionState::skipped, ""},
        {"undetermined", ShowCompletionState::unknown, ""},
        {"another unit", ShowCompletionState::completed, "fine_ios"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case keeps requests and log lines of one case out of the next.
        AdWorld a;
        a.primary.set_fill(false);
        a.start();
        a.offers_shown();
        a.ee.saves.energy = 0.5f;
        a.ee.saves.FineIsActive = 1;
        a.fine->showRewAd();
        a.second.finish_shown_ad(c.state, c.reported_unit);
        // The world has to run on before the checks, because a completion that does pay is also
        // seen only after a frame.
        a.w.advance(0.1);
        EXPECT_EQ(a.ee.saves.FineIsActive, 1);
        EXPECT_TRUE(a.fine_panel->active());
        EXPECT_TRUE(a.fine_button->active());
        EXPECT_TRUE(a.second.load_requests().empty()) << "not even a reload";
        EXPECT_TRUE(a.lines_since_mark().empty());
    }
}

TEST(AdComponents, SecondNetworkFailureLinesOfTheRewardedPair) {
    AdWorld a;
    a.primary.set_fill(false);
    a.start();
    // The second argument is the unit the network reports. The rewarded component repeats it in
    // its line, so someone_else is expected there instead of energy_android.
    a.second.set_load_failure("no fill today", "someone_else");
    // Called directly, because nothing loads the second network before a show.
    a.energy2->LoadAd();
    a.w.frame();
    EXPECT_EQ(a.lines_since_mark(),
              (Lines{"Loading Ad: energy_android", "Error loading Ad Unit someone_else: NO_FILL - no fill today"}));
    a.mark();
    a.second.set_show_failure("player broke", SecondShowError::video_player_error);
    // The primary network is empty, so this reaches the second one. The error line names the
    // component's own unit, and the show attempt has no line of its own.
    a.energy->showRewAd();
    a.w.frame();
    EXPECT_EQ(a.lines_since_mark(),
              Lines{"Error showing Ad Unit energy_android: VIDEO_PLAYER_ERROR - player broke"});
}

TEST(AdComponents, PrimaryShowFailureIsAWarningWithNoFallBackAndNoRetry) {
    AdWorld a;
    a.start();
    a.offers_shown();
    // Set after start(), so the primary ad is loaded and chosen; the failure then happens in
    // showing it, which is a different path from having no ad.
    a.primary.set_show_failure("Simulated show failure.");
    // Three after start-up, one per primary component; the comparison below shows that the failure
    // requests no fourth.
    const auto loads = a.primary.load_requests().size();
    a.fine->showRewAd();
    a.w.frame();
    EXPECT_EQ(a.lines_since_mark(),
              Lines{"W: HandleRewardedAdFailedToShow event received with message: Simulated show failure."});
    EXPECT_TRUE(a.second.show_requests().empty());
    EXPECT_EQ(a.primary.load_requests().size(), loads);
    EXPECT_TRUE(a.fine_panel->active());
}

TEST(AdComponents, LoadedInterstitialShowsOnThePrimaryNetworkAndIsReplacedOnClose) {
    AdWorld a;
    a.start();
    // Kept to show that closing puts a new ad object in place instead of reusing the one already
    // shown.
    auto first = a.inter->interstitial;
    a.inter->ShowAd();
    EXPECT_EQ(a.primary.show_requests(), Lines{inter_unit});
    EXPECT_TRUE(a.second.show_requests().empty());
    EXPECT_TRUE(a.lines_since_mark().empty());
    a.primary.finish_shown_ad(false);
    a.w.frame();
    EXPECT_EQ(a.lines_since_mark(), Lines{"Load ads_inter_standartbanners (HAC)"});
    EXPECT_NE(a.inter->interstitial, first);
    EXPECT_EQ(a.primary.load_requests().back(), inter_unit);
}

// Unlike the rewarded pair, the interstitial has nothing to pay, so it checks neither the final
// state nor the reported unit: even "whatever" leads to a reload.
TEST(AdComponents, EmptyInterstitialFallsBackAndEveryEndReloadsTheSecondOne) {
    for (auto state : {ShowCompletionState::skipped, ShowCompletionState::completed, ShowCompletionState::unknown}) {
        SCOPED_TRACE(std::string(state_name(state)));
        AdWorld a;
        a.primary.set_fill(false);
        a.start();
        a.inter->ShowAd();
        // The show line is there before any frame has run, whereas the reload line needs the
        // completion to be delivered first.
        EXPECT_EQ(a.lines_since_mark(), Lines{"Showing Ad: inter_android"});
        EXPECT_EQ(a.second.show_requests(), Lines{"inter_android"});
        a.second.finish_shown_ad(state, "whatever");
        a.w.frame();
        EXPECT_EQ(a.lines_since_mark(), (Lines{"Showing Ad: inter_android", "Loading Ad: inter_android"}));
        EXPECT_EQ(a.second.load_requests(), Lines{"inter_android"});
    }
}

TEST(AdComponents, InterstitialFailureLinesNameItsOwnUnit) {
    AdWorld a;
    a.start();
    // Here the reported unit is ignored: the line below names inter_android, where the rewarded
    // component would have printed reported_unit.
    a.second.set_load_failure("nope", "reported_unit");
    a.inter2->LoadAd();
    a.w.frame();
    a.second.set_show_failure("bad");
    // Goes straight to the second component, because the primary interstitial is loaded in this
    // world and inter->ShowAd() would use that one.
    a.inter2->ShowAd();
    a.w.frame();
    EXPECT_EQ(a.lines_since_mark(),
              (Lines{"Loading Ad: inter_android", "Error loading Ad Unit: inter_android - NO_FILL - nope",
                     "Showing Ad: inter_android", "Error showing Ad Unit inter_android: INTERNAL_ERROR - bad"}));
}

TEST(AdComponents, DestroyedComponentsReloadButHearNothingAfterwards) {
    AdWorld a;
    a.start();
    a.w.scene.destroy(a.fine->object());
    a.w.scene.destroy(a.inter->object());
    a.w.frame();
    // Destruction itself asks for one more load, marked (OD), so the simulated network still holds
    // requests whose components are gone.
    EXPECT_EQ(a.lines_since_mark(), (Lines{"Load RewAd (OD)", "Load ads_inter_standartbanners (OD)"}));
    a.mark();
    // With RewAd alive, this frame would log "HandleRewardedAdLoaded event received"; an empty
    // list shows that the callback no longer reaches it.
    a.w.frame();  // the loads they asked for come back to nobody; ASan watches
    EXPECT_TRUE(a.lines_since_mark().empty());
}

}  // namespace
}  // namespace vzlom
