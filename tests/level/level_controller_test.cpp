// The level controller's own hooks, driven through a scene built on the level template.
#include <gtest/gtest.h>

#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/joints.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/game_scripts.h"
#include "missions/typewriter.h"
#include "support/test_engine.h"

namespace hh {
namespace {

EngineConfig level_config() {
    // The fixture scene includes the shipped level template and vehicles.
    EngineConfig c = test::test_config({HH_TEST_FIXTURES, HH_ASSETS_DIR, HH_GENERATED_DIR});
    c.screen_width = 1280;
    c.screen_height = 720;
    return c;
}

// Loads the fixture scene into a test engine and gives short access to its objects. The scripts
// are registered before the load, since the scene's objects carry them. The accessors dereference
// what they find without a check, so a wrong path or an unloaded scene crashes the test instead of
// failing an expectation.
struct Level {
    explicit Level(int language = 0, bool load = true) : t(level_config()) {
        register_game_scripts(t.engine.registry());
        // Must come before the load: the message strings that depend on the language are already
        // checked right after construction, with no frame run in between.
        t.engine.prefs().set_int("language", language);
        if (load) {
            EXPECT_TRUE(t.engine.scenes().load_now("Level_Controller")) << t.engine.scenes().last_error();
        }
    }
    Scene& scene() { return t.engine.scene(); }
    game_script& gs() { return *scene().find("Main Camera")->get<game_script>(); }
    Object& at(const char* path) { return *scene().find_path(path); }
    float camera_x() { return scene().find("Main Camera")->transform().position().x; }
    void close_mission_box() {
        at("Canvas/Mission Box/mission box/mission text").get<Typewriter>()->removemissionbox();
        // The controller reacts to the closed box in its next frame; the control panel and its
        // buttons are shown again by then.
        t.frames(1);
    }
    test::TestEngine t;
};

TEST(LevelController, CreationPlacesWallsRemovesMenuMusicAndFollowsTheVehicle) {
    Level l;
    l.t.frames(1);
    // The walls stand 25 units outside the camera's range of -10 to 40, which the glide test below
    // checks: -10 - 25 = -35 and 40 + 25 = 65.
    EXPECT_EQ(l.at("Boundary/left").transform().position(), Vec3(-35, 0, 0));
    EXPECT_EQ(l.at("Boundary/right").transform().position(), Vec3(65, 0, 0));
    EXPECT_EQ(l.scene().find("LoadedMusic"), nullptr) << "menu music does not play in levels";
    EXPECT_NEAR(l.camera_x(), l.at("Car/body").transform().position().x, 1e-4);
    // The followed object is the vehicle's body, not its root: the body is what the camera's x is
    // compared with.
    EXPECT_EQ(l.gs().currentobjecttransform, &l.at("Car/body"));
    EXPECT_NE(l.scene().find_path("Canvas/Control button/backbutton"), nullptr);
    EXPECT_EQ(l.gs().objectstate.size(), 0u);
    EXPECT_EQ(l.t.engine.prefs().get_int("gamecount"), 1);
    EXPECT_FALSE(l.at("Canvas/Pause Menu").active_self());
}

TEST(LevelController, IntermediateMessagesFollowTheLanguageOnlyInRange) {
    struct Case {
        int language;
        const char* fire;
        const char* fill;
        const char* arrange;
    };
    // Language 2 has its own words. 8 and -1 lie outside the range on either side and must leave
    // the strings set in the scene untouched, not index past the list.
    for (const Case c : {Case{2, "fuego", "lleno", "colocado"}, Case{8, "scene fire", "scene fill", "scene arrange"},
                         Case{-1, "scene fire", "scene fill", "scene arrange"}}) {
        Level l(c.language);
        EXPECT_EQ(l.gs().intermediatefirestring, c.fire) << c.language;
        EXPECT_EQ(l.gs().intermediatefillstring, c.fill) << c.language;
        EXPECT_EQ(l.gs().intermediatearrangestring, c.arrange) << c.language;
    }
}

TEST(LevelController, SwitchButtonShowsOnlyWithSeveralVehicles) {
    Level l;
    l.close_mission_box();
    EXPECT_TRUE(l.at("Canvas/Control button/Switch").active_self());
    // Shortens the controller's list and leaves the scene alone; the button goes by the length of
    // this list.
    l.gs().vehicles.resize(1);
    l.t.frames(1);
    EXPECT_FALSE(l.at("Canvas/Control button/Switch").active_self());
    // Against the clock the clock's display under it stays in view; the button does not.
    l.gs().usegametimer = true;
    l.t.frames(1);
    Object& button = l.at("Canvas/Control button/Switch");
    EXPECT_TRUE(button.active_self()) << "the clock's display stays under an active object";
    EXPECT_FALSE(button.get<Image>()->enabled());
    EXPECT_FALSE(button.get<Button>()->interactable);
}

TEST(LevelController, CameraGlidesToTheNewVehicleWithinItsRangeAndThenFollows) {
    Level l;
    l.close_mission_box();
    l.gs().switchvehicle();
    EXPECT_TRUE(l.gs().switchobj);
    float previous = l.camera_x();
    int steps = 0;
    // switchobj stays true while the camera glides. The limit of 600 frames turns a glide that
    // never ends into a failed expectation below instead of a hanging test.
    while (l.gs().switchobj && steps < 600) {
        l.t.frames(1);
        steps += 1;
        // The new vehicle lies to the right, so x may not fall; the small tolerance allows for
        // float rounding.
        EXPECT_GE(l.camera_x(), previous - 1e-4f) << "glides one way";
        EXPECT_LE(l.camera_x(), 40.0f);
        previous = l.camera_x();
    }
    EXPECT_FALSE(l.gs().switchobj) << "the glide ends on the new vehicle instead of stalling an ulp short";
    EXPECT_NEAR(l.camera_x(), l.at("Tipper/body").transform().position().x, 1e-3);

    // Another script moving the camera is still held to the range.
    l.gs().followvehiclescript = false;
    l.scene().find("Main Camera")->transform().set_position({500, 0, -10});
    l.t.frames(2);  // at least one physics step
    EXPECT_FLOAT_EQ(l.camera_x(), 40);
    l.scene().find("Main Camera")->transform().set_position({-500, 0, -10});
    l.t.frames(2);
    EXPECT_FLOAT_EQ(l.camera_x(), -10);
}

TEST(LevelController, BackButtonFollowsTheControlPanel) {
    Level l;
    l.t.frames(10);  // typing hides the panel
    Object& back = l.at("Canvas/Control button/backbutton");
    EXPECT_FALSE(l.at("Canvas/Control button").active_self());
    // active_self() is the button's own flag, so this shows that the button itself is switched off
    // and not merely hidden by its inactive parent.
    EXPECT_FALSE(back.active_self());
    EXPECT_FALSE(back.get<Image>()->enabled());
    l.close_mission_box();
    EXPECT_TRUE(back.active_self());
    EXPECT_TRUE(back.get<Image>()->enabled());
}

TEST(LevelController, BackKeyOpensAndClosesPauseButNothingOnceLoading) {
    Level l;
    l.close_mission_box();
    // The press is queued on the input and handled in the next frame, hence one frame after each
    // press.
    l.t.engine.input().press_back();
    l.t.frames(1);
    EXPECT_TRUE(l.gs().pausestate);
    EXPECT_TRUE(l.at("Canvas/Pause Menu").active_self());
    EXPECT_TRUE(l.scene().find("click")->get<AudioSource>()->is_playing());
    l.t.engine.input().press_back();
    l.t.frames(1);
    EXPECT_FALSE(l.gs().pausestate);
    EXPECT_FALSE(l.at("Canvas/Pause Menu").active_self());

    // Silences the click left from the earlier presses, so that a playing sound at the end could
    // come from the third press alone.
    l.scene().find("click")->get<AudioSource>()->stop();
    l.gs().createloadingscene();
    l.t.engine.input().press_back();
    l.t.frames(1);
    EXPECT_FALSE(l.gs().pausestate);
    EXPECT_FALSE(l.scene().find("click")->get<AudioSource>()->is_playing()) << "no click while loading";
}

TEST(LevelController, ApplicationPauseOpensThePauseMenuOnlyInPlay) {
    Level l;
    l.close_mission_box();
    l.t.engine.notify_application_pause(true);
    l.t.frames(1);
    EXPECT_TRUE(l.at("Canvas/Pause Menu").active_self());
    // Closes the menu opened by the first pause; otherwise it would still be active and the check
    // after the second pause would say nothing.
    l.gs().destroypausemenu();
    l.gs().creategameovermenu();
    l.t.engine.notify_application_pause(true);
    l.t.frames(1);
    EXPECT_FALSE(l.at("Canvas/Pause Menu").active_self()) << "a menu is already up";
    EXPECT_TRUE(l.at("Canvas/Gameover Menu").active_self());
}

TEST(LevelController, StopAllActionsStopsDriveJointsAndRecentresTheKnob) {
    Level l;
    l.close_mission_box();
    std::vector<WheelJoint*> wheels;
    l.at("Car").get_all_in_children(wheels, true);
    // Stops the test here if the car has no wheels: front() on an empty vector is undefined, and
    // the loop below would pass without checking anything.
    ASSERT_FALSE(wheels.empty());
    l.gs().movevehicle(1);
    // Stands in for a stick held to the right, so there is a value for the stop to clear.
    l.t.engine.input().set_axis("Horizontal", 0.9f);
    EXPECT_NE(wheels.front()->motor_speed(), 0);
    l.gs().pausestopallactions();
    // The motors stop within the call itself, so they are read before any frame runs. The axes are
    // read one frame later, when the horizontal one must have gone from 0.9 to 0.
    for (WheelJoint* w : wheels) EXPECT_EQ(w->motor_speed(), 0);
    l.t.frames(1);
    EXPECT_FLOAT_EQ(l.t.engine.input().axis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(l.t.engine.input().axis("Vertical"), 0);
}

}  // namespace
}  // namespace hh
