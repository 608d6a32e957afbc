#pragma once
// A level scene for tests, built the way every level starts: a scene that includes the shipped
// "Templates/Level" (camera and level controller on "Main Camera", the whole UI under
// "Canvas", the side walls, the click sound), the controller's settings as the level's
// overrides, vehicles from the shipped templates or built in code, and the simulated
// rewarded video in a chosen mode.
//
// The level is built first and goes live at play() (at the latest with its first frame), so
// whatever a test adds or sets before then wakes with the level, as a loaded level's objects
// do. Scenes it leads to come from the test fixtures ("Menus_Next") and the shipped assets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/ads.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_scripts.h"
#include "controller/game_script.h"
#include "missions/arrow.h"
#include "missions/typewriter.h"
#include "support/test_engine.h"

namespace hh::test {

struct LevelOptions {
    std::string scene = "Test_Level";   // the level's name; a restart reloads the scene file of it
    std::vector<std::string> vehicles = {};  // kinds from "Vehicles/<kind>", 10 apart along x, in switching order
    Json controller = Json::object();   // fields of game_script, as a level's include sets them
    AdsMode ads = AdsMode::fill;
    int screen_width = 1280, screen_height = 720;
};

// City level 3 as the menu, clock and progress tests play it: named "Menus_Level" (a restart
// reloads the fixture scene of that name), it leads to the fixture scene "Menus_Next" and
// unlocks city level 4. `more` adds or replaces controller fields.
inline LevelOptions city_level_3(const Json& more = Json::object(), AdsMode ads = AdsMode::fill) {
    LevelOptions o{.scene = "Menus_Level", .ads = ads};
    o.controller = {{"leveltoload", "Menus_Next"}, {"cityreward", true}, {"currentlevel", 3}, {"rewardlevel", 4}};
    if (more.is_object()) o.controller.update(more);
    return o;
}

class Level {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit Level(LevelOptions o = {}) : t(config(o)) {
        register_game_scripts(t.engine.registry());
        t.engine.ads().set_mode(o.ads);
        Json controller = o.controller;
        Json objects = Json::array();
        for (size_t i = 0; i < o.vehicles.size(); ++i)
            objects.push_back({{"template", "Vehicles/" + o.vehicles[i]},
                               {"name", o.vehicles[i]},
                               {"position", {10.0 * static_cast<double>(i), 0, 0}}});
        if (!o.vehicles.empty()) controller["vehicles"] = o.vehicles;
        Json include = {{"include", "Templates/Level"}};
        include["overrides"] = Json::array({{{"path", "Main Camera"}, {"type", "game_script"}, {"fields", controller}}});
        objects.insert(objects.begin(), include);
        try {
            pending_ = build_scene(PreparedScene{o.scene, "", Json{{"objects", objects}}, ""}, t.engine.registry(),
                                   t.engine.resources());
        } catch (const ContentError& e) {
            ADD_FAILURE() << e.what();
            pending_ = std::make_unique<Scene>(o.scene);
        }
    }

    // --- the level and its engine
    Engine& engine() { return t.engine; }
    Prefs& prefs() { return t.engine.prefs(); }
    // The level being built until it plays, then the live scene.
    Scene& scene() { return pending_ ? *pending_ : t.engine.scene(); }
    game_script& controller() { return *at("Main Camera").get<game_script>(); }
    // A missing object fails the test and gives a stand-in, so one typo reports once.
    Object& at(std::string_view path) {
        Object* o = scene().find_path(path);
        if (!o) {
            ADD_FAILURE() << "no object " << path;
            return scene().create("missing");
        }
        return *o;
    }
    bool shown(std::string_view path) { return at(path).active_self(); }

