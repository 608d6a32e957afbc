// The platform services as the engine wires them: settings reach the device and the ads,
// and ad callbacks arrive from the engine's own frames on its real time.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ads.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "support/files.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// The file has to exist before the engine is built from the returned config, so it is written here
// and not in the tests.
EngineConfig config_with_settings(const std::string& settings) {
    EngineConfig c = test::test_config();
    c.settings_file = test::engine_dir("settings") + "/settings.json";
    test::write_file(c.settings_file, settings);
    return c;
}

TEST(PlatformEngine, SettingsReachDeviceAndAds) {
    test::TestEngine t(config_with_settings(R"({
        "links": {"store_page": "https://hookhaul.example/store"},
        "network_reachable": false,
        "ads": {"rewarded_unit_id": "unit-from-settings", "mode": "no_fill", "load_seconds": 0.5, "show_seconds": 1}
    })"));
    Engine& e = t.engine;
    EXPECT_EQ(e.device().link("store_page"), "https://hookhaul.example/store");
    EXPECT_FALSE(e.device().network_reachable());
    EXPECT_EQ(e.device().screen_width(), 640);
    EXPECT_EQ(e.ads().rewarded_unit_id(), "unit-from-settings");
    EXPECT_EQ(e.ads().mode(), AdsMode::no_fill);
    // The preference folder comes from the engine config; the settings JSON above does not mention
    // it.
    EXPECT_EQ(e.prefs().dir(), e.config().prefs_dir);
}

// With a request in frame N, the load delay of 1 s ends in frame N + 60 and the show delay of 2 s
// in frame N + 180.
TEST(PlatformEngine, AdCallbacksLandInTheFrameTheirDelayEnds) {
    test::TestEngine t(config_with_settings(R"({"ads": {"rewarded_unit_id": "u", "load_seconds": 1, "show_seconds": 2}})"));
    Engine& e = t.engine;
    // Moves the request away from the start, so a delay counted from engine start instead of from
    // the request would end too early.
    t.frames(3);
    // -1 marks a callback that has not run yet. The lambdas write to these locals by reference, so
    // they must outlive the frames that run the callbacks.
    long long loaded_frame = -1, closed_frame = -1, rewarded_frame = -1;
    auto ad = e.ads().create_rewarded(e.ads().rewarded_unit_id());
    const long long requested = e.time().frame_count;
    ad->load([&](RewardedAd& a, const std::string* error) {
        ASSERT_EQ(error, nullptr);
        loaded_frame = e.time().frame_count;
        a.show([&](const Reward&) { rewarded_frame = e.time().frame_count; }, [&] { closed_frame = e.time().frame_count; });
    });
    // One frame short of the delay: nothing may have arrived yet.
    t.frames(59);
    EXPECT_EQ(loaded_frame, -1);
    t.frames(1);
    EXPECT_EQ(loaded_frame, requested + 60);  // one second of 1/60 s frames
    t.frames(120);
    EXPECT_EQ(rewarded_frame, loaded_frame + 120);
    // Reward and close share a frame; which of the two runs first is not checked.
    EXPECT_EQ(closed_frame, rewarded_frame);
}

}  // namespace
}  // namespace hh
