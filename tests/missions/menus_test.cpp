// The pause and mission-successful menus, the back key, the sound switches and the ways out
// of a level, in a level built on the shipped level template, run frame by frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/log.h"
#include "support/level_fixture.h"
#include "missions/progressbar.h"
#include "support/param_name.h"

namespace hh {
namespace {

using test::city_level_3;
using test::Level;

// The menus stop the level through the engine's time scale, while pausestate is a separate flag of
// the controller. The tests check both, since one could change without the other.
bool frozen(Level& level) { return level.engine().time().time_scale == 0; }

// --- pause and resume -----------------------------------------------------------------

TEST(PauseMenu, BackKeyPausesAndResumesWithAClick) {
    // The running countdown is what lets the test see the pause work: gametime must stand still
    // over the paused half second and drop again over the resumed one.
    Level level(city_level_3({{"usegametimer", true}, {"gametime", 50}}));
    level.start();

    level.press_back_key();
    EXPECT_TRUE(level.click_source().is_playing());
    EXPECT_TRUE(level.shown("Canvas/Pause Menu"));
    EXPECT_FALSE(level.shown("Canvas/Control button"));
    EXPECT_TRUE(level.controller().pausestate);
    EXPECT_TRUE(frozen(level));
    const float clock = level.controller().gametime;
    // seconds() goes on stepping frames while the time scale is 0, so half a second of frames
    // really passes here and an unchanged clock means something.
    level.seconds(0.5f);
    EXPECT_EQ(level.controller().gametime, clock);

    level.seconds(0.5f);  // the click is over
    level.controller().back();     // the on-screen back button does the same
    // The half second before back() outlasts the first click, so a playing source here is a second
    // click and not the tail of the first.
    EXPECT_TRUE(level.click_source().is_playing());
    EXPECT_FALSE(level.shown("Canvas/Pause Menu"));
    EXPECT_TRUE(level.shown("Canvas/Control button"));
    EXPECT_FALSE(level.controller().pausestate);
    EXPECT_FALSE(frozen(level));
    level.seconds(0.5f);
    // gametime counts down, so a running clock reads lower than the value saved during the pause.
    EXPECT_LT(level.controller().gametime, clock);
}

TEST(PauseMenu, ResumingWithAMessageInTheMissionBoxBringsBackTheBoxNotThePanel) {
    Level level(city_level_3());
    level.start();
    level.open_mission_box("Now lift the container.");
    level.frames(2);
    // The menu is opened by its own method and not by the back key, so this test depends on what
    // opening and closing do and not on how the key chooses between them.
    level.controller().createpausemenu();
    level.frames(2);
    EXPECT_FALSE(level.shown("Canvas/Mission Box"));  // hidden under the pause menu

    // Resuming has two outcomes. With no message open the control panel returns, as in the test
    // above; with one open the box returns and the panel stays hidden, because the box and the
    // panel are not shown together.
    level.controller().destroypausemenu();
    level.frames(2);
    EXPECT_TRUE(level.shown("Canvas/Mission Box"));
    EXPECT_FALSE(level.shown("Canvas/Control button"));
    EXPECT_FALSE(level.controller().pausestate);

    // Closing the box is the step that hands the screen back to the control panel. If resuming had
    // already shown the panel, both would have been visible until now.
    level.writer().removemissionbox();
    level.frames(1);
    EXPECT_TRUE(level.shown("Canvas/Control button"));
    EXPECT_FALSE(level.shown("Canvas/Mission Box"));
}

TEST(PauseMenu, ApplicationPauseOpensItOnceAndResumeIsThePlayers) {
    Level level(city_level_3());
    level.start();
    level.engine().notify_application_pause(true);
    EXPECT_TRUE(level.shown("Canvas/Pause Menu"));
    // Coming back to the application must not resume the level. The menu and the frozen time stay,
    // so that play does not run on before the player is ready.
    level.engine().notify_application_pause(false);
    level.frames(2);
    EXPECT_TRUE(level.shown("Canvas/Pause Menu"));
    EXPECT_TRUE(frozen(level));
}

// On the game-over and mission-successful menus the back key clicks and nothing else.
TEST(PauseMenu, BackKeyOnAnEndMenuOnlyClicks) {
    // Both end menus must treat the back key alike, so one body runs for each. The member pointer
    // names the controller method that opens the menu in question.
    struct Case {
        const char* menu;
        void (game_script::*open)();
    };
    for (const Case c : {Case{"Canvas/Gameover Menu", &game_script::creategameovermenu},
                         Case{"Canvas/Mission Successful Menu", &game_script::createpmissionsuccessfulmenu}}) {
        SCOPED_TRACE(c.menu);
        Level level(city_level_3());
        level.start();
        (level.controller().*c.open)();
        level.frames(1);
        // A click lasts less than half a second, so a sound started by opening the menu would be
        // over by now, and the one checked below belongs to the key.
        level.seconds(0.5f);
        level.press_back_key();
        EXPECT_TRUE(level.click_source().is_playing());
        EXPECT_TRUE(level.shown(c.menu));
        // The back key usually toggles the pause menu. Here it must neither open that menu over
        // the end menu nor count as a resume, which would show the panel, clear pausestate and let
        // time run.
        EXPECT_FALSE(level.shown("Canvas/Pause Menu"));
        EXPECT_FALSE(level.shown("Canvas/Control button"));
        EXPECT_TRUE(level.controller().pausestate);
        EXPECT_TRUE(frozen(level));
    }
}

TEST(PauseMenu, BackDoesNothingOnceTheLoadingOverlayIsUp) {
    Level level(city_level_3());
    level.start();
    // From here on a scene change is on display. Pausing now would freeze time under the overlay,
    // so the key and the on-screen button must both be ignored.
    level.controller().createloadingscene();
    level.frames(1);

    Object* overlay = level.scene().find_path("Canvas/loading(Clone)");
    ASSERT_NE(overlay, nullptr);
    // The controller keeps a pointer to the very object placed under the Canvas, not to a second
    // copy.
    EXPECT_EQ(level.controller().loading, overlay);
    EXPECT_EQ(overlay->find("obj")->transform().local_scale().x, 0.75f);
    // The bar deep inside the overlay must carry the progressbar script, whose movement the
    // LoadingBar test at the end covers.
    EXPECT_NE(overlay->find("obj/white/green")->get<progressbar>(), nullptr);

    level.press_back_key();
    // The key and the button are both tried before a frame runs. Had the two presses merely
    // cancelled out as pause and resume, the click source would still be playing.
    level.controller().back();
    level.frames(1);
    EXPECT_FALSE(level.click_source().is_playing());
    EXPECT_FALSE(level.shown("Canvas/Pause Menu"));
    EXPECT_FALSE(level.controller().pausestate);
}

// --- mission successful ---------------------------------------------------------------

TEST(MissionSuccessful, OpensFrozenWithLikeHiddenAndUnlocksAtOnce) {
    Level level(city_level_3());
    level.start();
    // The like object is switched on by hand first. Otherwise finding it hidden could be down to
    // the template's own state and not to the opening of the menu.
    level.at("Canvas/Mission Successful Menu/like").set_active(true);
    level.controller().createpmissionsuccessfulmenu();
    EXPECT_TRUE(level.shown("Canvas/Mission Successful Menu"));
    EXPECT_FALSE(level.shown("Canvas/Mission Successful Menu/like"));
    EXPECT_FALSE(level.shown("Canvas/Control button"));
    // masterstop marks the mission as completed. It stays set after the menu closes, as the last
    // check of this test shows.
    EXPECT_TRUE(level.controller().masterstop);
    EXPECT_TRUE(frozen(level));
    // The unlock is stored by the opening itself. A player who quits from this menu without
    // pressing a button keeps it.
    EXPECT_EQ(level.prefs().get_int("citylevelstatus"), 4);

    // Closed, the level runs on and a later game over still opens its menu.
    level.controller().destroymissionsuccessfulmenu();
    EXPECT_FALSE(frozen(level));
    EXPECT_TRUE(level.shown("Canvas/Control button"));
    // The flag is set directly in place of a real explosion; the controller picks it up on its
    // next frame. Game over must not be blocked by the masterstop left over from the completion.
    level.controller().explosionoccured = true;
    level.frames(1);
    EXPECT_TRUE(level.shown("Canvas/Gameover Menu"));
    EXPECT_TRUE(level.controller().masterstop);
}

TEST(MissionSuccessful, CompletionAfterGameOverDoesNothing) {
    Level level(city_level_3());
    level.start();
    level.controller().explosionoccured = true;
    level.frames(1);
    // All stored preferences are copied, not just the unlock, so anything the refused completion
    // might write would show up in the comparison below.
    const auto prefs_before = level.prefs().all();
    level.controller().createpmissionsuccessfulmenu();
    level.frames(1);
    EXPECT_FALSE(level.shown("Canvas/Mission Successful Menu"));
    // masterstop still being false shows that the call gave up before it marked the mission as
    // completed, rather than merely failing to show its menu.
    EXPECT_FALSE(level.controller().masterstop);
    EXPECT_EQ(level.prefs().all(), prefs_before);
    EXPECT_TRUE(level.shown("Canvas/Gameover Menu"));
}

TEST(MissionSuccessful, CancelsAPendingLevelChange) {
    Level level(city_level_3());
    level.start();
    // The button starts a wait before the level changes, and two frames let that wait get under
    // way. Without them there might be nothing pending to cancel.
    level.controller().loadlevelnextbutton();
    level.frames(2);
    level.controller().createpmissionsuccessfulmenu();
    level.controller().destroymissionsuccessfulmenu();  // time runs, so a pending wait would end
    // One second is longer than the click and the tenth of a second the button waits for, so a
    // change that had survived the menu would have happened by now.
    level.seconds(1.0f);
    EXPECT_EQ(level.scene().name(), "Menus_Level");
}

// --- switches -------------------------------------------------------------------------

struct ToggleCase {
    const char* name;
    // 0 means on and 1 means off. Any other stored value is neither, and the toggle must leave it
    // as it is.
    int stored;
    int after;
    // Set by hand before the toggle. In the rows with an unknown value it differs, so a cross that
    // was recomputed instead of left alone would fail one of them.
    bool cross_before;
    bool cross_after;  // the switch's cross, shown while off
};
// GoogleTest finds this function by argument lookup and uses it to print the parameter. Without it
// a failing case would be reported as raw bytes.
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
        Level level(city_level_3());
        level.start();
        // The value and the cross are both forced here, so each case starts from its own row and
        // not from what the level set up when it started.
        level.prefs().set_int(sw.key, c.stored);
        level.at(sw.cross).set_active(c.cross_before);
        level.controller().createpausemenu();
        level.frames(1);
        (level.controller().*sw.toggle)();
        // The click is expected in every row, including those where the stored value stays: it
        // answers the press, not the change.
        EXPECT_TRUE(level.click_source().is_playing());
        level.frames(1);
        EXPECT_EQ(level.prefs().get_int(sw.key), c.after);
        EXPECT_EQ(level.shown(sw.cross), c.cross_after);
    }
}

