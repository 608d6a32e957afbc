// What the level events and rules need of a level's content: the fields and children each
// script needs are content errors at load, the objects they find by name at run time are
// reported once when the level lacks them, and the level template carries the earthquake's
// cover, caption and rumble, hidden until an event shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "levels/city_level_14.h"
#include "levels/desert_level_6.h"
#include "levels/docks_level_13.h"
#include "levels/earthquake.h"
#include "levels/shake_screen.h"
#include "presentation/blackout.h"
#include "support/level_fixture.h"

namespace hh {
namespace {

// Loads a scene literal with the level's registry and resources, so the real component types and
// templates apply. The scene is separate from the level's own and belongs to the caller; a
// ContentError passes straight through to the test.
std::unique_ptr<Scene> build(test::Level& level, const std::string& json) {
    return build_scene(PreparedScene{"Case", "", Json::parse(json)}, level.engine().registry(),
                       level.engine().resources());
}

// Each row is a small scene that lacks one thing a script needs, with the object path and the
// field that the error must name.
TEST(LevelContent, WhatEachScriptNeedsOfItsSceneIsAContentErrorAtLoad) {
    struct Case {
        const char* json;
        const char* object;
        const char* field;
    };
    // The expected field tells what kind of thing is missing. A reference left unset gives its own
    // name, such as "crate"; a missing or unsuitable component beside the script gives
    // "components"; a child gives "children" and a parent "parent". A collider that is there but
    // is no trigger also counts as "components", as the second row shows.
    const Case cases[] = {
        {R"({"objects": [{"name": "quake zone", "components": [{"type": "BoxCollider", "is_trigger": true},
            {"type": "earthquake"}]}]})",
         "quake zone", "fireman"},
        {R"({"objects": [{"name": "quake zone", "components": [{"type": "BoxCollider"},
            {"type": "earthquake", "fireman": "Sprites/GUI/character_foreman"}]}]})",
         "quake zone", "components"},
        {R"({"objects": [{"name": "Main Camera", "components": [{"type": "shake_screen", "shake": false}]}]})",
         "Main Camera", "policecar"},
        {R"({"objects": [{"name": "Flyover", "children": [{"name": "body"},
            {"name": "collapse zone", "components": [{"type": "BoxCollider", "is_trigger": true},
            {"type": "police_flyover"}]}]}]})",
         "Flyover/collapse zone", "children"},
        {R"({"objects": [{"name": "Flyover", "children": [
            {"name": "body", "components": [{"type": "RigidBody"}, {"type": "HingeJoint"}]},
            {"name": "collapse zone", "components": [{"type": "police_flyover"}]}]}]})",
         "Flyover/collapse zone", "components"},
        {R"({"objects": [{"name": "Main Camera", "components": [
            {"type": "City_level_14", "fireman": "Sprites/GUI/character_foreman"}]}]})",
         "Main Camera", "components"},
        {R"({"objects": [{"name": "Main Camera", "components": [{"type": "game_script"}, {"type": "Docks_level_13"}]}]})",
         "Main Camera", "fireman"},
        {R"({"objects": [{"name": "Main Camera", "components": [{"type": "game_script"},
            {"type": "Desert_level_6", "fireman": "Sprites/GUI/character_foreman"}]}]})",
         "Main Camera", "crate"},
        {R"({"objects": [{"name": "stand", "components": [{"type": "level_city5"}]}]})", "stand", "check"},
        {R"({"objects": [{"name": "stand", "components": [{"type": "desert_Level_15_script"}]}]})", "stand",
         "checkpoint"},
        {R"({"objects": [{"name": "gas cylinder", "components": [{"type": "RigidBody"}, {"type": "PolygonCollider"},
            {"type": "SpriteRenderer"}, {"type": "City_Level_7"}]}]})",
         "gas cylinder", "children"},
        {R"({"objects": [{"name": "gas cylinder", "components": [{"type": "RigidBody"}, {"type": "BoxCollider"},
            {"type": "SpriteRenderer"}, {"type": "City_Level_7"}], "children": [{"name": "explosion"}]}]})",
         "gas cylinder", "components"},
        {R"({"objects": [{"name": "transformer", "components": [{"type": "city_levle_6"}]}]})", "transformer",
         "components"},
        {R"({"objects": [{"name": "Wharf Crane", "components": [{"type": "Docks_Level_6"}],
            "children": [{"name": "body"}]}]})",
         "Wharf Crane", "children"},
        {R"({"objects": [{"name": "valve", "components": [{"type": "Docks_Level_8"}]}]})", "valve", "parent"},
    };
    // One level serves all rows, because it only lends its registry and resources and no row
    // changes its scene.
    test::Level level;
    for (const Case& c : cases) {
        try {
            build(level, c.json);
            // Reached only when the scene loads without an error. The failure is recorded with its
            // literal and the loop goes on, so one run lists every row that loads wrongly.
            ADD_FAILURE() << "loads: " << c.json;
        } catch (const ContentError& e) {
            // Path and field are compared separately from the message, which can be reworded
            // freely; it is printed just to explain a mismatch.
            EXPECT_EQ(e.object_path, c.object) << e.what();
            EXPECT_EQ(e.field, c.field) << e.what();
        }
    }
}