    // --- running it
    void play() {
        if (pending_) t.engine.scenes().set_active(std::move(pending_));
    }
    // Code-built vehicles in switching order, the one at `index` current; then the level plays.
    game_script& play(std::vector<Object*> vehicles, int index = 0) {
        controller().vehicles = std::move(vehicles);
        controller().vehicleindex = index;
        play();
        return controller();
    }
    // The first frame opens the mission box with the opening text; the player closes it.
    game_script& start() {
        frames(1);
        writer().removemissionbox();
        frames(1);
        return controller();
    }
    // Starts and waits until the rewarded ad's load has been answered.
    void start_and_load_ad() {
        start();
        seconds(t.engine.ads().load_seconds() + 0.1f);
    }
    void frames(int n) {
        play();
        t.frames(n, kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    // --- the player
    // A finger down and up on the element's centre, a frame each.
    void tap(std::string_view path) {
        ASSERT_TRUE(at(path).active()) << path << " is not on screen";
        const Vec2 p = screen_center(at(path));
        for (auto kind : {PointerEvent::Kind::down, PointerEvent::Kind::up}) {
            t.engine.input().push_pointer({kind, p});
            frames(1);
        }
    }
    // The device back key, seen by the controller in the next frame.
    void press_back_key() {
        t.engine.input().press_back();
        frames(1);
    }

    // --- the mission box, the hint arrow, the panel, the click
    Typewriter& writer() { return *at(kMissionText).get<Typewriter>(); }
    Text& mission_text() { return *at(kMissionText).get<Text>(); }
    Image& portrait() { return *at("Canvas/Mission Box/mission box/character").get<Image>(); }
    bool box_shown() { return shown("Canvas/Mission Box"); }
    // Opens the mission box with a message during play, the way level scripts do.
    void open_mission_box(const std::string& message) {
        at("Canvas/Mission Box").set_active(true);
        writer().i = 0;
        writer().displaymissionbox = true;
        writer().DisplayText = message;
    }
    arrow& hint_arrow() { return *at("Canvas/arrow").get<arrow>(); }
    Image& arrow_image() { return *at("Canvas/arrow").get<Image>(); }
    bool panel_shown() { return shown("Canvas/Control button"); }
    Object& control(std::string_view path) { return at("Canvas/Control button/" + std::string(path)); }
    Color icon_colour(std::string_view icon) { return control("jointhook/" + std::string(icon)).get<Image>()->color; }
    AudioSource& click_source() { return *at("click").get<AudioSource>(); }

    // --- objects built in code
    Object& object(const std::string& name, Object* parent = nullptr, Vec2 at_pos = {}) {
        Object& o = scene().create(name, parent);
        o.transform().set_position({at_pos.x, at_pos.y, 0});
        return o;
    }
    static RigidBody& body(Object& o, BodyKind kind = BodyKind::dynamic_body, float gravity = 1) {
        return o.add<RigidBody>([&](RigidBody& b) {
            b.set_kind(kind);
            b.set_gravity_scale(gravity);
        });
    }
    static BoxCollider& box(Object& o, Vec2 size) {
        return o.add<BoxCollider>([&](BoxCollider& c) { c.set_size(size); });
    }
    // A vehicle's part with a body of its own, held still so that a scene stands still.
    Object& part(Object& vehicle, const std::string& name, BodyKind kind = BodyKind::kinematic_body) {
        Object& o = object(name, &vehicle);
        body(o, kind, 0);
        return o;
    }
    // A vehicle root named by its kind, with a "body" part (the camera follows it).
    Object& vehicle(const std::string& kind, Vec2 at_pos = {}) {
        Object& root = object(kind, nullptr, at_pos);
        part(root, "body").transform().set_position({at_pos.x, at_pos.y, 0});
        return root;
    }
    // An instance of the shipped template "Vehicles/<kind>", named by its kind as levels do.
    Object& template_vehicle(const std::string& kind, Vec3 at_pos = {}) {
        Object* v = scene().instantiate("Vehicles/" + kind, at_pos, 0);
        if (!v) {
            ADD_FAILURE() << "no template for " << kind;
            return object(kind);
        }
        v->set_name(kind);
        return *v;
    }
    // A weightless dynamic box of 1 x 1, far from everything unless placed.
    Object& loose_box(const std::string& name, Object* parent = nullptr, Vec2 at_pos = {100, 100}) {
        Object& o = object(name, parent, at_pos);
        body(o, BodyKind::dynamic_body, 0);
        box(o, {1, 1});
        return o;
    }
    // A fixed trigger zone of 2 x 2.
    Object& zone(const std::string& name, Vec2 at_pos, Object* parent = nullptr) {
        Object& o = object(name, parent, at_pos);
        o.add<BoxCollider>([](BoxCollider& c) {
            c.set_size({2, 2});
            c.set_trigger(true);
        });
        return o;
    }
    static void move_to(Object& o, Vec2 p) { o.transform().set_position({p.x, p.y, 0}); }

    TestEngine t;

private:
    static constexpr std::string_view kMissionText = "Canvas/Mission Box/mission box/mission text";
    static EngineConfig config(const LevelOptions& o) {
        EngineConfig c = test_config({HH_TEST_FIXTURES, HH_ASSETS_DIR, HH_GENERATED_DIR});
        c.screen_width = o.screen_width;
        c.screen_height = o.screen_height;
        c.settings_file = std::string(HH_ASSETS_DIR "/settings.json");
        return c;
    }
    std::unique_ptr<Scene> pending_;
};

// The level as a GoogleTest fixture for tests that build their vehicles in code: the camera's
// range, and with it the side walls, far out of their way.
class LevelTest : public ::testing::Test, public Level {
protected:
    LevelTest() : Level(LevelOptions{.controller = {{"xmin", -1000}, {"xmax", 1000}}}) {}
};

// A string, so that assertions compare the names and not where they are stored.
inline std::string colour_name(Color c) {
    if (c == Color::white()) return "white";
    if (c == Color::black()) return "black";
    if (c == Color{0, 1, 0, 1}) return "green";
    return "other";
}

}  // namespace hh::test
