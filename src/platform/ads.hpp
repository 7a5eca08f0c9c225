#pragma once
// The two ad networks as the game uses them, and the simulated networks the desktop build
// ships in their place.
//
// Primary network: initialise with a completion callback; rewarded and interstitial ad
// objects made for an ad unit, each with load, is-loaded, show and events.
// Second network: initialise with a game identifier, a test-mode flag and a listener; load
// and show by ad unit with listeners.
//
// Every callback and event arrives on the main thread, between frames (the simulated
// networks deliver them at the start of the next frame through Scene::post). The networks
// must outlive the scene that uses them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.hpp"
#include "platform/scene.hpp"

namespace vzlom {

class Text;

// ---- Primary network ---------------------------------------------------------------------

struct AdRequest {};  // the default request: no targeting, no extras

struct AdError {
    std::int32_t code = 0;
    std::string message;
};

struct AdReward {
    std::int32_t amount = 0;
    std::string type;
};

struct PrimaryInitStatus {
    bool ready = false;
};

// One rewarded ad. It shows at most once; a fresh object is made for the next one. Events
// carry the sender, as the game's handlers take it.
class PrimaryRewardedAd {
public:
    virtual ~PrimaryRewardedAd() = default;
    virtual const std::string& unit() const = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;

    Event<PrimaryRewardedAd&> loaded;
    Event<PrimaryRewardedAd&, const AdReward&> user_earned_reward;
    Event<PrimaryRewardedAd&> closed;
    Event<PrimaryRewardedAd&, const AdError&> failed_to_load;
    Event<PrimaryRewardedAd&, const AdError&> failed_to_show;
};

// One interstitial ad; same life as a rewarded one, grants nothing.
class PrimaryInterstitialAd {
public:
    virtual ~PrimaryInterstitialAd() = default;
    virtual const std::string& unit() const = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;

    Event<PrimaryInterstitialAd&> loaded;
    Event<PrimaryInterstitialAd&> closed;
    Event<PrimaryInterstitialAd&, const AdError&> failed_to_load;
    Event<PrimaryInterstitialAd&, const AdError&> failed_to_show;
};

class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;
    virtual void initialize(std::function<void(const PrimaryInitStatus&)> done) = 0;
    // Shared, so that an event being delivered keeps its ad alive even when a handler drops
    // the component's reference to it (a reload on close does exactly that).
    virtual std::shared_ptr<PrimaryRewardedAd> create_rewarded_ad(const std::string& unit) = 0;
    virtual std::shared_ptr<PrimaryInterstitialAd> create_interstitial_ad(const std::string& unit) = 0;
};

// ---- Second network ----------------------------------------------------------------------

enum class SecondInitError { unknown, internal_error, invalid_argument, ad_blocker_detected };
enum class SecondLoadError { unknown, initialize_failed, internal_error, invalid_argument, no_fill, timeout };
enum class SecondShowError {
    unknown,
    not_initialized,
    not_ready,
    video_player_error,
    invalid_argument,
    no_connection,
    already_showing,
    internal_error,
    timeout,
};
enum class ShowCompletionState { skipped, completed, unknown };

// The names the log lines carry ("NO_FILL", "INTERNAL_ERROR", ...).
std::string_view error_name(SecondInitError e);
std::string_view error_name(SecondLoadError e);
std::string_view error_name(SecondShowError e);
std::string_view state_name(ShowCompletionState s);

// Listeners are plain pointers handed to the network. Callbacks come a frame later, when the
// listener may be gone (its object destroyed): the network checks this token first and
// skips a listener that no longer exists.
class AdListener {
public:
    AdListener() = default;
    AdListener(const AdListener&) {}  // a copy is a different listener: fresh token
    AdListener& operator=(const AdListener&) { return *this; }
    virtual ~AdListener() = default;
    std::weak_ptr<const int> alive() const { return alive_; }

private:
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

class SecondInitializationListener : public AdListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(SecondInitError error, const std::string& message) = 0;
};

class SecondLoadListener : public AdListener {
public:
    virtual void on_load_completed(const std::string& unit) = 0;
    virtual void on_load_failed(const std::string& unit, SecondLoadError error, const std::string& message) = 0;
};

class SecondShowListener : public AdListener {
public:
    virtual void on_show_failed(const std::string& unit, SecondShowError error, const std::string& message) = 0;
    virtual void on_show_started(const std::string& unit) = 0;
    virtual void on_show_clicked(const std::string& unit) = 0;
    virtual void on_show_completed(const std::string& unit, ShowCompletionState state) = 0;
};

class SecondAdNetwork {
public:
    virtual ~SecondAdNetwork() = default;
    virtual void initialize(const std::string& game_id, bool test_mode, SecondInitializationListener* listener) = 0;
    virtual void load(const std::string& unit, SecondLoadListener* listener) = 0;
    virtual void show(const std::string& unit, SecondShowListener* listener) = 0;
};

// ---- Simulated networks (desktop build, tests) -------------------------------------------

// The full-screen picture of a simulated ad: made by the scene in its "Ads" layer, hidden
// until an ad shows. While the countdown runs only `skip_button` is offered; when it ends
// `close_button` replaces it. The network that attaches to it binds both buttons to its
// own finish_shown_ad, so the window plays the same paths the tests drive.
class SimulatedAdOverlay : public Component {
public:
    enum class Network { primary, second };
    Network network = Network::primary;
    float seconds = 5.0f;                // how long the ad plays before it may be closed
    Text* countdown = nullptr;           // shows the seconds left
    SceneObject* timer = nullptr;        // holds the countdown; shown only while it runs
    Text* unit_label = nullptr;          // shows the ad unit, so a player sees which ad runs
    SceneObject* skip_button = nullptr;  // ends the ad early: no reward / skipped
    SceneObject* close_button = nullptr; // ends the ad after it played: reward / completed