// Adds two scripts to a camera that comes from the included template, by an override on its path,
// and checks that their references reach objects of the level.
TEST(LevelContent, ALevelPutsItsEventsOnTheTemplatesCameraThroughTheInclude) {
    test::Level level;
    // Declared ahead of the assertion, because the scene is filled inside it and used after it.
    std::unique_ptr<Scene> scene;
    // "Police Car" and "crate" are listed after the include whose scripts refer to them, so
    // references cannot be bound while the objects are still being read one by one. The flyover
    // and the quake zone are the complete forms of scenes that fail in the test above.
    ASSERT_NO_THROW(scene = build(level, R"({"objects": [
        {"include": "Templates/Level", "overrides": [{"path": "Main Camera", "components": [
            {"type": "shake_screen", "shake": false, "policecar": "Police Car/body"},
            {"type": "Desert_level_6", "fireman": "Sprites/GUI/character_foreman", "crate": "crate"}]}]},
        {"name": "Police Car", "children": [{"name": "body"}]},
        {"name": "crate"},
        {"name": "Flyover", "children": [
            {"name": "body", "components": [{"type": "RigidBody"}, {"type": "HingeJoint", "use_motor": true}]},
            {"name": "collapse zone", "components": [{"type": "BoxCollider", "is_trigger": true},
                                                     {"type": "police_flyover"}]}]},
        {"name": "quake zone", "components": [{"type": "BoxCollider", "is_trigger": true},
                                              {"type": "earthquake", "fireman": "Sprites/GUI/character_foreman"}]}
    ]})"));
    Object* camera = scene->find_path("Main Camera");
    // Stops the test here if the script was not added, since the next lines go through the
    // pointer.
    ASSERT_NE(camera->get<shake_screen>(), nullptr);
    EXPECT_FALSE(camera->get<shake_screen>()->shake);
    // Compares the objects themselves and not their names, so the reference must lead to this very
    // scene.
    EXPECT_EQ(camera->get<shake_screen>()->policecar, scene->find_path("Police Car/body"));
    ASSERT_NE(camera->get<Desert_level_6>(), nullptr);
    EXPECT_EQ(camera->get<Desert_level_6>()->crate, scene->find_path("crate"));
}

