/*
 * Stands in for two ad networks by recording each request and answering it with a posted callback
 * instead of a direct call. Both follow the same path: a load or show picks its outcome at once, a
 * successful show opens the overlay, and finish_shown_ad, called by the overlay's controls or
 * directly, closes it and queues the closing callbacks. Until attach supplies a scene, callbacks
 * wait in a list. The primary network shares its state with the ad objects it creates, which
 * report through events; the second keeps its state in itself and reports to listeners, whose life
 * it checks before each call.
 */
#include "frontend/simulated_ads.hpp"

#include <type_traits>
#include <utility>

#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/services.hpp"

namespace vzlom {

namespace {

// Gives the first overlay of that network, or null when the scene has none. Callers accept null:
// an ad then counts as showing without a picture.
AdOverlay* find_overlay(Scene& scene, AdOverlay::Network network) {
    for (auto* o : scene.all<AdOverlay>()) {
        if (o->network == network) return o;
    }
    return nullptr;
}

// Silent before a scene is attached, as the log is reached through the scene.
void warn(Scene* scene, const std::string& text) {
    if (scene) scene->services().log.warning(text);
}

}  // namespace

// ---- Simulated primary network -----------------------------------------------------------

struct SimulatedPrimaryAds::State {
    Scene* scene = nullptr;
    AdOverlay* overlay = nullptr;
    std::vector<std::function<void()>> before_attach;  // callbacks asked for before a scene was there
    bool fill = true;
    std::string show_failure;
    bool initialized = false;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
    // Ends the ad on screen; empty when none is.
    std::function<void(bool rewarded)> finish;

    // Never runs the task inside the call, so a caller gets control back before its handlers run.
    // Once the network's destructor has cleared the scene, tasks from surviving ads land in the
    // list, which nobody empties any more.
    void deliver(std::function<void()> task) {
        if (scene) {
            scene->post(std::move(task));
        } else {
            before_attach.push_back(std::move(task));
        }
    }
};

namespace {

// One simulated primary ad, rewarded or interstitial. Callbacks hold it only weakly: an ad
// its owner dropped before a callback came hears nothing. While an event is raised they
// hold it strongly, since a handler may drop the owner's reference (a reload on close).
template <class Base>
class SimulatedPrimaryAd : public Base, public std::enable_shared_from_this<SimulatedPrimaryAd<Base>> {
public:
    SimulatedPrimaryAd(std::string unit, std::shared_ptr<SimulatedPrimaryAds::State> net)
        : unit_(std::move(unit)), net_(std::move(net)) {}

    const std::string& unit() const override { return unit_; }
    bool is_loaded() const override { return loaded_; }

    void load(const AdRequest&) override {
        net_->loads.push_back(unit_);
        // The outcome is fixed when the load is asked for: a set_fill between this call and its
        // callback affects only later loads.
        const bool fill = net_->fill;
        std::weak_ptr<SimulatedPrimaryAd> weak = this->weak_from_this();
        net_->deliver([weak, fill] {
            auto self = weak.lock();
            if (!self) return;
            if (fill) {
                self->loaded_ = true;
                self->loaded.raise(*self);
            } else {
                self->failed_to_load.raise(*self, AdError{3, "No fill."});
            }
        });
    }

    void show() override {
        net_->shows.push_back(unit_);
        // The order of the checks matters. An ad refused because another is showing stays loaded
        // and can be shown later, while one that meets the set show failure below has already lost
        // its loaded state and needs a new load.
        if (!loaded_) return fail_show("The ad is not ready to be shown.");
        if (net_->finish) return fail_show("Another ad is already showing.");
        // An ad shows once, whether or not the show works.
        loaded_ = false;
        if (!net_->show_failure.empty()) return fail_show(net_->show_failure);
        std::weak_ptr<SimulatedPrimaryAd> weak = this->weak_from_this();
        auto net = net_;
        // A non-empty finish is also what marks an ad as being on screen. It holds the ad weakly,
        // so an ad dropped while showing still occupies the screen until finish_shown_ad, and then
        // hears nothing.
        net_->finish = [weak, net](bool rewarded) {
            net->deliver([weak, rewarded] {
                auto self = weak.lock();
                if (!self) return;
                // The reward and the close are raised in one task, reward first. Finishing a
                // rewarded ad with true raises a reward of 1 and then closed; with false it raises
                // closed alone.
                if constexpr (std::is_same_v<Base, PrimaryRewardedAd>) {
                    if (rewarded) self->user_earned_reward.raise(*self, AdReward{1, "Reward"});
                } else {
                    (void)rewarded;  // an interstitial grants nothing
                }
                self->closed.raise(*self);
            });
        };
        if (net_->overlay) net_->overlay->open(unit_);
    }

private:
    // Reports through the queue like a success does, so a handler never runs inside show itself.
    // The loaded state is left as show set it.
    void fail_show(std::string message) {
        std::weak_ptr<SimulatedPrimaryAd> weak = this->weak_from_this();
        net_->deliver([weak, message = std::move(message)] {
            if (auto self = weak.lock()) self->failed_to_show.raise(*self, AdError{0, message});
        });
    }

