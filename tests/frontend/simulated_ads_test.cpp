// The simulated networks themselves: callbacks a frame later, ads and listeners that are gone
// by then, failures, the on-screen overlay and the command line's setting.
#include <gtest/gtest.h>

#include "app/ads_setting.hpp"
#include "frontend/simulated_ads.hpp"
#include "scene/ad_overlay.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// A world wired to both simulated networks. Members are destroyed in reverse order, so w must stay
// declared last: the scene then goes while the networks its services point to still exist. The
// constructor only hands over the pointers; delivery of callbacks needs attach() as well.
struct SimWorld {
    SimulatedPrimaryAds primary;  // outlives the scene
    SimulatedSecondAds second;
    test::World w;
    SimWorld() {
        w.services.primary_ads = &primary;
        w.services.second_ads = &second;
    }
    // Kept out of the constructor so that a test can make requests before the networks have a
    // scene, or finish building the scene first.
    void attach() {
        primary.attach(w.scene);
        second.attach(w.scene);
    }
};

// Takes the three listener roles of the second network and flattens each call into one line of
// text. Because they share one vector, a test can compare the order of calls across the roles, for
// example that "init ok" comes before "loaded unit".
struct Recorder : SecondLoadListener, SecondShowListener, SecondInitializationListener {
    std::vector<std::string> heard;
    void on_load_completed(const std::string& u) override { heard.push_back("loaded " + u); }
    void on_load_failed(const std::string& u, SecondLoadError e, const std::string& m) override {
        heard.push_back("load failed " + u + " " + std::string(error_name(e)) + " " + m);
    }
    void on_show_failed(const std::string& u, SecondShowError e, const std::string& m) override {
        heard.push_back("show failed " + u + " " + std::string(error_name(e)) + " " + m);
    }
    void on_show_started(const std::string& u) override { heard.push_back("started " + u); }
    void on_show_clicked(const std::string& u) override { heard.push_back("clicked " + u); }
    void on_show_completed(const std::string& u, ShowCompletionState s) override {
        heard.push_back("completed " + u + " " + std::string(state_name(s)));
    }
    void OnInitializationComplete() override { heard.push_back("init ok"); }
    void OnInitializationFailed(SecondInitError e, const std::string& m) override {
        heard.push_back("init failed " + std::string(error_name(e)) + " " + m);
    }
};

// The loaded state changes together with the callback, not at the call to load(): straight after
// the request is_loaded() is still false, and one frame later both have happened. Game code
// therefore cannot rely on an ad being ready right after asking for it.
TEST(SimulatedPrimaryAds, CallbacksArriveAtTheNextFrame) {
    SimWorld s;
    s.attach();
    auto ad = s.primary.create_rewarded_ad("unit/1");
    int loaded = 0;
    ad->loaded.subscribe([&](PrimaryRewardedAd&) { ++loaded; });
    ad->load({});
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad->is_loaded());
    s.w.frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ad->is_loaded());
    EXPECT_EQ(s.primary.load_requests(), std::vector<std::string>{"unit/1"});
}

TEST(SimulatedPrimaryAds, CallbacksAskedBeforeAttachWaitForIt) {
    SimWorld s;
    bool done = false;
    s.primary.initialize([&](const PrimaryInitStatus& st) { done = st.ready; });
    s.w.frame();
    // A frame of an unattached world delivers nothing, yet the request is kept and answered at the
    // first frame after attach().
    EXPECT_FALSE(done);
    s.attach();
    s.w.frame();
    EXPECT_TRUE(done);
    EXPECT_TRUE(s.primary.initialized());
}

