// The progress store written when a level completes, and the rewarded video from its load
// to the next level, in a level built on the shipped level template, run frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh {
namespace {

using test::city_level_3;
using test::Level;
using Values = std::map<std::string, int>;

// Each value except none matches one reward flag on the controller. A level without a reward is
// written as an empty list.
enum Region { none, city, nuclear, docks, jungle, desert };

// Sets the controller's reward fields directly. All five flags are cleared first so that nothing
// the level came with survives, and several may end up true: {jungle, nuclear} sets both, and the
// list's order leaves no trace.
void set_reward(game_script& g, const std::vector<Region>& regions, int currentlevel, int rewardlevel) {
    g.cityreward = g.nuclearreward = g.dockreward = g.junglereward = g.desertreward = false;
    for (Region r : regions) {
        // Accumulates with |= because the loop visits every flag for each region; plain assignment
        // would keep only the last region's flag.
        g.cityreward |= r == city;
        g.nuclearreward |= r == nuclear;
        g.dockreward |= r == docks;
        g.junglereward |= r == jungle;
        g.desertreward |= r == desert;
    }
    g.currentlevel = currentlevel;
    g.rewardlevel = rewardlevel;
}

// --- completing a level -----------------------------------------------------------------

struct ProgressCase {
    const char* name;
    std::vector<Region> reward;
    int currentlevel, rewardlevel;
    Values stored;  // before the level
    // Laid over the store as read after start(), so a key left out must keep its value, and {}
    // means completion changes nothing.
    Values after;   // the whole store after completion
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class Progress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, CompletionUnlocksTheRewardOnce) {
    const ProgressCase& c = GetParam();
    Level level(city_level_3());
    set_reward(level.controller(), c.reward, c.currentlevel, c.rewardlevel);
    // Seeded before start(), so the level starts with this progress already stored. The baseline
    // is read after start(), so keys written by starting are not blamed on completion.
    for (const auto& [key, value] : c.stored) level.prefs().set_int(key, value);
    level.start();
    Values expected = level.prefs().all();  // with the level count and whatever else is there
    for (const auto& [key, value] : c.after) expected[key] = value;

    level.controller().createpmissionsuccessfulmenu();
    // Every key but the win's own result (stars and best time, tested with the result).
    Values progress = level.prefs().all();
    // Only the actual values are filtered, so the baseline must hold no stars_ or best_ keys; no
    // case stores one.
    std::erase_if(progress, [](const auto& kv) { return kv.first.starts_with("stars_") || kv.first.starts_with("best_"); });
    EXPECT_EQ(progress, expected);
    // The level's reward is now granted, for the video offer as for a replay.
    EXPECT_EQ(level.controller().middleupdatedbvoid(), !c.reward.empty());
}

// A status only rises: with rewardlevel 4, a stored 3 or a missing key becomes 4, while 7 stays.
// Level 15 rewarding another region also sets that region's lock status to 1 and its level status
// to 1, yet a replay leaves a nuclear status of 6 alone. With both nuclear and jungle flagged,
// only nuclear is written.
INSTANTIATE_TEST_SUITE_P(
    Progress, Progress,
    ::testing::Values(
        ProgressCase{"city_3_first_run", {city}, 3, 4, {}, {{"citylevelstatus", 4}}},
        ProgressCase{"city_3_at_3", {city}, 3, 4, {{"citylevelstatus", 3}}, {{"citylevelstatus", 4}}},
        ProgressCase{"city_3_at_7_writes_nothing", {city}, 3, 4, {{"citylevelstatus", 7}}, {{"citylevelstatus", 7}}},
        ProgressCase{"city_15_opens_nuclear", {nuclear}, 15, 1, {{"citylevelstatus", 15}},
                     {{"nuclearlockstatus", 1}, {"nuclearlevelstatus", 1}}},
        ProgressCase{"city_15_again_writes_nothing", {nuclear}, 15, 1,
                     {{"citylevelstatus", 15}, {"nuclearlockstatus", 1}, {"nuclearlevelstatus", 6}}, {}},
        ProgressCase{"nuclear_15_opens_docks", {docks}, 15, 1, {}, {{"dockslockstatus", 1}, {"dockslevelstatus", 1}}},
        ProgressCase{"jungle_15_opens_desert", {desert}, 15, 1, {}, {{"desertlockstatus", 1}, {"desertlevelstatus", 1}}},
        ProgressCase{"city_level_15_rewarding_the_city_opens_no_lock", {city}, 15, 16, {}, {{"citylevelstatus", 16}}},
        ProgressCase{"first_flag_in_region_order_counts", {jungle, nuclear}, 5, 6, {}, {{"nuclearlevelstatus", 6}}},
        ProgressCase{"no_reward_flag_writes_nothing", {}, 4, 5, {{"citylevelstatus", 2}}, {}}),
    [](const auto& info) { return test::param_name(info.param.name); });

// --- the rewarded ad's load -------------------------------------------------------------

struct LoadCase {
    const char* name;
    AdsMode mode;
    // Device reachability, separate from the ad mode: when false, even AdsMode::fill must end in
    // the network error.
    bool network;
    const char* result_line;  // after "Loading the rewarded ad."
    // Selects both the expected log prefix, E/ or I/, and whether rewardedAd must stay null.
    bool error;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class AdLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(AdLoad, LogsTheRequestAndItsAnswer) {
    const LoadCase& c = GetParam();
    // The log is not tied to a Level, so lines left by earlier tests would break the exact count
    // of two below.
    clear_recent_log_lines();
    Level level(city_level_3({}, c.mode));
    level.engine().device().set_network_reachable(c.network);
    level.start_and_load_ad();

    const auto lines = recent_log_lines();
    // Fatal on mismatch, because the next checks index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "I/hookhaul: Loading the rewarded ad.");
    // rfind with position 0 can match only at the start, so this is a prefix test; whatever
    // follows, such as the body of the response, is left open.
    EXPECT_EQ(lines[1].rfind(std::string(c.error ? "E/" : "I/") + "hookhaul: " + c.result_line, 0), 0u) << lines[1];
    EXPECT_EQ(level.controller().rewardedAd != nullptr, !c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, AdLoad,
    ::testing::Values(
        LoadCase{"fill", AdsMode::fill, true, "Rewarded ad loaded with response : {", false},
        LoadCase{"no_fill", AdsMode::no_fill, true, "Rewarded ad failed to load an ad with error : No fill", true},
        LoadCase{"no_network", AdsMode::no_network, true,
                 "Rewarded ad failed to load an ad with error : Network error", true},
        LoadCase{"device_offline", AdsMode::fill, false,
                 "Rewarded ad failed to load an ad with error : Network error", true}),
    [](const auto& info) { return test::param_name(info.param.name); });

// --- watching the video -----------------------------------------------------------------

// Game over with the video offered; the player taps "video".
void fail_and_press_video(Level& level) {
    // The ad is loaded before the failure because the menu offers the button only for an ad that
    // can show. The ASSERT macros below return on failure, which is why this helper must return
    // void.
    level.start_and_load_ad();
    // Stands in for a crash; the single frame after it lets the controller react and open the
    // menu.
    level.controller().explosionoccured = true;
    level.frames(1);
    ASSERT_TRUE(level.shown("Canvas/Gameover Menu/video"));
    level.tap("Canvas/Gameover Menu/video");
    ASSERT_FALSE(level.controller().rewardedAd->can_show());  // showing
}

TEST(RewardedVideo, WatchedToTheEndUnlocksAndLoadsTheNextLevel) {
    // A failed level 15: the video opens the next region as completing it would.
    Level level(city_level_3());
    set_reward(level.controller(), {nuclear}, 15, 1);
    fail_and_press_video(level);
    // Pressing the button grants nothing yet; the unlock must wait for the end of the video.
    EXPECT_EQ(level.prefs().get_int("nuclearlevelstatus"), 0);

    // Steps one frame at a time to stop on the frame where the menu closes, since the checks below
    // describe the moment before the next scene loads. The cap of 600 frames keeps a menu that
    // never closes from hanging the test.
    for (int i = 0; i < 600 && level.shown("Canvas/Gameover Menu"); ++i) level.frames(1);
    ASSERT_FALSE(level.shown("Canvas/Gameover Menu"));
    EXPECT_TRUE(level.shown("Canvas/Control button"));
    EXPECT_FALSE(level.controller().pausestate);
    EXPECT_EQ(level.engine().time().time_scale, 1.0f);
    EXPECT_EQ(level.prefs().get_int("nuclearlockstatus"), 1);
    EXPECT_EQ(level.prefs().get_int("nuclearlevelstatus"), 1);
    EXPECT_EQ(level.scene().name(), "Menus_Level");

    // The load follows the closing menu by a short delay, so the old scene is still current above
    // and the new one here.
    level.seconds(0.2f);
    EXPECT_EQ(level.scene().name(), "Menus_Next");
}

TEST(RewardedVideo, ClosedEarlyGrantsNothingAndOffersNoSecondShow) {
    Level level(city_level_3({}, AdsMode::closed_early));
    fail_and_press_video(level);
    // Taken after the button press, so writes made while starting or failing the level do not
    // count.
    const auto prefs_before = level.prefs().all();
    // Half a second longer than a full show, so a reward granted at the video's normal end would
    // be noticed too.
    level.seconds(level.engine().ads().show_seconds() + 0.5f);

    EXPECT_FALSE(level.controller().videoshown);
    EXPECT_TRUE(level.shown("Canvas/Gameover Menu"));
    EXPECT_TRUE(level.controller().pausestate);
    EXPECT_EQ(level.prefs().all(), prefs_before);
    EXPECT_FALSE(level.shown("Canvas/Gameover Menu/video")) << "no button for an ad that cannot show";

    // Called directly because the button is hidden: the controller itself must refuse a used ad.
    // Nothing may be pending right after the call, and another full show's wait must leave the
    // scene and menu as they were.
    level.controller().playvideo();  // the ad was shown once
    EXPECT_EQ(level.engine().ads().pending(), 0u);
    level.seconds(level.engine().ads().show_seconds() + 0.5f);
    EXPECT_EQ(level.scene().name(), "Menus_Level");
    EXPECT_TRUE(level.shown("Canvas/Gameover Menu"));
}

TEST(RewardedVideo, AVideoForALevelWithoutRewardOnlyLoadsTheNextLevel) {
    Level level(city_level_3());
    // With no flag set, rewardlevel 8 has no region to go to, so the store must stay the same
    // while the next level still loads.
    set_reward(level.controller(), {}, 7, 8);
    fail_and_press_video(level);
    const auto prefs_before = level.prefs().all();
    level.seconds(level.engine().ads().show_seconds() + 0.5f);
    EXPECT_EQ(level.scene().name(), "Menus_Next");
    EXPECT_EQ(level.engine().prefs().all(), prefs_before);
}

}  // namespace
}  // namespace hh