    // Set by the network: what the two buttons do.
    std::function<void()> on_skip;
    std::function<void()> on_close;

    void open(const std::string& unit);  // shows the overlay and starts the countdown
    void close();                        // hides it
    bool played() const { return played_; }

    void on_create() override;

private:
    Routine countdown_routine(float seconds);
    RoutineHandle running_;
    bool played_ = false;
};

// A call takes effect at once; the callbacks it causes (loaded, failed, shown, completed,
// closed, rewarded) are delivered at the start of the next frame. Callbacks asked for before
// attach() wait for it. A failed or refused show still counts as a show request.
class SimulatedPrimaryAds : public PrimaryAdNetwork {
public:
    SimulatedPrimaryAds();
    ~SimulatedPrimaryAds() override;
    SimulatedPrimaryAds(const SimulatedPrimaryAds&) = delete;
    SimulatedPrimaryAds& operator=(const SimulatedPrimaryAds&) = delete;

    // Called once the scene is built and before its creation steps: callbacks go through
    // this scene, and its primary SimulatedAdOverlay (if any) becomes the ad's picture.
    void attach(Scene& scene);

    void set_fill(bool fill);                        // later loads succeed (true) or fail
    void set_show_failure(const std::string& message);  // later shows fail with it; "" = they show
    void finish_shown_ad(bool rewarded);             // the ad on screen ends: reward if true, closed
    std::vector<std::string> load_requests() const;  // ad unit of each load, in order
    std::vector<std::string> show_requests() const;  // ad unit of each show, in order

    bool showing() const;              // an ad is on screen
    bool initialized() const;          // initialise was asked and its callback delivered
    bool fill() const;

    void initialize(std::function<void(const PrimaryInitStatus&)> done) override;
    std::shared_ptr<PrimaryRewardedAd> create_rewarded_ad(const std::string& unit) override;
    std::shared_ptr<PrimaryInterstitialAd> create_interstitial_ad(const std::string& unit) override;

    struct State;  // shared with the ad objects it made

private:
    std::shared_ptr<State> state_;
};

class SimulatedSecondAds : public SecondAdNetwork {
public:
    SimulatedSecondAds();
    ~SimulatedSecondAds() override;
    SimulatedSecondAds(const SimulatedSecondAds&) = delete;
    SimulatedSecondAds& operator=(const SimulatedSecondAds&) = delete;

    // As for the primary network; takes the scene's second SimulatedAdOverlay.
    void attach(Scene& scene);

    // The error kinds the failures report can be chosen; the defaults are what a player
    // meets most: a broken start, no ad to fill the slot, a player that fails.
    void set_initialization_failure(const std::string& message,   // before start(); "" = completes
                                    SecondInitError kind = SecondInitError::internal_error);
    void set_load_failure(const std::string& message,             // later loads fail; "" = complete;
                          const std::string& reported_unit = {},  // empty: the asked unit
                          SecondLoadError kind = SecondLoadError::no_fill);
    void set_show_failure(const std::string& message,             // later shows fail; "" = they show
                          SecondShowError kind = SecondShowError::internal_error);
    void finish_shown_ad(ShowCompletionState state,                // the ad on screen ends
                         const std::string& reported_unit = {});
    std::vector<std::string> load_requests() const;
    std::vector<std::string> show_requests() const;

    bool showing() const;
    std::string game_id() const;   // as initialised
    bool test_mode() const;
    bool initialized() const;      // initialisation completed (not failed)

    void initialize(const std::string& game_id, bool test_mode, SecondInitializationListener* listener) override;
    // Loading is only bookkeeping here: a show plays even a unit that was never loaded, as
    // a network that fetches on demand would.
    void load(const std::string& unit, SecondLoadListener* listener) override;
    void show(const std::string& unit, SecondShowListener* listener) override;

private:
    void deliver(std::function<void()> task);
    Scene* scene_ = nullptr;
    SimulatedAdOverlay* overlay_ = nullptr;
    std::vector<std::function<void()>> before_attach_;
    std::string init_failure_;
    SecondInitError init_failure_kind_ = SecondInitError::internal_error;
    bool init_failed_ = false;  // later loads and shows report that the network never started
    bool initialized_ = false;
    std::string game_id_;
    bool test_mode_ = false;
    std::string load_failure_;
    std::string load_failure_unit_;
    SecondLoadError load_failure_kind_ = SecondLoadError::no_fill;
    std::string show_failure_;
    SecondShowError show_failure_kind_ = SecondShowError::internal_error;
    std::vector<std::string> loads_;
    std::vector<std::string> shows_;
    // The ad on screen: its unit and its listener (checked for life before every call).
    bool showing_ = false;
    std::string shown_unit_;
    SecondShowListener* shown_listener_ = nullptr;
    std::weak_ptr<const int> shown_alive_;
};

// The command line's `--ads` setting: "primary=fill|empty|fail-show,second=fill|fail-load|
// fail-show|fail-init", either part optional. False with a message naming the bad part.
bool configure_simulated_ads(std::string_view settings, SimulatedPrimaryAds& primary, SimulatedSecondAds& second,
                             std::string& error);

}  // namespace vzlom