// Finishing the ad only queues its events; they are heard one frame later. The reward has to come
// before the close, so a close handler can already tell whether the player earned anything.
TEST(SimulatedPrimaryAds, ARewardedShowEndsWithRewardThenCloseOrCloseAlone) {
    for (bool rewarded : {true, false}) {
        SimWorld s;
        s.attach();
        auto ad = s.primary.create_rewarded_ad("u");
        std::vector<std::string> events;
        ad->user_earned_reward.subscribe([&](PrimaryRewardedAd&, const AdReward&) { events.push_back("reward"); });
        ad->closed.subscribe([&](PrimaryRewardedAd&) { events.push_back("closed"); });
        ad->load({});
        s.w.frame();
        ad->show();
        EXPECT_TRUE(s.primary.showing());
        EXPECT_FALSE(ad->is_loaded()) << "an ad shows once";
        s.primary.finish_shown_ad(rewarded);
        EXPECT_TRUE(events.empty());
        s.w.frame();
        EXPECT_EQ(events, rewarded ? (std::vector<std::string>{"reward", "closed"})
                                   : (std::vector<std::string>{"closed"}));
        EXPECT_FALSE(s.primary.showing());
    }
}

// The first close handler replaces holder, the test's last reference to the ad, while that ad is
// still calling its handlers. The second handler must run all the same, so the delivery has to
// keep the ad and its list of subscribers alive until the last one returns.
TEST(SimulatedPrimaryAds, AHandlerMayDropTheAdBeingAnnounced) {
    SimWorld s;
    s.attach();
    std::shared_ptr<PrimaryRewardedAd> holder = s.primary.create_rewarded_ad("u");
    int after = 0;
    holder->closed.subscribe([&](PrimaryRewardedAd&) { holder = s.primary.create_rewarded_ad("u"); });
    holder->closed.subscribe([&](PrimaryRewardedAd&) { ++after; });
    holder->load({});
    s.w.frame();
    holder->show();
    s.primary.finish_shown_ad(false);
    s.w.frame();  // the old ad is only held by the delivery now; ASan watches
    EXPECT_EQ(after, 1);
}

TEST(SimulatedPrimaryAds, AnAdDroppedBeforeItsCallbackHearsNothing) {
    SimWorld s;
    s.attach();
    // Declared outside the block so that the counter is still valid if a late callback did arrive.
    int heard = 0;
    {
        auto ad = s.primary.create_interstitial_ad("u");
        ad->loaded.subscribe([&](PrimaryInterstitialAd&) { ++heard; });
        // The request is still pending when the block ends and the ad is destroyed, so the frame
        // below must drop the callback.
        ad->load({});
    }
    s.w.frame();
    EXPECT_EQ(heard, 0);
}

// Walks one ad through a load without fill, a good load and a failed show. The same object can be
// loaded again after a failure, and the events vector collects both failures in order.
TEST(SimulatedPrimaryAds, EmptyFillAndShowFailures) {
    SimWorld s;
    s.attach();
    s.primary.set_fill(false);
    auto ad = s.primary.create_rewarded_ad("u");
    std::vector<std::string> events;
    ad->failed_to_load.subscribe([&](PrimaryRewardedAd&, const AdError&) { events.push_back("load failed"); });
    ad->failed_to_show.subscribe(
        [&](PrimaryRewardedAd&, const AdError& e) { events.push_back("show failed: " + e.message); });
    ad->load({});
    s.w.frame();
    EXPECT_FALSE(ad->is_loaded());

    s.primary.set_fill(true);
    s.primary.set_show_failure("broken player");
    ad->load({});
    s.w.frame();
    ad->show();
    s.w.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"load failed", "show failed: broken player"}));
    EXPECT_FALSE(s.primary.showing());
    EXPECT_FALSE(ad->is_loaded()) << "a failed show used the ad up";
    // The request is recorded although the show failed, so this list counts attempts, not ads
    // seen.
    EXPECT_EQ(s.primary.show_requests(), std::vector<std::string>{"u"});

    s.primary.finish_shown_ad(true);  // nothing on screen
    EXPECT_TRUE(s.w.logged("no ad is on screen"));
}

