/*
 * Simulates rewarded ads by turning each request into a timed answer that is later played back as
 * callbacks. An ad's load or show moves its state and calls submit, which numbers the request,
 * records the mode, network and time, and queues it for a worker thread. The worker turns it into
 * an answer with a due time, and pump hands due answers to deliver, which checks the ad's state
 * again before calling back. The mutex covers the two queues, the answered counter and the stop
 * flag; ad states and callbacks stay with the caller's thread.
 */
#include "engine/platform/ads.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/platform/device.h"

namespace hh {

namespace {

// Two answers due in the same frame can differ by float rounding of the frame times.
constexpr double kDueSlack = 1e-6;

// Indexed by the value of AdsMode, so the order must match the enum, and mode_from_name's loop
// bound must match the count.
const char* const kModeNames[] = {"fill", "no_fill", "no_network", "closed_early"};

// A missing key gives the fallback silently, a bad value gives it with a message. The FLT_MAX
// bound keeps the later conversion to float in range.
float read_seconds(const Json& s, const char* key, float fallback) {
    auto it = s.find(key);
    if (it == s.end()) return fallback;
    if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > FLT_MAX) {
        std::fprintf(stderr, "settings: ads.%s must be a number of seconds, 0 or more\n", key);
        return fallback;
    }
    return it->get<float>();
}

}  // namespace

// ---- RewardedAd ----------------------------------------------------------------------

void RewardedAd::load(LoadCallback on_loaded) {
    if (!ads_ || state_ == State::destroyed) {
        std::fprintf(stderr, "ads: load of a destroyed ad (%s) ignored\n", unit_id_.c_str());
        return;
    }
    if (state_ == State::loading || state_ == State::showing) {
        std::fprintf(stderr, "ads: ad %s is %s; load ignored\n", unit_id_.c_str(),
                     state_ == State::loading ? "already loading" : "showing");
        return;
    }
    on_loaded_ = std::move(on_loaded);
    state_ = State::loading;
    // The ad must be owned by a shared_ptr, as create_rewarded arranges, or shared_from_this
    // throws. The request holds it weakly, so a pending load does not keep a dropped ad alive.
    request_ = ads_->submit(Ads::Kind::load, shared_from_this());
}

bool RewardedAd::can_show() const { return ads_ && state_ == State::loaded; }

bool RewardedAd::show(std::function<void(const Reward&)> on_reward, std::function<void()> on_closed) {
    if (!can_show()) {
        std::fprintf(stderr, "ads: ad %s is not ready to show\n", unit_id_.c_str());
        return false;
    }
    on_reward_ = std::move(on_reward);
    on_closed_ = std::move(on_closed);
    state_ = State::showing;
    request_ = ads_->submit(Ads::Kind::show, shared_from_this());
    return true;
}

void RewardedAd::destroy() {
    // request_ stays as it was, so an answer still in flight matches its number and is turned away
    // by the state checks in deliver.
    state_ = State::destroyed;
    // Let go of whatever the callbacks hold; pump() drops this ad's answers.
    on_loaded_ = nullptr;
    on_reward_ = nullptr;
    on_closed_ = nullptr;
}

// ---- Ads -----------------------------------------------------------------------------

Ads::Ads(const Json& s, const Device& device, std::function<double()> real_time)
    : device_(device), real_time_(std::move(real_time)) {
    // Null settings are accepted silently and leave every default in place.
    if (!s.is_object()) {
        if (!s.is_null()) std::fprintf(stderr, "settings: \"ads\" must be an object\n");
        return;
    }
    if (auto it = s.find("rewarded_unit_id"); it != s.end() && it->is_string()) rewarded_unit_id_ = it->get<std::string>();
    if (auto it = s.find("mode"); it != s.end()) {
        auto m = it->is_string() ? mode_from_name(it->get<std::string>()) : std::nullopt;
        if (m) mode_ = *m;
        else std::fprintf(stderr, "settings: ads.mode must be fill, no_fill, no_network or closed_early\n");
    }
    load_seconds_ = read_seconds(s, "load_seconds", load_seconds_);
    show_seconds_ = read_seconds(s, "show_seconds", show_seconds_);
    if (auto it = s.find("reward_type"); it != s.end() && it->is_string()) reward_.type = it->get<std::string>();
    if (auto it = s.find("reward_amount"); it != s.end() && it->is_number_integer()) {
        int amount = 0;
        LoadContext ignored;
        // Read into a local first, so a value the codec rejects leaves the default amount
        // untouched.
        try {
            FieldCodec<int>::read(amount, *it, ignored);
            reward_.amount = amount;
        } catch (const FieldError& e) {
            std::fprintf(stderr, "settings: ads.reward_amount: %s\n", e.what());
        }
    }
}