// In on_to_off, 0 becomes 1 and the cross appears; off_to_on is the reverse. The values 2 and -1
// stay, with the cross left on in one and off in the other. Each row runs for both switches, each
// time in a fresh level.
INSTANTIATE_TEST_SUITE_P(Menus, Toggles,
                         ::testing::Values(ToggleCase{"on_to_off", 0, 1, false, true},
                                           ToggleCase{"off_to_on", 1, 0, true, false},
                                           ToggleCase{"two_left_alone", 2, 2, true, true},
                                           ToggleCase{"minus_one_left_alone", -1, -1, false, false}),
                         [](const auto& info) { return test::param_name(info.param.name); });

TEST(Menus, ClickIsMutedByTheSoundSwitch) {
    Level level(city_level_3());
    level.start();
    level.prefs().set_int("soundstatus", 1);
    // The preference was written without calling a toggle, so a frame must pass for the click
    // source to take over the new value. The same holds after togglesound below.
    level.frames(1);
    EXPECT_TRUE(level.click_source().mute());
    level.controller().togglesound();
    level.frames(1);
    EXPECT_FALSE(level.click_source().mute());
}

// --- ways out ---------------------------------------------------------------------------

TEST(LevelTransitions, LoadLevelClicksAndChangesAtTheEndOfTheFrame) {
    // The log is shared by the tests of one process. A line left by an earlier test would make the
    // search at the end fail for no reason.
    clear_recent_log_lines();
    Level level(city_level_3());
    level.start();
    // The pause menu is left open on purpose: time is frozen when loadlevel is called, and the
    // scene must change all the same. The next-level button, tested below, waits in scaled time
    // instead.
    level.controller().createpausemenu();
    level.frames(1);
    level.controller().loadlevel("Menus_Region");
    EXPECT_TRUE(level.click_source().is_playing());
    level.frames(1);
    EXPECT_EQ(level.scene().name(), "Menus_Region");

    // The ad requested by the level that was left answers into nothing.
    level.seconds(level.engine().ads().load_seconds() + 0.5f);
    for (const std::string& line : recent_log_lines()) EXPECT_EQ(line.find("Rewarded ad loaded"), std::string::npos);
}

