// The pause and mission-successful menus, the back key, the sound switches and the ways out
// of a level, in a small level scene run frame by frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/log.h"
#include "missions/menus_level.h"
#include "missions/progressbar.h"
#include "support/param_name.h"

namespace hh {
namespace {

using test::LevelOptions;
using test::MenusLevel;

bool frozen(MenusLevel& level) { return level.engine().time().time_scale == 0; }

// --- pause and resume -----------------------------------------------------------------

TEST(PauseMenu, BackKeyPausesAndResumesWithAClick) {
    MenusLevel level(LevelOptions{.usegametimer = true, .gametime = 50});
    level.start();

    level.press_back_key();
    EXPECT_TRUE(level.click_source().is_playing());
    EXPECT_TRUE(level.shown("Canvas/Pause Menu"));
    EXPECT_FALSE(level.shown("Canvas/Control button"));
    EXPECT_TRUE(level.gs->pausestate);
    EXPECT_TRUE(frozen(level));
    const float clock = level.gs->gametime;
    level.seconds(0.5f);
    EXPECT_EQ(level.gs->gametime, clock);

    level.seconds(0.5f);  // the click is over
    level.gs->back();     // the on-screen back button does the same
    EXPECT_TRUE(level.click_source().is_playing());
    EXPECT_FALSE(level.shown("Canvas/Pause Menu"));
    EXPECT_TRUE(level.shown("Canvas/Control button"));
    EXPECT_FALSE(level.gs->pausestate);
    EXPECT_FALSE(frozen(level));
    level.seconds(0.5f);
    EXPECT_LT(level.gs->gametime, clock);
}

TEST(PauseMenu, ResumingWithAMessageInTheMissionBoxBringsBackTheBoxNotThePanel) {
    MenusLevel level;
    level.start();
    level.open_mission_box("Now lift the container.");
    level.frames(2);
    level.gs->createpausemenu();
    level.frames(2);
    EXPECT_FALSE(level.shown("Canvas/Mission Box"));  // hidden under the pause menu

    level.gs->destroypausemenu();
    level.frames(2);
    EXPECT_TRUE(level.shown("Canvas/Mission Box"));
    EXPECT_FALSE(level.shown("Canvas/Control button"));
    EXPECT_FALSE(level.gs->pausestate);

    level.writer().removemissionbox();
    level.frames(1);
    EXPECT_TRUE(level.shown("Canvas/Control button"));
    EXPECT_FALSE(level.shown("Canvas/Mission Box"));
}

TEST(PauseMenu, ApplicationPauseOpensItOnceAndResumeIsThePlayers) {
    MenusLevel level;
    level.start();
    level.engine().notify_application_pause(true);
    EXPECT_TRUE(level.shown("Canvas/Pause Menu"));
    level.engine().notify_application_pause(false);
    level.frames(2);
    EXPECT_TRUE(level.shown("Canvas/Pause Menu"));
    EXPECT_TRUE(frozen(level));
}

// On the game-over and mission-successful menus the back key clicks and nothing else.
TEST(PauseMenu, BackKeyOnAnEndMenuOnlyClicks) {
    struct Case {
        const char* menu;
        void (game_script::*open)();
    };
    for (const Case c : {Case{"Canvas/Gameover Menu", &game_script::creategameovermenu},
                         Case{"Canvas/Mission Successful Menu", &game_script::createpmissionsuccessfulmenu}}) {
        SCOPED_TRACE(c.menu);
        MenusLevel level;
        level.start();
        (level.gs->*c.open)();
        level.frames(1);
        level.seconds(0.5f);
        level.press_back_key();
        EXPECT_TRUE(level.click_source().is_playing());
        EXPECT_TRUE(level.shown(c.menu));
        EXPECT_FALSE(level.shown("Canvas/Pause Menu"));
        EXPECT_FALSE(level.shown("Canvas/Control button"));
        EXPECT_TRUE(level.gs->pausestate);
        EXPECT_TRUE(frozen(level));
    }
}

TEST(PauseMenu, BackDoesNothingOnceTheLoadingOverlayIsUp) {
    MenusLevel level;
    level.start();
    level.gs->createloadingscene();
    level.frames(1);

    Object* overlay = level.scene().find_path("Canvas/loading(Clone)");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(level.gs->loading, overlay);
    EXPECT_EQ(overlay->find("obj")->transform().local_scale().x, 0.75f);
    EXPECT_NE(overlay->find("obj/white/green")->get<progressbar>(), nullptr);

    level.press_back_key();
    level.gs->back();
    level.frames(1);
    EXPECT_FALSE(level.click_source().is_playing());
    EXPECT_FALSE(level.shown("Canvas/Pause Menu"));
    EXPECT_FALSE(level.gs->pausestate);
}

// --- mission successful ---------------------------------------------------------------

TEST(MissionSuccessful, OpensFrozenWithLikeHiddenAndUnlocksAtOnce) {
    MenusLevel level;
    level.start();
    level.at("Canvas/Mission Successful Menu/like").set_active(true);
    level.gs->createpmissionsuccessfulmenu();
    EXPECT_TRUE(level.shown("Canvas/Mission Successful Menu"));
    EXPECT_FALSE(level.shown("Canvas/Mission Successful Menu/like"));
    EXPECT_FALSE(level.shown("Canvas/Control button"));
    EXPECT_TRUE(level.gs->masterstop);
    EXPECT_TRUE(frozen(level));
    EXPECT_EQ(level.prefs().get_int("citylevelstatus"), 4);

    // Closed, the level runs on and a later game over still opens its menu.
    level.gs->destroymissionsuccessfulmenu();
    EXPECT_FALSE(frozen(level));
    EXPECT_TRUE(level.shown("Canvas/Control button"));
    level.gs->explosionoccured = true;
    level.frames(1);
    EXPECT_TRUE(level.shown("Canvas/Gameover Menu"));
    EXPECT_TRUE(level.gs->masterstop);
}

TEST(MissionSuccessful, CompletionAfterGameOverDoesNothing) {
    MenusLevel level;
    level.start();
    level.gs->explosionoccured = true;
    level.frames(1);
    const auto prefs_before = level.prefs().all();
    level.gs->createpmissionsuccessfulmenu();
    level.frames(1);
    EXPECT_FALSE(level.shown("Canvas/Mission Successful Menu"));
    EXPECT_FALSE(level.gs->masterstop);
    EXPECT_EQ(level.prefs().all(), prefs_before);
    EXPECT_TRUE(level.shown("Canvas/Gameover Menu"));
}

TEST(MissionSuccessful, CancelsAPendingLevelChange) {
    MenusLevel level;
    level.start();
    level.gs->loadlevelnextbutton();
    level.frames(2);
    level.gs->createpmissionsuccessfulmenu();
    level.gs->destroymissionsuccessfulmenu();  // time runs, so a pending wait would end
    level.seconds(1.0f);
    EXPECT_EQ(level.scene().name(), "Menus_Level");
}

// --- switches -------------------------------------------------------------------------

struct ToggleCase {
    const char* name;
    int stored;
    int after;
    bool cross_before;
    bool cross_after;  // the switch's cross, shown while off
};
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class Toggles : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(Toggles, MusicAndSoundSwitchesFlipOnlyZeroAndOne) {
    const ToggleCase& c = GetParam();
    struct Switch {
        const char* key;
        const char* cross;
        void (game_script::*toggle)();
    };
    for (const Switch sw : {Switch{"musicstatus", "Canvas/Pause Menu/music/cancel", &game_script::togglemusic},
                            Switch{"soundstatus", "Canvas/Pause Menu/sound/cancel", &game_script::togglesound}}) {
        SCOPED_TRACE(sw.key);
        MenusLevel level;
        level.start();
        level.prefs().set_int(sw.key, c.stored);
        level.at(sw.cross).set_active(c.cross_before);
        level.gs->createpausemenu();
        level.frames(1);
        (level.gs->*sw.toggle)();
        EXPECT_TRUE(level.click_source().is_playing());
        level.frames(1);
        EXPECT_EQ(level.prefs().get_int(sw.key), c.after);
        EXPECT_EQ(level.shown(sw.cross), c.cross_after);
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, Toggles,
                         ::testing::Values(ToggleCase{"on_to_off", 0, 1, false, true},
                                           ToggleCase{"off_to_on", 1, 0, true, false},
                                           ToggleCase{"two_left_alone", 2, 2, true, true},
                                           ToggleCase{"minus_one_left_alone", -1, -1, false, false}),
                         [](const auto& info) { return test::param_name(info.param.name); });

TEST(Menus, ClickIsMutedByTheSoundSwitch) {
    MenusLevel level;
    level.start();
    level.prefs().set_int("soundstatus", 1);
    level.frames(1);
    EXPECT_TRUE(level.click_source().mute());
    level.gs->togglesound();
    level.frames(1);
    EXPECT_FALSE(level.click_source().mute());
}

// --- ways out ---------------------------------------------------------------------------

TEST(LevelTransitions, LoadLevelClicksAndChangesAtTheEndOfTheFrame) {
    clear_recent_log_lines();
    MenusLevel level;
    level.start();
    level.gs->createpausemenu();
    level.frames(1);
    level.gs->loadlevel("Menus_Region");
    EXPECT_TRUE(level.click_source().is_playing());
    level.frames(1);
    EXPECT_EQ(level.scene().name(), "Menus_Region");

    // The ad requested by the level that was left answers into nothing.
    level.seconds(test::kAdLoadSeconds + 0.5f);
    for (const std::string& line : recent_log_lines()) EXPECT_EQ(line.find("Rewarded ad loaded"), std::string::npos);
}

TEST(LevelTransitions, NextLevelWaitsForTheClickThenATenthInScaledTime) {
    MenusLevel level;
    level.start();
    level.gs->createpmissionsuccessfulmenu();
    level.gs->loadlevelnextbutton();
    EXPECT_TRUE(level.click_source().is_playing());
    // From a frozen menu the waits stand still until time runs again.
    level.seconds(1.0f);
    ASSERT_EQ(level.scene().name(), "Menus_Level");
    level.gs->destroymissionsuccessfulmenu();
    level.seconds(test::kClickSeconds);
    EXPECT_EQ(level.scene().name(), "Menus_Level");
    level.seconds(0.1f + 0.1f);
    EXPECT_EQ(level.scene().name(), "Menus_Next");
}

TEST(LevelTransitions, RestartReloadsThisSceneAndKeepsTheLevelCount) {
    MenusLevel level;
    level.prefs().set_int("gamecount", 7);
    level.start();
    ASSERT_EQ(level.prefs().get_int("gamecount"), 8);  // this level's start

    level.gs->createpausemenu();
    level.gs->destroypausemenu();
    level.gs->restartlevel();
    EXPECT_EQ(level.prefs().get_int("gamecount"), 7);
    level.frames(3);
    EXPECT_EQ(level.scene().find("Level marker"), nullptr);  // the click plays out first
    level.seconds(test::kClickSeconds + 0.1f);
    ASSERT_NE(level.scene().find("Level marker"), nullptr);
    EXPECT_EQ(level.scene().name(), "Menus_Level");
    EXPECT_EQ(level.prefs().get_int("gamecount"), 8);  // the reloaded level counted itself
}

// --- the loading bar --------------------------------------------------------------------

TEST(LoadingBar, GrowsFromHalfToFullWidthOnceStartedAndStops) {
    test::TestEngine t;
    Object& bar = t.scene().create("green");
    auto& p = bar.add<progressbar>();
    t.frames(30);
    EXPECT_EQ(bar.transform().local_scale().x, 1.0f);  // untouched until started

    p.start = true;
    float last = 1;
    int updates = 0;
    for (int i = 0; i < 600; ++i) {
        t.frames(1);
        const float x = bar.transform().local_scale().x;
        if (x != last) ++updates, last = x;
        if (updates > 0 && x >= 1.0f) break;
    }
    EXPECT_EQ(updates, 27);
    EXPECT_FLOAT_EQ(bar.transform().local_scale().x, 1.0f);
    t.frames(120);
    EXPECT_FLOAT_EQ(bar.transform().local_scale().x, 1.0f);
    EXPECT_EQ(bar.transform().local_scale().y, 1.0f);
}

}  // namespace
}  // namespace hh
