// The simulated rewarded-video provider: each mode's callbacks and their times, callbacks
// only on the pumping thread, destroyed ads staying silent, and frame-exact delivery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/ads.h"
#include "engine/platform/device.h"

namespace hh {
namespace {

Json ads_settings(const char* mode = "fill") {
    return {{"rewarded_unit_id", "unit-test"}, {"mode", mode}, {"load_seconds", 1.0}, {"show_seconds", 2.0},
            {"reward_type", "coins"}, {"reward_amount", 25}};
}

// An Ads on a clock the test moves, recording every callback with its time and thread.
class PlatformAds : public ::testing::Test {
protected:
    PlatformAds() : device(Json::object(), true), ads(ads_settings(), device, [this] { return clock; }) {}

    // Moves time on in steps, pumping after each, as frames would.
    void run(double seconds, double step = 0.25) {
        for (double end = clock + seconds - 1e-9; clock < end;) {
            clock += step;
            ads.pump();
        }
    }
    void note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(clock).substr(0, 4));
        threads.push_back(std::this_thread::get_id());
    }
    RewardedAd::LoadCallback on_loaded() {
        return [this](RewardedAd&, const std::string* error) { note(error ? "failed:" + *error : "loaded"); };
    }
    std::function<void(const Reward&)> on_reward() {
        return [this](const Reward& r) { note("reward:" + r.type + ":" + std::to_string(r.amount)); };
    }
    std::function<void()> on_closed() {
        return [this] { note("closed"); };
    }

    double clock = 0;
    Device device;
    Ads ads;
    std::vector<std::string> log;
    std::vector<std::thread::id> threads;
};

struct ModeCase {
    AdsMode mode;
    bool network;
    std::vector<std::string> expected;
};