Ads::~Ads() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_provider_.notify_all();
    // Joined before the ads are orphaned, and not joinable if no request was ever made. Requests
    // still queued are dropped, since the loop tests stopping_ before taking one.
    if (provider_.joinable()) provider_.join();
    for (auto& w : ads_)
        if (auto ad = w.lock()) {
            ad->destroy();
            ad->ads_ = nullptr;
        }
}

const char* Ads::mode_name(AdsMode mode) { return kModeNames[static_cast<int>(mode)]; }

std::optional<AdsMode> Ads::mode_from_name(const std::string& name) {
    for (int i = 0; i < 4; ++i)
        if (name == kModeNames[i]) return static_cast<AdsMode>(i);
    return std::nullopt;
}

bool Ads::set_mode_by_name(const std::string& name) {
    auto m = mode_from_name(name);
    if (m) mode_ = *m;
    return m.has_value();
}

double Ads::now() const {
    if (real_time_) return real_time_();
    // With neither a clock nor an engine, time stands at 0, so an answer with a real delay does
    // not come due.
    return Engine::exists() ? engine().time().real_time : 0.0;
}

void Ads::initialize(std::function<void()> on_initialized) {
    const std::uint64_t seq = submit(Kind::initialize, nullptr);
    // Storing the callback after submitting is fine: the worker never touches this map, and
    // deliver looks it up only from a pump.
    on_initialized_[seq] = std::move(on_initialized);
}

std::shared_ptr<RewardedAd> Ads::create_rewarded(const std::string& unit_id) {
    auto ad = std::make_shared<RewardedAd>(RewardedAd::Key{}, *this, unit_id);
    std::erase_if(ads_, [](const auto& w) { return w.expired(); });
    ads_.push_back(ad);
    return ad;
}

void Ads::start_provider() {
    if (!provider_.joinable()) provider_ = std::thread([this] { provider_loop(); });
}

std::uint64_t Ads::submit(Kind kind, const std::shared_ptr<RewardedAd>& ad) {
    // Mode and network are copied here, on the caller's thread, so the worker need not read mode_
    // or the device while they may change.
    Request r{next_seq_++, kind, ad, ad ? ad->unit_id_ : std::string(), mode_, device_.network_reachable(), now()};
    ++outstanding_;
    start_provider();
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(r));
    }
    wake_provider_.notify_one();
    return next_seq_ - 1;
}

void Ads::provider_loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_provider_.wait(lock, [&] { return stopping_ || !requests_.empty(); });
        if (stopping_) return;
        Request r = std::move(requests_.front());
        requests_.pop_front();
        // Unlocked while the answer is made, so submit can queue more meanwhile.
        lock.unlock();
        Answer a = answer(r);
        lock.lock();
        answers_.push_back(std::move(a));
        // One worker takes requests in sequence order, so the last number answered covers all
        // earlier ones.
        answered_through_ = r.seq;
        answered_.notify_all();
    }
}