// Lines of the device log that contain `part`.
int log_lines_with(const std::string& part) {
    const std::vector<std::string> lines = recent_log_lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// Leaves one object out of an otherwise complete desert level, plays the event through both of its
// stages, and expects one report and a mission that carries on.
TEST(LevelContent, AnObjectTheLevelLacksIsReportedOnceAndTheEventGoesOn) {
    struct Case {
        const char* removed;  // from an otherwise complete level
        const char* report;
    };
    // Leaving out "Level_Objects" takes the fire group and the checkpoint with it, since both hang
    // under it. The count looks for the report about the fire group alone.
    for (const Case c :
         {Case{"Level_Objects", "E/hookhaul: scenes/Test_Level.json: object 'Main Camera': Desert_level_6: no object "
                                "'Level_Objects/Fire' in the scene"},
          Case{"Wagon", "E/hookhaul: scenes/Test_Level.json: object 'Main Camera': Desert_level_6: no active object "
                        "named 'Wagon' in the scene"}}) {
        // The count of 1 stands for a fire that no prop provides here; it keeps the event in its
        // first stage until the test sets it to 0.
        test::Level level(test::LevelOptions{.controller = {{"usegobjectsfilldetector", true}, {"firecount", 1}}});
        // Emptied after the fixture is built and before the level starts, so lines from building
        // it or from the previous case are not counted.
        clear_recent_log_lines();
        if (std::string(c.removed) != "Level_Objects") {
            Object& objects = level.object("Level_Objects");
            level.object("Fire", &objects).set_active(false);
            level.object("checkpoint", &objects).set_active(false);
        }
        if (std::string(c.removed) != "Wagon") level.object("explosion", &level.object("Wagon")).set_active(false);
        // The crate is present in both cases, because the script needs it as a field and its
        // absence is a load error, not a report at run time.
        Object& crate = level.object("crate");
        level.at("Main Camera").add<Desert_level_6>([&](Desert_level_6& e) {
            e.fireman = SpriteRef{"Sprites/GUI/character_foreman"};
            e.crate = &crate;
        });
        level.start();
        level.controller().objectsfilledstate = true;
        level.seconds(0.5f);
        // Puts the fire out by hand, which moves the event on to its last stage. The two seconds
        // that follow give a report repeated in each frame the chance to show up.
        level.controller().firecount = 0;
        level.seconds(2);
        // Exactly one: zero would mean the gap passed silently, and more would mean the log fills
        // while the level runs.
        EXPECT_EQ(log_lines_with(c.report), 1) << c.removed;
        EXPECT_TRUE(level.box_shown()) << "the message still shows without " << c.removed;
        // The clock was switched on, so the event did not stop at the object it could not find.
        EXPECT_TRUE(level.controller().usegametimer);
    }
}

// Checks the template alone, with no quake in the scene, so what is seen here is the state a level
// starts from.
TEST(LevelContent, TheTemplateHoldsTheEarthquakesCoverCaptionAndRumbleHidden) {
    test::Level level;
    level.start();
    Object& black = level.at("Canvas/black");
    Object& minutes = level.at("Canvas/minutes");
    Object& rumble = level.at("Main Camera/earthquake_audio");
    // Asks for each object's own switch, because one that is hidden merely through its parent
    // would appear along with it.
    for (Object* o : {&black, &minutes, &rumble}) EXPECT_FALSE(o->active_self()) << o->path();

    ASSERT_NE(black.get<blackout>(), nullptr);
    EXPECT_EQ(black.get<blackout>()->logo, &black) << "the cover fades its own image";
    const Image& cover = *black.get<Image>();
    EXPECT_FLOAT_EQ(cover.color.a, 0) << "it starts clear, so it never flashes up before the fade";
    EXPECT_FALSE(cover.raycast_target) << "a faded cover must not take the player's touches";
    // The rectangle on the screen comes from the layout pass, so that has to run before it is
    // read.
    layout_ui(level.scene());
    const Rect r = black.get<RectTransform>()->screen_rect();
    // The cover may reach past the 1280 by 720 screen but must not fall short of any edge.
    EXPECT_TRUE(r.min.x <= 0 && r.min.y <= 0 && r.max.x >= 1280 && r.max.y >= 720) << "it covers the screen";

    // Found by its type name, which is spelled this way; correcting the spelling here alone would
    // break the lookup.
    EXPECT_NE(rumble.get("eartquake_sound"), nullptr);
    const AudioSource& sound = *rumble.get<AudioSource>();
    EXPECT_FALSE(sound.loop()) << "the rumble ends with the quake";
    // As the sound does not loop, a clip shorter than this would fall silent while the screen
    // still shakes.
    EXPECT_GE(sound.clip_length(), 6.0f) << "it lasts the six seconds of shaking";
    // Lets an event start the rumble by switching the object on, without a separate call to play
    // it.
    EXPECT_TRUE(sound.play_on_awake());

    // The order of the rows matters: -1 comes right after 7, so it must still show the Japanese
    // caption. Placed after row 0, it would have to show the English one.
    struct Case {
        int language;
        const char* caption;
    };
    // An index outside the eight keeps the text chosen last.
    for (const Case c : {Case{0, "Minutes later..."}, Case{3, "Minuten später..."}, Case{5, "Несколько минут спустя..."},
                         Case{7, "数分後..."}, Case{-1, "数分後..."}}) {
        level.prefs().set_int("language", c.language);
        // Only the first round really switches the caption on. In later rounds it is active
        // already, so the text has to be chosen again while the frame runs and not just at
        // activation.
        minutes.set_active(true);
        level.frames(1);
        EXPECT_EQ(minutes.get<Text>()->text, c.caption) << c.language;
    }
}

}  // namespace
}  // namespace hh