TEST(LevelTransitions, NextLevelWaitsForTheClickThenATenthInScaledTime) {
    Level level(city_level_3());
    level.start();
    level.controller().createpmissionsuccessfulmenu();
    level.controller().loadlevelnextbutton();
    EXPECT_TRUE(level.click_source().is_playing());
    // From a frozen menu the waits stand still until time runs again.
    level.seconds(1.0f);
    // An assertion that ends the test, because the timing below has no meaning if the level has
    // already changed.
    ASSERT_EQ(level.scene().name(), "Menus_Level");
    level.controller().destroymissionsuccessfulmenu();
    // Half a tenth short of the click and the tenth together.
    level.seconds(level.click_source().clip_length() + 0.05f);
    EXPECT_EQ(level.scene().name(), "Menus_Level");
    // Together with the step before, the clip length plus 0.15 seconds have now run, just past the
    // clip length plus 0.1 that the change needs.
    level.seconds(0.1f);
    EXPECT_EQ(level.scene().name(), "Menus_Next");
}

TEST(LevelTransitions, RestartReloadsThisSceneAndKeepsTheLevelCount) {
    Level level(city_level_3());
    // Stored before the start, which counts itself and makes it 8.
    level.prefs().set_int("gamecount", 7);
    level.start();
    ASSERT_EQ(level.prefs().get_int("gamecount"), 8);  // this level's start

    // Restart is offered in the pause menu. Opening and closing it first clears the frozen time,
    // without which the wait for the click would not end.
    level.controller().createpausemenu();
    level.controller().destroypausemenu();
    level.controller().restartlevel();
    // Restarting takes back this level's own count at once, 8 to 7, since the reloaded level adds
    // one again. Without this each restart would count as another level played.
    EXPECT_EQ(level.prefs().get_int("gamecount"), 7);
    level.frames(3);
    EXPECT_EQ(level.scene().find("Level marker"), nullptr);  // the click plays out first
    level.seconds(level.click_source().clip_length() + 0.1f);
    // The restarted scene has the same name as the old one, so the name alone proves nothing. The
    // marker is missing from the level built here and present in the loaded scene.
    ASSERT_NE(level.scene().find("Level marker"), nullptr);
    EXPECT_EQ(level.scene().name(), "Menus_Level");
    EXPECT_EQ(level.prefs().get_int("gamecount"), 8);  // the reloaded level counted itself
}