TEST_F(PlatformAds, EachModeGivesItsCallbackSequence) {
    const ModeCase cases[] = {
        {AdsMode::fill, true, {"init@0.00", "loaded@1.00", "reward:coins:25@3.00", "closed@3.00"}},
        {AdsMode::closed_early, true, {"init@0.00", "loaded@1.00", "closed@2.00"}},
        {AdsMode::no_fill, true, {"init@0.00", "failed:No fill@1.00"}},
        {AdsMode::no_network, true, {"init@0.00", "failed:Network error@1.00"}},
        {AdsMode::fill, false, {"init@0.00", "failed:Network error@1.00"}},
        {AdsMode::no_fill, false, {"init@0.00", "failed:Network error@1.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Ads::mode_name(c.mode)) + (c.network ? "" : ", offline"));
        log.clear();
        clock = 0;
        ads.set_mode(c.mode);
        device.set_network_reachable(c.network);
        ads.initialize([this] { note("init"); });
        auto ad = ads.create_rewarded(ads.rewarded_unit_id());
        EXPECT_FALSE(ad->can_show());
        ad->load([&](RewardedAd& loaded, const std::string* error) {
            note(error ? "failed:" + *error : "loaded");
            EXPECT_EQ(&loaded, ad.get());
            EXPECT_EQ(loaded.can_show(), error == nullptr);
            // Show straight from the load callback, as a game does.
            if (!error) {
                EXPECT_TRUE(loaded.show(on_reward(), [&] {
                    note("closed");
                    EXPECT_FALSE(ad->can_show());  // an ad shows once
                }));
            }
        });
        ads.pump();  // same moment: only initialisation is due
        run(5);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(ads.pending(), 0u);
        EXPECT_NE(ad->response_info().find("unit-test"), std::string::npos) << ad->response_info();
    }
    EXPECT_TRUE(ads.initialized());
}

TEST_F(PlatformAds, CallbacksRunOnlyInPumpOnTheMainThread) {
    auto ad = ads.create_rewarded("unit-test");
    ads.initialize([this] { note("init"); });
    ad->load(on_loaded());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ads.initialized());

    clock = 0.5;
    ads.pump();  // waits for the provider's answers: both exist now, only one is due
    EXPECT_EQ(log, std::vector<std::string>{"init@0.50"});
    EXPECT_EQ(ads.pending(), 1u);

    clock = 10;  // due long ago, but nothing runs until the next pump
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(log.size(), 1u);
    ads.pump();
    EXPECT_EQ(log, (std::vector<std::string>{"init@0.50", "loaded@10.0"}));

    ASSERT_TRUE(ad->show(on_reward(), on_closed()));
    run(2);
    ASSERT_EQ(log.size(), 4u);
    const auto main_thread = std::this_thread::get_id();
    for (auto id : threads) EXPECT_EQ(id, main_thread);
    EXPECT_NE(ads.provider_thread(), std::thread::id());
    EXPECT_NE(ads.provider_thread(), main_thread);
}

TEST_F(PlatformAds, ModeIsTakenWhenTheRequestIsMade) {
    auto ad = ads.create_rewarded("unit-test");
    ad->load(on_loaded());
    ads.set_mode(AdsMode::no_fill);
    device.set_network_reachable(false);
    run(1);
    EXPECT_EQ(log, std::vector<std::string>{"loaded@1.00"});
    ad->show(on_reward(), on_closed());  // shows fine offline: the ad is already here
    run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded@1.00", "reward:coins:25@3.00", "closed@3.00"}));
}

// When the ad is destroyed (or dropped), and what the game then hears.
struct DestroyCase {
    const char* name;
    double destroy_at;  // seconds after the load request; a show starts as soon as it loads
    std::vector<std::string> expected;
};

TEST_F(PlatformAds, DestroyedAdsNeverCallBack) {
    const DestroyCase cases[] = {
        {"while loading", 0.5, {}},
        {"while showing", 2.0, {"loaded@1.00"}},
        {"after closing", 4.0, {"loaded@1.00", "reward:coins:25@3.00", "closed@3.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        clock = 0;
        auto ad = ads.create_rewarded("unit-test");
        ad->load([&](RewardedAd& a, const std::string* error) {
            note(error ? "failed" : "loaded");
            a.show(on_reward(), on_closed());
        });
        run(c.destroy_at);
        ad->destroy();
        run(5);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(ad->can_show());
        EXPECT_EQ(ads.pending(), 0u);
    }
}

TEST_F(PlatformAds, DestroyFromInsideACallbackStopsTheRest) {
    auto ad = ads.create_rewarded("unit-test");
    ad->load(on_loaded());
    run(1);
    ad->show(
        [&](const Reward&) {
            note("reward");
            ad->destroy();
        },
        on_closed());
    run(3);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded@1.00", "reward@3.00"}));
    // A destroyed ad refuses new work.
    ad->load(on_loaded());
    EXPECT_FALSE(ad->show(on_reward(), on_closed()));
    run(5);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PlatformAds, DroppedAdsAreSilentAndOutstandingWorkIsSafeAtShutdown) {
    auto ad = ads.create_rewarded("unit-test");
    ad->load(on_loaded());
    ad.reset();
    run(2);
    EXPECT_TRUE(log.empty());

    // The game may hold an ad past the provider's end.
    std::shared_ptr<RewardedAd> survivor;
    {
        Ads local(ads_settings(), device, [this] { return clock; });
        survivor = local.create_rewarded("unit-test");
        survivor->load(on_loaded());
    }
    EXPECT_FALSE(survivor->can_show());
    survivor->load(on_loaded());
    EXPECT_TRUE(log.empty());
}

TEST_F(PlatformAds, RequestsWhileBusyAreRefused) {
    auto ad = ads.create_rewarded("unit-test");
    EXPECT_FALSE(ad->show(on_reward(), on_closed()));  // nothing loaded
    ad->load(on_loaded());
    ad->load([this](RewardedAd&, const std::string*) { note("second load"); });  // ignored
    run(1);
    ASSERT_TRUE(ad->show(on_reward(), on_closed()));
    EXPECT_FALSE(ad->show(on_reward(), on_closed()));  // already showing
    ad->load(on_loaded());                             // showing: ignored
    run(2);
    // A shown ad can load again.
    ad->load(on_loaded());
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded@1.00", "reward:coins:25@3.00", "closed@3.00", "loaded@4.00"}));
}

TEST_F(PlatformAds, EmptyUnitIdFailsToLoad) {
    auto ad = ads.create_rewarded("");
    ad->load(on_loaded());
    run(1);
    EXPECT_EQ(log, std::vector<std::string>{"failed:Invalid ad unit ID@1.00"});
}

// Many requests made at different frames: each lands in exactly the first frame at or after
// its due time, whatever the provider's thread was doing.
TEST_F(PlatformAds, DeliveryFrameDoesNotDependOnThreadTiming) {
    constexpr double frame = 1.0 / 60.0;
    constexpr int kAds = 120;
    std::vector<std::shared_ptr<RewardedAd>> list;
    std::vector<int> landed(kAds, -1);
    int f = 0;
    for (; f < 400; ++f) {
        clock = f * frame;
        ads.pump();
        if (f < kAds) {
            const int i = f;
            list.push_back(ads.create_rewarded("unit-test"));
            list.back()->load([&, i](RewardedAd&, const std::string*) { landed[i] = f; });
        }
    }
    for (int i = 0; i < kAds; ++i) EXPECT_EQ(landed[i], i + 60) << "ad " << i;
}

TEST(PlatformAdsSettings, ReadFromSettingsWithDefaults) {
    Device device(Json::object(), true);
    Ads a(Json::parse(R"({"rewarded_unit_id": "u1", "mode": "closed_early", "load_seconds": 0.5, "show_seconds": 3})"), device,
          [] { return 0.0; });
    EXPECT_EQ(a.rewarded_unit_id(), "u1");
    EXPECT_EQ(a.mode(), AdsMode::closed_early);
    EXPECT_FLOAT_EQ(a.load_seconds(), 0.5f);
    EXPECT_FLOAT_EQ(a.show_seconds(), 3.0f);

    Ads bad(Json::parse(R"({"mode": "sometimes", "load_seconds": -1, "show_seconds": "long"})"), device, [] { return 0.0; });
    EXPECT_EQ(bad.mode(), AdsMode::fill);
    EXPECT_FLOAT_EQ(bad.load_seconds(), 1.0f);
    EXPECT_FLOAT_EQ(bad.show_seconds(), 2.0f);
    Ads none(Json(), device, [] { return 0.0; });
    EXPECT_EQ(none.mode(), AdsMode::fill);

    for (AdsMode m : {AdsMode::fill, AdsMode::no_fill, AdsMode::no_network, AdsMode::closed_early}) {
        EXPECT_TRUE(bad.set_mode_by_name(Ads::mode_name(m)));
        EXPECT_EQ(bad.mode(), m);
    }
    EXPECT_FALSE(bad.set_mode_by_name("Fill"));
    EXPECT_FALSE(bad.set_mode_by_name(""));
    EXPECT_EQ(bad.mode(), AdsMode::closed_early);
}

}  // namespace
}  // namespace hh