// Initialise, load and show are asked back to back with no frame between them. Nothing is heard at
// first, then one frame delivers the three answers in the order of asking, so a show does not have
// to wait for its load to be announced.
TEST(SimulatedSecondAds, InitialisationLoadAndShowReportThroughTheirListeners) {
    SimWorld s;
    s.attach();
    Recorder r;
    s.second.initialize("game", true, &r);
    s.second.load("unit", &r);
    s.second.show("unit", &r);
    EXPECT_TRUE(r.heard.empty());
    s.w.frame();
    EXPECT_EQ(r.heard, (std::vector<std::string>{"init ok", "loaded unit", "started unit"}));
    EXPECT_EQ(s.second.game_id(), "game");
    EXPECT_TRUE(s.second.test_mode());

    // The second argument replaces the unit named in the report: "unit" was shown, "other" is
    // completed. Without it the shown unit is reported.
    s.second.finish_shown_ad(ShowCompletionState::skipped, "other");
    s.w.frame();
    EXPECT_EQ(r.heard.back(), "completed other SKIPPED");
    s.second.show("unit", &r);
    // No frame has passed since show(), so start and completion are both pending; the completion
    // must still be the last thing heard.
    s.second.finish_shown_ad(ShowCompletionState::completed);
    s.w.frame();
    EXPECT_EQ(r.heard.back(), "completed unit COMPLETED");
    EXPECT_EQ(s.second.show_requests(), (std::vector<std::string>{"unit", "unit"}));
}

TEST(SimulatedSecondAds, FailuresCarryTheirKindAndMessage) {
    SimWorld s;
    s.attach();
    Recorder r;
    // The second argument is the unit the failure will name, so a load of "asked" is reported as
    // "reported". The show failure below has no such override and names the unit that was asked
    // for.
    s.second.set_load_failure("nothing to fill", "reported");
    s.second.set_show_failure("player crashed");
    s.second.load("asked", &r);
    s.second.show("asked", &r);
    s.w.frame();
    EXPECT_EQ(r.heard, (std::vector<std::string>{"load failed reported NO_FILL nothing to fill",
                                                 "show failed asked INTERNAL_ERROR player crashed"}));
    EXPECT_FALSE(s.second.showing());

    s.second.set_load_failure("", {});
    s.second.set_show_failure("");
    s.second.show("a", &r);
    // The first show takes the screen at the call itself, not at the next frame, so the second is
    // refused even though the two calls are adjacent.
    s.second.show("b", &r);  // one at a time
    s.w.frame();
    EXPECT_EQ(r.heard.back(), "show failed b ALREADY_SHOWING Another ad is already showing.");
}

// The load and the show are asked before the failed start has been announced, and they still fail.
// Each has its own error kind: INITIALIZE_FAILED for the load, NOT_INITIALIZED for the show. The
// checks match prefixes, which leaves the message text free.
TEST(SimulatedSecondAds, AFailedStartMakesLaterLoadsAndShowsFail) {
    SimWorld s;
    s.attach();
    Recorder r;
    s.second.set_initialization_failure("no network");
    s.second.initialize("g", false, &r);
    s.second.load("u", &r);
    s.second.show("u", &r);
    s.w.frame();
    ASSERT_EQ(r.heard.size(), 3u);
    EXPECT_EQ(r.heard[0], "init failed INTERNAL_ERROR no network");
    EXPECT_EQ(r.heard[1].rfind("load failed u INITIALIZE_FAILED", 0), 0u);
    EXPECT_EQ(r.heard[2].rfind("show failed u NOT_INITIALIZED", 0), 0u);
    EXPECT_FALSE(s.second.initialized());
}

// The recorder dies with a load and a show pending, and the ad is then finished with no listener
// left to tell. There is no value to compare: the test passes if both frames run without touching
// the dead object.
TEST(SimulatedSecondAds, AListenerGoneBeforeItsCallbackIsSkipped) {
    SimWorld s;
    s.attach();
    {
        Recorder r;
        s.second.load("u", &r);
        s.second.show("u", &r);
    }
    s.w.frame();  // ASan: nothing may reach the destroyed recorder
    s.second.finish_shown_ad(ShowCompletionState::completed);
    s.w.frame();
    SUCCEED();
}