TEST(LevelTransitions, ALevelChangeUnderWayIsNeverHeldByThePauseMenu) {
    // Each way out that waits for its click: from the menu it is pressed in, then the back key
    // (and the system's pause) during the click.
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*open)(game_script&);
        // Closes the menu before it starts the change, so that time runs during the wait. This is
        // the moment at which the level could be paused again.
        void (*press)(game_script&);
        const char* lands_in;
    } cases[] = {
        {"restart from mission successful", [](game_script& g) { g.createpmissionsuccessfulmenu(); },
         [](game_script& g) {
             g.destroymissionsuccessfulmenu();
             g.restartlevel();
         },
         "Menus_Level"},
        {"restart from pause", [](game_script& g) { g.createpausemenu(); },
         [](game_script& g) {
             g.destroypausemenu();
             g.restartlevel();
         },
         "Menus_Level"},
        {"next level without the overlay", [](game_script& g) { g.createpmissionsuccessfulmenu(); },
         [](game_script& g) {
             g.destroymissionsuccessfulmenu();
             g.loadlevelnextbutton();
         },
         "Menus_Next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level level(city_level_3());
        level.start();
        // Two of the cases land in a scene of the same name. An object put into the old scene by
        // hand tells a real reload from a level that simply ran on.
        level.scene().create("Old level");
        c.open(level.controller());
        level.frames(1);
        c.press(level.controller());
        // Two frames are far shorter than the click, so the presses below fall inside the wait.
        level.frames(2);
        level.press_back_key();
        level.controller().back();
        // All three ways into the pause menu are tried. Any of them, if it worked, would set the
        // time scale to 0 and the scaled wait would hang with the level half left.
        level.controller().on_application_pause(true);
        EXPECT_FALSE(level.shown("Canvas/Pause Menu"));
        EXPECT_FALSE(frozen(level));
        // The change is due after the clip length plus a tenth at the latest, so this leaves a
        // tenth to spare.
        level.seconds(level.click_source().clip_length() + 0.2f);
        EXPECT_EQ(level.scene().name(), c.lands_in);
        EXPECT_EQ(level.scene().find("Old level"), nullptr) << "the scene was reloaded";
    }
}