// Runs on the provider's thread; reads only what never changes after construction.
Ads::Answer Ads::answer(const Request& r) const {
    // The due time starts as the request time and the delay is added below: a load asked for at
    // 10.0 with load_seconds 1 is due at 11.0.
    Answer a{r.seq, r.kind, r.ad, r.requested_at, {}, {}, std::nullopt};
    switch (r.kind) {
    case Kind::initialize:
        break;
    case Kind::load: {
        a.due += load_seconds_;
        // The first match wins: an empty unit id is reported even when there is no network.
        if (r.unit_id.empty()) a.error = "Invalid ad unit ID";
        else if (r.mode == AdsMode::no_network || !r.network) a.error = "Network error";
        else if (r.mode == AdsMode::no_fill) a.error = "No fill";
        Json info = {{"Response ID", "hh-sim-" + std::to_string(r.seq)},
                     {"Ad Unit ID", r.unit_id},
                     {"Mediation Adapter Class Name", a.error.empty() ? "hookhaul.SimulatedRewardedAdapter" : ""},
                     {"Result", a.error.empty() ? "loaded" : a.error}};
        // Invalid UTF-8 in the unit id is replaced; the default handler would throw, and an
        // exception escaping this thread ends the program.
        a.response_info = info.dump(-1, ' ', false, Json::error_handler_t::replace);
        break;
    }
    case Kind::show:
        if (r.mode == AdsMode::closed_early) {
            a.due += show_seconds_ * 0.5;
        } else {
            a.due += show_seconds_;
            a.reward = reward_;
        }
        break;
    }
    return a;
}

size_t Ads::pending() const {
    std::lock_guard lock(mutex_);
    return requests_.size() + answers_.size();
}

std::thread::id Ads::provider_thread() const { return provider_.get_id(); }

void Ads::pump() {
    if (outstanding_ == 0) return;
    const double t = now() + kDueSlack;
    std::vector<Answer> due;
    {
        std::unique_lock lock(mutex_);
        // The provider answers at once; waiting for it keeps which frame an answer lands in
        // independent of thread scheduling.
        answered_.wait(lock, [&] { return answered_through_ + 1 == next_seq_; });
        // Answers not yet due move to the front and stay queued; the tail from split on is taken.
        auto split = std::stable_partition(answers_.begin(), answers_.end(), [&](const Answer& a) { return a.due > t; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(answers_.end()));
        answers_.erase(split, answers_.end());
    }
    // Lowered before any callback runs, because callbacks may submit and raise it again.
    outstanding_ -= due.size();
    // Callbacks follow due time, not request order: a load due at 11.5 runs before an earlier show
    // due at 12.0, even if one pump releases both.
    std::stable_sort(due.begin(), due.end(), [](const Answer& x, const Answer& y) {
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    // Runs without the lock: a callback that loads or shows an ad reaches submit, which locks the
    // same non-recursive mutex. What it requests waits for a later pump.
    for (auto& a : due) deliver(a);
}

void Ads::deliver(Answer& a) {
    if (a.kind == Kind::initialize) {
        initialized_ = true;
        auto it = on_initialized_.find(a.seq);
        if (it == on_initialized_.end()) return;
        auto cb = std::move(it->second);
        // Erased before the call, so the callback may call initialize again.
        on_initialized_.erase(it);
        if (cb) cb();
        return;
    }
    // Holding the ad keeps it alive through its own callbacks.
    std::shared_ptr<RewardedAd> ad = a.ad.lock();
    if (!ad || ad->request_ != a.seq) return;
    using State = RewardedAd::State;
    if (a.kind == Kind::load) {
        if (ad->state_ != State::loading) return;
        ad->response_info_ = std::move(a.response_info);
        ad->state_ = a.error.empty() ? State::loaded : State::failed;
        // Moved out first: the callback may start another load on this ad.
        auto cb = std::move(ad->on_loaded_);
        ad->on_loaded_ = nullptr;
        if (cb) cb(*ad, a.error.empty() ? nullptr : &a.error);
        return;
    }
    if (ad->state_ != State::showing) return;
    if (a.reward) {
        // Copied, not moved or called in place: destroy() from inside the callback clears
        // on_reward_, which would otherwise destroy the function while it runs.
        auto cb = ad->on_reward_;
        if (cb) cb(*a.reward);
        if (ad->state_ != State::showing) return;  // destroyed from the reward callback
    }
    // Set before the closed callback, so that callback can already load this ad again.
    ad->state_ = State::shown;
    auto closed = std::move(ad->on_closed_);
    ad->on_closed_ = nullptr;
    ad->on_reward_ = nullptr;
    if (closed) closed();
}

}  // namespace hh