// Plays a three second ad twice. With skip, one second passes, the text goes from "3" to "2", and
// the skip button closes the ad without a reward. Without it, the full three seconds pass, the
// skip button gives way to the close button, and tapping that gives one reward and one close.
TEST(SimulatedAdOverlay, CountsDownThenOffersCloseAndItsButtonsEndTheAd) {
    for (bool skip : {true, false}) {
        SimWorld s;
        SceneObject& o = s.w.scene.add_object("Overlay");
        SceneObject& count = o.add_child("Countdown");
        auto& text = count.add<Text>();
        SceneObject& skip_b = o.add_child("Skip");
        skip_b.add<Button>();
        SceneObject& close_b = o.add_child("Close");
        close_b.add<Button>();
        auto& overlay = o.add<SimulatedAdOverlay>();
        overlay.network = SimulatedAdOverlay::Network::primary;
        overlay.seconds = 3;
        overlay.countdown = &text;
        overlay.skip_button = &skip_b;
        overlay.close_button = &close_b;
        // The overlay starts hidden and is switched on by show(), so it must be reachable by the
        // network while inactive.
        o.set_active(false);
        s.attach();
        s.w.start();

        auto ad = s.primary.create_rewarded_ad("u");
        int rewards = 0, closes = 0;
        ad->user_earned_reward.subscribe([&](PrimaryRewardedAd&, const AdReward&) { ++rewards; });
        ad->closed.subscribe([&](PrimaryRewardedAd&) { ++closes; });
        ad->load({});
        s.w.frame();
        ad->show();
        EXPECT_TRUE(o.active());
        EXPECT_EQ(text.text(), "3");
        EXPECT_TRUE(skip_b.active());
        EXPECT_FALSE(close_b.active());
        if (skip) {
            s.w.advance(1.0);
            EXPECT_EQ(text.text(), "2");
            EXPECT_TRUE(s.w.tap(skip_b));
        } else {
            s.w.advance(3.0);
            EXPECT_TRUE(overlay.played());
            EXPECT_FALSE(skip_b.active());
            EXPECT_TRUE(s.w.tap(close_b));
        }
        // The overlay disappears with the tap itself, while the reward and close callbacks wait
        // for the next frame.
        EXPECT_FALSE(o.active());
        s.w.frame();
        EXPECT_EQ(rewards, skip ? 0 : 1);
        EXPECT_EQ(closes, 1);
    }
}

// One setting and what it must lead to: whether it parses, the primary network's fill afterwards,
// and the start of the line a second-network load then reports.
struct SettingCase {
    const char* text;
    bool ok;
    bool primary_fill;
    const char* second_kind;  // what a second-network load then reports
};

// Spaces around the parts are allowed, and a network that is not named keeps its defaults. A
// setting is taken whole or not at all: in "primary=empty,second=bogus" the first half is valid,
// yet fill stays true. The fail-show row expects the default results because neither fill nor a
// load reveals a show failure.
TEST(ConfigureSimulatedAds, ReadsTheCommandLineSetting) {
    const SettingCase cases[] = {
        {"", true, true, "loaded"},
        {"primary=fill,second=fill", true, true, "loaded"},
        {"primary=empty", true, false, "loaded"},
        {"second=fail-load", true, true, "load failed"},
        {" primary=empty , second=fail-init ", true, false, "load failed"},
        {"primary=fail-show,second=fail-show", true, true, "loaded"},
        {"primary=nope", false, true, "loaded"},
        {"second=empty", false, true, "loaded"},
        {"third=fill", false, true, "loaded"},
        {"primary", false, true, "loaded"},
        {"primary=empty,second=bogus", false, true, "loaded"},  // nothing applied
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SimWorld s;
        s.attach();
        std::string error;
        EXPECT_EQ(configure_simulated_ads(c.text, s.primary, s.second, error), c.ok);
        // An error text must be given exactly when the setting is refused.
        EXPECT_EQ(error.empty(), c.ok);
        EXPECT_EQ(s.primary.fill(), c.primary_fill);
        Recorder r;
        // Starting the network first is what lets fail-init show up, as a failed load. It also
        // makes the first line heard the start's result, so the load is at index 1.
        s.second.initialize("g", false, &r);
        s.second.load("u", &r);
        s.w.frame();
        ASSERT_EQ(r.heard.size(), 2u);
        EXPECT_EQ(r.heard[1].rfind(c.second_kind, 0), 0u) << r.heard[1];
    }
}

}  // namespace
}  // namespace vzlom