// --- the loading bar --------------------------------------------------------------------

TEST(LoadingBar, GrowsFromHalfToFullWidthOnceStartedAndStops) {
    // The bar needs nothing from a level, so a bare engine with one object is enough.
    test::TestEngine t;
    Object& bar = t.scene().create("green");
    auto& p = bar.add<progressbar>();
    t.frames(30);
    EXPECT_EQ(bar.transform().local_scale().x, 1.0f);  // untouched until started

    p.start = true;
    // Holds the width before the first change, so the first jump away from 1 is counted as an
    // update too.
    float last = 1;
    int updates = 0;
    // The limit of 600 frames ends the loop if the bar never gets to full width; the count below
    // then fails instead of the test hanging.
    for (int i = 0; i < 600; ++i) {
        t.frames(1);
        const float x = bar.transform().local_scale().x;
        if (x != last) ++updates, last = x;
        // The width is already 1 before the first update, so without the check on updates the loop
        // would stop in its first frame.
        if (updates > 0 && x >= 1.0f) break;
    }
    // The count covers every change of width, from the first one, which takes the bar below full
    // width, to the one that brings it back to 1.
    EXPECT_EQ(updates, 27);
    EXPECT_FLOAT_EQ(bar.transform().local_scale().x, 1.0f);
    // Two more seconds of frames show that the bar stops by itself and does not grow past full
    // width or start over.
    t.frames(120);
    EXPECT_FLOAT_EQ(bar.transform().local_scale().x, 1.0f);
    EXPECT_EQ(bar.transform().local_scale().y, 1.0f);
}

}  // namespace
}  // namespace hh
