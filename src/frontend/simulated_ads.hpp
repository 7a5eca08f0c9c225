#pragma once
// The desktop build's ad networks: simulated, so that every path of the game's ad
// components can be played and tested without a real network. A shown ad is the scene's
// full-screen AdOverlay for a few seconds, with a skip or close control; each network can
// be told to fill, to fail loading, or to fail showing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.hpp"

namespace vzlom {

class Scene;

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
    // this scene, and its primary AdOverlay (if any) becomes the ad's picture.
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

    // As for the primary network; takes the scene's second AdOverlay.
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
    AdOverlay* overlay_ = nullptr;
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

}  // namespace vzlom
