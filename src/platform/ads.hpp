#pragma once
// The two ad networks as the game uses them: what a back end implements (the desktop's
// simulated networks are frontend/simulated_ads.hpp; a phone's would wrap the real ones).
//
// Primary network: initialise with a completion callback; rewarded and interstitial ad
// objects made for an ad unit, each with load, is-loaded, show and events.
// Second network: initialise with a game identifier, a test-mode flag and a listener; load
// and show by ad unit with listeners.
//
// Every callback and event arrives on the main thread, between frames (a back end delivers
// them at the start of the next frame through Scene::post). The networks must outlive the
// scene that uses them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/event.hpp"
#include "platform/scene.hpp"

namespace vzlom {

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

// ---- Where an ad shows ---------------------------------------------------------------------

// The full-screen picture of an ad, one per network, that the game's scene provides for a
// network drawn inside the game (the desktop's simulated networks; a real network draws its
// own). The network opens it when an ad shows and closes it when the ad ends; it binds
// on_skip and on_close, which the overlay's own controls call to end the ad early or
// after it played.
class AdOverlay : public Component {
public:
    enum class Network { primary, second };
    Network network = Network::primary;

    // Set by the network: what ending the ad early or after it played does.
    std::function<void()> on_skip;
    std::function<void()> on_close;

    virtual void open(const std::string& unit) = 0;  // shows the ad for `unit`
    virtual void close() = 0;                        // hides it
};

}  // namespace vzlom
