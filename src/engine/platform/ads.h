#pragma once
// A simulated rewarded-video provider with the shape of a mobile ads SDK: initialise, create
// an ad for a unit id, load it (completion callback), ask whether it can show, show it
// (reward and closed callbacks), destroy it.
//
// Threads and time. Every request goes to the provider's own thread, which answers it at
// once with the outcome and the moment it is due: load_seconds after a load request,
// show_seconds after a show (half of it when the player closes early), and right away for
// initialisation. Answers wait in a locked queue until pump(), which the engine calls on the
// main thread every frame, releases those that are due by the engine's real time. So game
// callbacks only ever run on the main thread, inside pump(), and a run with the same frames
// gets the same callbacks at the same frames: pump() first waits for the provider's thread
// to answer every request made so far (it answers without delay), so thread timing never
// decides in which frame a callback lands. A request made in frame F with delay d is
// released by the first pump whose real time is at least time(F) + d.
//
// Behaviour (the "mode" setting, read when a request is made): fill loads, shows and
// rewards; no_fill fails loads with "No fill"; no_network fails loads with "Network error",
// as does every mode while the device reports no network; closed_early loads and shows but
// the player closes the ad before the reward. A destroyed (or dropped) ad never calls back.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hh {

using Json = nlohmann::json;

class Device;
class Ads;

enum class AdsMode { fill, no_fill, no_network, closed_early };

struct Reward {
    std::string type;
    int amount = 0;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
    struct Key {
        explicit Key() = default;
    };

public:
    using LoadCallback = std::function<void(RewardedAd& ad, const std::string* error)>;  // error null on success

    // Starts loading. Refused (logged, no callback) while loading or showing, or once destroyed.
    void load(LoadCallback on_loaded);
    // Loaded and not yet shown: an ad shows once.
    bool can_show() const;
    // Shows a loaded ad; false (logged, no callbacks) when it cannot show.
    bool show(std::function<void(const Reward&)> on_reward, std::function<void()> on_closed = {});
    // No callback of this ad runs after this, not even one already due.
    void destroy();

    // The provider's description of the last load answer; empty before one arrived.
    std::string response_info() const { return response_info_; }

    // Only Ads::create_rewarded can make one (Key is private).
    RewardedAd(Key, Ads& ads, std::string unit_id) : ads_(&ads), unit_id_(std::move(unit_id)) {}
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

private:
    friend class Ads;
    enum class State { idle, loading, loaded, failed, showing, shown, destroyed };
    Ads* ads_;  // null once the provider is gone
    std::string unit_id_;
    State state_ = State::idle;
    std::uint64_t request_ = 0;  // the load or show in flight
    std::string response_info_;
    LoadCallback on_loaded_;
    std::function<void(const Reward&)> on_reward_;
    std::function<void()> on_closed_;
};

class Ads {
public:
    // `ads_settings`: rewarded_unit_id, mode, load_seconds, show_seconds, and optionally
    // reward_type and reward_amount. `real_time` is the clock answers are due by; empty: the
    // engine's real time.
    Ads(const Json& ads_settings, const Device& device, std::function<double()> real_time = {});
    ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    // on_initialized runs from a later pump().
    void initialize(std::function<void()> on_initialized);
    bool initialized() const { return initialized_; }

    std::shared_ptr<RewardedAd> create_rewarded(const std::string& unit_id);
    // The unit id of the settings (rewarded_unit_id).
    const std::string& rewarded_unit_id() const { return rewarded_unit_id_; }

    // The iOS option that pauses the app while an ad is in the background. Only kept: the
    // simulated provider never leaves the app.
    void set_ios_app_pause_on_background(bool on) { ios_app_pause_on_background_ = on; }

    // Applies to requests made from now on.
    void set_mode(AdsMode mode) { mode_ = mode; }
    AdsMode mode() const { return mode_; }
    // "fill", "no_fill", "no_network", "closed_early"; false for any other name.
    bool set_mode_by_name(const std::string& name);
    static const char* mode_name(AdsMode mode);
    static std::optional<AdsMode> mode_from_name(const std::string& name);

    float load_seconds() const { return load_seconds_; }
    float show_seconds() const { return show_seconds_; }

    // Main thread, every frame: runs the callbacks that are due.
    void pump();
    // Answers made but not yet released to the main thread.
    size_t pending() const;
    // The provider's thread (default id before its first request).
    std::thread::id provider_thread() const;

private:
    friend class RewardedAd;
    enum class Kind { initialize, load, show };
    struct Request {
        std::uint64_t seq;
        Kind kind;
        std::weak_ptr<RewardedAd> ad;
        std::string unit_id;
        AdsMode mode;
        bool network;
        double requested_at;
    };
    struct Answer {
        std::uint64_t seq;
        Kind kind;
        std::weak_ptr<RewardedAd> ad;
        double due;
        std::string error;          // load: empty on success
        std::string response_info;  // load
        std::optional<Reward> reward;  // show: none when closed early
    };

    std::uint64_t submit(Kind kind, const std::shared_ptr<RewardedAd>& ad);
    void provider_loop();
    Answer answer(const Request& r) const;
    void deliver(Answer& a);
    void start_provider();
    double now() const;

    const Device& device_;
    std::function<double()> real_time_;
    std::string rewarded_unit_id_;
    AdsMode mode_ = AdsMode::fill;
    float load_seconds_ = 1, show_seconds_ = 2;
    Reward reward_{"reward", 1};
    bool initialized_ = false;
    bool ios_app_pause_on_background_ = false;

    // Main thread only.
    std::map<std::uint64_t, std::function<void()>> on_initialized_;  // by request
    std::vector<std::weak_ptr<RewardedAd>> ads_;  // to orphan them when the provider goes
    std::uint64_t next_seq_ = 1;
    size_t outstanding_ = 0;  // requests whose answers pump() has not taken yet

    // Shared with the provider's thread.
    mutable std::mutex mutex_;
    std::condition_variable wake_provider_, answered_;
    std::deque<Request> requests_;
    std::vector<Answer> answers_;
    std::uint64_t answered_through_ = 0;  // every request up to this seq is answered
    bool stopping_ = false;
    std::thread provider_;
};

}  // namespace hh