    std::string unit_;
    std::shared_ptr<SimulatedPrimaryAds::State> net_;
    bool loaded_ = false;
};

}  // namespace

SimulatedPrimaryAds::SimulatedPrimaryAds() : state_(std::make_shared<State>()) {}
SimulatedPrimaryAds::~SimulatedPrimaryAds() {
    // Ads still held elsewhere keep the state; they must deliver nothing into a scene that
    // may be gone by then.
    state_->scene = nullptr;
    state_->overlay = nullptr;
    // The stored function holds the state strongly, and the state holds the function, so clearing
    // it also breaks that cycle.
    state_->finish = nullptr;
}

void SimulatedPrimaryAds::attach(Scene& scene) {
    state_->scene = &scene;
    state_->overlay = find_overlay(scene, AdOverlay::Network::primary);
    if (state_->overlay) {
        // Skip ends the ad without a reward and close ends it with one; for an interstitial the
        // difference is ignored when the callback runs.
        state_->overlay->on_skip = [this] { finish_shown_ad(false); };
        state_->overlay->on_close = [this] { finish_shown_ad(true); };
    }
    // The list is emptied as it is taken, so the waiting tasks are posted once, in the order they
    // were asked for, and a second attach does not repeat them.
    for (auto& task : std::exchange(state_->before_attach, {})) scene.post(std::move(task));
}

void SimulatedPrimaryAds::set_fill(bool fill) { state_->fill = fill; }
void SimulatedPrimaryAds::set_show_failure(const std::string& message) { state_->show_failure = message; }

void SimulatedPrimaryAds::finish_shown_ad(bool rewarded) {
    if (!state_->finish) {
        warn(state_->scene, "simulated primary ads: no ad is on screen to finish");
        return;
    }
    // Taken out before anything else happens, so showing() is already false when the overlay
    // closes and a repeated finish ends in the warning above.
    auto finish = std::exchange(state_->finish, nullptr);
    if (state_->overlay) state_->overlay->close();
    finish(rewarded);
}

std::vector<std::string> SimulatedPrimaryAds::load_requests() const { return state_->loads; }
std::vector<std::string> SimulatedPrimaryAds::show_requests() const { return state_->shows; }
bool SimulatedPrimaryAds::showing() const { return static_cast<bool>(state_->finish); }
bool SimulatedPrimaryAds::initialized() const { return state_->initialized; }
bool SimulatedPrimaryAds::fill() const { return state_->fill; }

void SimulatedPrimaryAds::initialize(std::function<void(const PrimaryInitStatus&)> done) {
    // Weak because the task may wait in before_attach, inside the state itself; a strong pointer
    // there would keep the state alive through its own list.
    std::weak_ptr<State> weak = state_;
    state_->deliver([weak, done = std::move(done)] {
        auto state = weak.lock();
        if (!state) return;
        state->initialized = true;
        if (done) done(PrimaryInitStatus{true});
    });
}

std::shared_ptr<PrimaryRewardedAd> SimulatedPrimaryAds::create_rewarded_ad(const std::string& unit) {
    // The ad takes weak pointers to itself for its callbacks, which works only while a shared_ptr
    // owns it, hence make_shared.
    return std::make_shared<SimulatedPrimaryAd<PrimaryRewardedAd>>(unit, state_);
}

std::shared_ptr<PrimaryInterstitialAd> SimulatedPrimaryAds::create_interstitial_ad(const std::string& unit) {
    return std::make_shared<SimulatedPrimaryAd<PrimaryInterstitialAd>>(unit, state_);
}

// ---- Simulated second network ------------------------------------------------------------

SimulatedSecondAds::SimulatedSecondAds() = default;
SimulatedSecondAds::~SimulatedSecondAds() = default;

void SimulatedSecondAds::attach(Scene& scene) {
    scene_ = &scene;
    overlay_ = find_overlay(scene, AdOverlay::Network::second);
    if (overlay_) {
        // Here the two controls differ in the completion state they report, not in a reward flag;
        // the listener gets one call either way.
        overlay_->on_skip = [this] { finish_shown_ad(ShowCompletionState::skipped); };
        overlay_->on_close = [this] { finish_shown_ad(ShowCompletionState::completed); };
    }
    for (auto& task : std::exchange(before_attach_, {})) scene.post(std::move(task));
}

void SimulatedSecondAds::deliver(std::function<void()> task) {
    if (scene_) {
        scene_->post(std::move(task));
    } else {
        before_attach_.push_back(std::move(task));
    }
}

// An empty message means no failure, and the kind is then unused. The same holds for the load and
// show setters below.
void SimulatedSecondAds::set_initialization_failure(const std::string& message, SecondInitError kind) {
    init_failure_ = message;
    init_failure_kind_ = kind;
}
void SimulatedSecondAds::set_load_failure(const std::string& message, const std::string& reported_unit,
                                          SecondLoadError kind) {
    load_failure_ = message;
    load_failure_unit_ = reported_unit;
    load_failure_kind_ = kind;
}
void SimulatedSecondAds::set_show_failure(const std::string& message, SecondShowError kind) {
    show_failure_ = message;
    show_failure_kind_ = kind;
}

std::vector<std::string> SimulatedSecondAds::load_requests() const { return loads_; }
std::vector<std::string> SimulatedSecondAds::show_requests() const { return shows_; }
bool SimulatedSecondAds::showing() const { return showing_; }
std::string SimulatedSecondAds::game_id() const { return game_id_; }
bool SimulatedSecondAds::test_mode() const { return test_mode_; }
bool SimulatedSecondAds::initialized() const { return initialized_; }

void SimulatedSecondAds::initialize(const std::string& game_id, bool test_mode,
                                    SecondInitializationListener* listener) {
    game_id_ = game_id;
    test_mode_ = test_mode;
    // Set at once, not in the callback, so a load or show made right after a failing start is
    // refused too. Each call works it out anew, so a later start with no failure set lifts the
    // refusal.
    init_failed_ = !init_failure_.empty();
    if (!listener) return;
    // Copied so that the callback reports the failure as it stood at this call, even if the setter
    // is used again before delivery.
    const std::string failure = init_failure_;
    const SecondInitError kind = init_failure_kind_;
    deliver([this, listener, alive = listener->alive(), failure, kind] {
        if (failure.empty()) initialized_ = true;
        if (alive.expired()) return;
        if (failure.empty()) {
            listener->OnInitializationComplete();
        } else {
            listener->OnInitializationFailed(kind, failure);
        }
    });
}

void SimulatedSecondAds::load(const std::string& unit, SecondLoadListener* listener) {
    loads_.push_back(unit);
    if (!listener) return;
    auto alive = listener->alive();
    if (!load_failure_.empty()) {
        // With a reported unit of "B", load("A") fails as "B", though load_requests still lists
        // "A". This failure is tested before the failed start, so it wins when both apply.
        const std::string reported = load_failure_unit_.empty() ? unit : load_failure_unit_;
        deliver([listener, alive, reported, kind = load_failure_kind_, message = load_failure_] {
            if (!alive.expired()) listener->on_load_failed(reported, kind, message);
        });
    } else if (init_failed_) {
        deliver([listener, alive, unit] {
            if (!alive.expired())
                listener->on_load_failed(unit, SecondLoadError::initialize_failed, "The network is not initialized.");
        });
    } else {
        deliver([listener, alive, unit] {
            if (!alive.expired()) listener->on_load_completed(unit);
        });
    }
}

void SimulatedSecondAds::show(const std::string& unit, SecondShowListener* listener) {
    shows_.push_back(unit);
    // Without a listener the ad still plays; only the callbacks are left out.
    auto alive = listener ? listener->alive() : std::weak_ptr<const int>{};
    auto fail = [&](SecondShowError kind, std::string message) {
        if (!listener) return;
        deliver([listener, alive, unit, kind, message = std::move(message)] {
            if (!alive.expired()) listener->on_show_failed(unit, kind, message);
        });
    };
    // A set failure comes first, then a failed start, then an ad already on screen. Each refusal
    // returns before the fields below change, so the running ad keeps its unit and listener.
    if (!show_failure_.empty()) return fail(show_failure_kind_, show_failure_);
    if (init_failed_) return fail(SecondShowError::not_initialized, "The network is not initialized.");
    if (showing_) return fail(SecondShowError::already_showing, "Another ad is already showing.");
    showing_ = true;
    shown_unit_ = unit;
    shown_listener_ = listener;
    shown_alive_ = alive;
    if (overlay_) overlay_->open(unit);
    if (listener) {
        deliver([listener, alive, unit] {
            if (!alive.expired()) listener->on_show_started(unit);
        });
    }
}

void SimulatedSecondAds::finish_shown_ad(ShowCompletionState state, const std::string& reported_unit) {
    if (!showing_) {
        warn(scene_, "simulated second ads: no ad is on screen to finish");
        return;
    }
    showing_ = false;
    if (overlay_) overlay_->close();
    // Cleared here so that the network keeps no pointer to a listener whose ad has ended.
    SecondShowListener* listener = std::exchange(shown_listener_, nullptr);
    if (!listener) return;
    // After show("A"), finishing with no reported unit completes "A", while finishing with "B"
    // tells the same listener that "B" completed.
    const std::string unit = reported_unit.empty() ? shown_unit_ : reported_unit;
    deliver([listener, alive = shown_alive_, unit, state] {
        if (!alive.expired()) listener->on_show_completed(unit, state);
    });
}

}  // namespace vzlom
