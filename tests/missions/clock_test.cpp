// The mission clock, the game-over menu with its video offer, and the clock display, in a
// level built on the shipped level template, run frame by frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh {
namespace {

using test::city_level_3;
using test::Level;

// --- the clock step -------------------------------------------------------------------

struct ClockCase {
    const char* name;
    bool usegametimer;
    bool box_open;
    bool paused;
    bool runs;
};
// GoogleTest finds this overload through the argument's namespace, so a failing case is reported
// by its name instead of as raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ClockStep : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockStep, CountsDownOnlyWhileInControl) {
    const ClockCase& c = GetParam();
    Level level(city_level_3({{"usegametimer", c.usegametimer}, {"gametime", 50}}));
    level.start();
    if (c.box_open) level.open_mission_box("Douse the fire.");
    if (c.paused) level.controller().createpausemenu();
    // One frame passes before the reading, so an opened box or pause menu is already in place for
    // the whole measured second.
    level.frames(1);
    const float before = level.controller().gametime;
    level.seconds(1.0f);
    const float dropped = before - level.controller().gametime;
    // A running clock may lose between 0.89 and 1.11 in the second. For the stopped cases the
    // tolerance is zero, so the clock must not move at all.
    EXPECT_NEAR(dropped, c.runs ? 1.0f : 0.0f, c.runs ? 0.11f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Clock, ClockStep,
                         ::testing::Values(ClockCase{"running", true, false, false, true},
                                           ClockCase{"mission_box_open", true, true, false, false},
                                           ClockCase{"paused", true, false, true, false},
                                           ClockCase{"no_clock", false, false, false, false}),
                         [](const auto& info) { return test::param_name(info.param.name); });

TEST(Clock, RunningOutEndsTheLevelJustBelowZeroAndFreezesIt) {
    // The clock starts with less time than the second that follows. It runs out partway, and the
    // rest of that second would take it to about -0.55 if the level did not freeze, which the
    // lower bound of -0.15 rules out.
    Level level(city_level_3({{"usegametimer", true}, {"gametime", 0.45f}}));
    level.start();
    level.seconds(1.0f);
    EXPECT_LE(level.controller().gametime, 0.0f);
    EXPECT_GT(level.controller().gametime, -0.15f);
    EXPECT_TRUE(level.shown("Canvas/Gameover Menu"));
    EXPECT_FALSE(level.shown("Canvas/Control button"));
    EXPECT_TRUE(level.controller().pausestate);
    EXPECT_EQ(level.engine().time().time_scale, 0.0f);

    const float frozen = level.controller().gametime;
    level.seconds(1.0f);
    // Compared without tolerance: another second of frames must leave the clock untouched while
    // the time scale is zero.
    EXPECT_EQ(level.controller().gametime, frozen);
}

// --- game over opens once -------------------------------------------------------------

struct GameOverCase {
    const char* name;
    float gametime;
    bool explosion;
};
void PrintTo(const GameOverCase& c, std::ostream* os) { *os << c.name; }

class GameOver : public ::testing::TestWithParam<GameOverCase> {};

TEST_P(GameOver, OpensInTheFirstFrameAndOnlyOnce) {
    const GameOverCase& c = GetParam();
    Level level(city_level_3({{"gametime", c.gametime}}));
    // Set before any frame has run, so the very first frame already finds the cause and the
    // opening steps of start() are left out on purpose.
    level.controller().explosionoccured = c.explosion;
    level.frames(1);
    EXPECT_TRUE(level.shown("Canvas/Gameover Menu"));
    EXPECT_FALSE(level.shown("Canvas/Control button"));
    EXPECT_TRUE(level.controller().pausestate);
    EXPECT_EQ(level.engine().time().time_scale, 0.0f);
    // It says why: an explosion whatever the clock shows, else the clock.
    EXPECT_EQ(level.shown("Canvas/Gameover Menu/reason/explosion"), c.explosion);
    // The two reasons exclude each other. With the clock at -0.05 and an explosion, both causes
    // hold, yet only the explosion is shown.
    EXPECT_EQ(level.shown("Canvas/Gameover Menu/reason/time"), !c.explosion);

    // The request repeats every frame while its cause holds; the menu, once closed, stays closed.
    level.controller().destroygameovermenu();
    // Neither the explosion flag nor the clock is reset here, so the cause still holds during
    // these frames and a menu that could open twice would come back.
    level.frames(3);
    EXPECT_FALSE(level.shown("Canvas/Gameover Menu"));
    EXPECT_FALSE(level.controller().pausestate);
    EXPECT_EQ(level.engine().time().time_scale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Clock, GameOver,
                         ::testing::Values(GameOverCase{"clock_at_zero_without_clock", 0, false},
                                           GameOverCase{"explosion", 100, true},
                                           GameOverCase{"explosion_and_clock_out", -0.05f, true}),
                         [](const auto& info) { return test::param_name(info.param.name); });

// --- the video offer ------------------------------------------------------------------

struct VideoCase {
    const char* name;
    AdsMode ads;
    const char* scene;
    int citylevelstatus;  // this level unlocks city level 4
    bool wait_for_ad;
    bool any_reward;
    bool offered;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class VideoOffer : public ::testing::TestWithParam<VideoCase> {};

TEST_P(VideoOffer, ShownOnlyForALoadedAdAndALockedNextLevel) {
    const VideoCase& c = GetParam();
    test::LevelOptions o = city_level_3({{"cityreward", c.any_reward}}, c.ads);
    o.scene = c.scene;
    Level level(o);
    // The progress has to be stored before the menu opens below, because the offer depends on it:
    // 3 leaves city level 4 locked, 4 means it is already unlocked.
    level.prefs().set_int("citylevelstatus", c.citylevelstatus);
    // Plain start() does not wait for the rewarded ad, which gives the "still_loading" case its
    // state.
    if (c.wait_for_ad) level.start_and_load_ad();
    else level.start();
    // An explosion brings up the menu in the next frame without the clock having to run out.
    level.controller().explosionoccured = true;
    level.frames(1);
    // Stops the test here if the menu is closed, as the state of "video" beneath it would then say
    // nothing about the offer.
    ASSERT_TRUE(level.shown("Canvas/Gameover Menu"));
    EXPECT_EQ(level.shown("Canvas/Gameover Menu/video"), c.offered);
}

// Each refusal changes one thing from "loaded". The last case turns the reward off as well: with
// no reward to unlock, even a stored status of 9 does not hold back the offer.
INSTANTIATE_TEST_SUITE_P(
    Clock, VideoOffer,
    ::testing::Values(VideoCase{"loaded", AdsMode::fill, "Menus_Level", 3, true, true, true},
                      VideoCase{"no_fill", AdsMode::no_fill, "Menus_Level", 3, true, true, false},
                      VideoCase{"no_network", AdsMode::no_network, "Menus_Level", 3, true, true, false},
                      VideoCase{"still_loading", AdsMode::fill, "Menus_Level", 3, false, true, false},
                      VideoCase{"next_level_unlocked", AdsMode::fill, "Menus_Level", 4, true, true, false},
                      VideoCase{"last_level_of_the_game", AdsMode::fill, "Desert_Level_15", 3, true, true, false},
                      VideoCase{"level_without_reward", AdsMode::fill, "Menus_Level", 9, true, false, true}),
    [](const auto& info) { return test::param_name(info.param.name); });

// --- the clock display ----------------------------------------------------------------

constexpr Color kGreen{0, 1, 0, 1};
// Kept as quotients of 255 because the tests compare colours with ==, where a rounded decimal
// could differ.
constexpr Color kAmber{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr Color kRed{1, 0, 0, 1};

// Two vehicles, so that the switch button, and the clock display on it, show.
test::LevelOptions with_switch(test::LevelOptions o) {
    o.vehicles = {"Car", "Tipper"};
    return o;
}

// A level with the display, whose clock is then held so the test sets the time left.
struct Display {
    // The level has to start with its clock on, otherwise the display stays hidden. The mission
    // time given here remains the base of the colour bands, whatever show() sets later.
    explicit Display(float mission_seconds = 60)
        : level(with_switch(city_level_3({{"usegametimer", true}, {"gametime", mission_seconds}}))) {
        level.start();
        level.controller().usegametimer = false;
    }
    Text& text() { return *level.at("Canvas/Control button/Switch/Timer/time").get<Text>(); }
    AudioSource& warning() { return *level.at("Canvas/Control button/Switch/Timer").get<AudioSource>(); }
    // Time left, then enough frames for a display update.
    void show(float seconds_left) {
        level.controller().gametime = seconds_left;
        // 0.15 s is longer than the 0.1 s between display updates, so at least one update sees the
        // new time.
        level.seconds(0.15f);
    }
    Level level;
};

TEST(ClockDisplay, HiddenInALevelWithoutTheClock) {
    Level level(with_switch(city_level_3({{"usegametimer", false}})));
    level.start();
    EXPECT_FALSE(level.shown("Canvas/Control button/Switch/Timer"));
}

TEST(ClockDisplay, ShowsWholeMinutesAndSecondsOfTheTimeLeft) {
    struct Case {
        float left;
        const char* minutes_seconds;
    };
    // Fractions are cut off, not rounded: 5.99 shows 5 seconds and 3599.9 shows 59:59. Minutes do
    // not roll over into hours, so 6000 s gives 100 minutes.
    const Case cases[] = {{65.3f, "01:05:"}, {5.99f, "00:05:"}, {0.5f, "00:00:"}, {3599.9f, "59:59:"},
                          {6000, "100:00:"}};
    Display d(7000);
    for (const Case& c : cases) {
        d.show(c.left);
        const std::string shown = d.text().text;
        SCOPED_TRACE(shown);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(shown.rfind(c.minutes_seconds, 0), 0u) << c.left;
        // The third field takes two characters whatever its value: "01:05:" has six, so the whole
        // text has eight, and "100:00:" leads to nine.
        EXPECT_EQ(shown.size(), std::string(c.minutes_seconds).size() + 2);
        EXPECT_EQ(d.text().alignment, "middle_left");
    }
}

TEST(ClockDisplay, ThirdFieldCyclesWhileTheMissionBoxHoldsTheClock) {
    Display d;
    d.show(42.5f);
    // The clock is switched back on, so that it is the open mission box alone that holds it at
    // 42.5.
    d.level.controller().usegametimer = true;
    d.level.open_mission_box("Wait for the crane.");
    std::vector<int> fields;
    for (int i = 0; i < 150; ++i) {
        d.level.frames(1);
        const std::string& shown = d.text().text;
        ASSERT_EQ(shown.substr(0, 6), "00:42:");
        const int field = std::stoi(shown.substr(6));
        // The field stands still for several frames between updates, so only changes are recorded.
        if (fields.empty() || fields.back() != field) fields.push_back(field);
    }
    EXPECT_EQ(d.level.controller().gametime, 42.5f);
    ASSERT_GE(fields.size(), 20u);
    // The field falls by ten and wraps from 0 to 90, for example 20, 10, 0, 90, 80.
    for (size_t i = 1; i < fields.size(); ++i)
        EXPECT_EQ(fields[i], fields[i - 1] == 0 ? 90 : fields[i - 1] - 10) << "after " << fields[i - 1];
}

TEST(ClockDisplay, ColourBandsOfASixtySecondClock) {
    // In order: exactly at half and at a fifth the colour stays what it was.
    struct Step {
        float left;
        Color colour;
    };
    // The order matters because the boundary values keep the previous colour. 30 is green after
    // 30.01, amber after 29.99 and red after 12; only 31, above half, turns red back to green.
    const Step steps[] = {
        {45, kGreen},    {30.01f, kGreen}, {30, kGreen},    {29.99f, kAmber}, {30, kAmber},
        {12.01f, kAmber}, {12, kAmber},    {11.99f, kRed},  {12, kRed},       {30, kRed},
        {31, kGreen},
    };
    Display d(60);
    for (const Step& s : steps) {
        // Read before show() changes the colour. Once the display has been red, the clip may be
        // playing or between two plays, so the sound is checked only for steps that start from
        // another colour.
        const bool red_before = d.text().color == kRed;
        d.show(s.left);
        EXPECT_EQ(d.text().color, s.colour) << s.left;
        // The warning sounds from the first red update on, never before.
        if (!red_before) {
            EXPECT_EQ(d.warning().is_playing(), s.colour == kRed) << s.left;
        }
    }
}

TEST(ClockDisplay, WarningRestartsWhileRedAndFollowsTheSoundSwitch) {
    struct Case {
        int soundstatus;
        bool muted;
    };
    // Only status 0 leaves the warning audible. With 1 or 2 it still plays, but muted, so playing
    // and muting are checked separately.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        Display d(60);
        d.level.prefs().set_int("soundstatus", c.soundstatus);
        d.show(5);
        EXPECT_TRUE(d.warning().is_playing());
        EXPECT_EQ(d.warning().mute(), c.muted) << c.soundstatus;
        // The clip ends; the next update (one every 0.1 s) finds it idle and plays it again.
        d.level.seconds(d.warning().clip_length() + 0.1f);
        EXPECT_TRUE(d.warning().is_playing());
    }
}

TEST(ClockDisplay, StopsChangingWhenTheTimeIsUsedUp) {
    Display d(60);
    // 20 of 60 seconds lies between a fifth and a half, so the display turns amber.
    d.show(20);
    d.show(0);
    // Game over froze the level; the menu closed (as after a video) lets time run again.
    ASSERT_TRUE(d.level.controller().displaygameoverwindow);
    // Closing the menu sets the time scale back to 1. Without this the text would stay the same
    // merely because the level is frozen.
    d.level.controller().destroygameovermenu();
    const std::string last = d.text().text;
    d.level.seconds(1.0f);
    EXPECT_EQ(d.text().text, last);
    // Zero lies in the red band, so amber left over from 20 seconds shows that no update took
    // place after the time ran out.
    EXPECT_EQ(d.text().color, kAmber);
}

}  // namespace
}  // namespace hh
