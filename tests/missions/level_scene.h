#pragma once
// A small level scene built in code for the objective and mission-box tests: the UI the
// level scripts look up under "Canvas", a controller on "Main Camera", and helpers for
// vehicles, checkpoints and trigger zones.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "missions/arrow.h"
#include "missions/typewriter.h"
#include "support/test_engine.h"

namespace hh::missions_test {

inline EngineConfig level_config() {
    // The built-in assets bring the physics layers and the "back" template.
    EngineConfig c = test::test_config({HH_TEST_FIXTURES, HH_ASSETS_DIR});
    c.screen_width = 1080;
    c.screen_height = 720;
    return c;
}

class LevelScene {
public:
    explicit LevelScene(EngineConfig c = level_config()) : t(std::move(c)) {}

    Scene& scene() { return t.scene(); }
    Prefs& prefs() { return t.engine.prefs(); }
    void frames(int n) { t.frames(n); }
    void seconds(float s) { t.frames(static_cast<int>(std::lround(s * 60))); }
    Object* at(const std::string& path) { return scene().find_path(path); }

    // The UI of the level-scene contract that these scripts use.
    void build_ui(const std::function<void(Typewriter&)>& configure_writer = {}) {
        Object& canvas = scene().create("Canvas");
        canvas.add<Canvas>();
        ui("Control button", &canvas);
        Object& box = ui("Mission Box", &canvas);
        Object& inner = ui("mission box", &box);
        Object& text = ui("mission text", &inner);
        text.add<Text>();
        text.add<AudioSource>([](AudioSource& a) { a.set_play_on_awake(false); });
        text.add<Typewriter>([&](Typewriter& w) {
            if (configure_writer) configure_writer(w);
        });
        ui("character", &inner).add<Image>();
        ui("Pause Menu", &canvas).set_active(false);
        Object& success = ui("Mission Successful Menu", &canvas);
        ui("like", &success);
        success.set_active(false);
        ui("Gameover Menu", &canvas).set_active(false);
        Object& a = ui("arrow", &canvas);
        a.add<Image>();
        a.add<arrow>();
    }

    // The controller, last, so that everything it looks up exists. The clock is far from
    // running out.
    game_script& add_controller(const std::function<void(game_script&)>& configure = {}) {
        Object& cam = scene().create("Main Camera");
        cam.add<Camera>();
        return cam.add<game_script>([&](game_script& g) {
            g.gametime = 1000;
            if (configure) configure(g);
        });
    }

    // UI, controller, one frame; then the opening box is closed so play can go on.
    game_script& start_level(const std::function<void(game_script&)>& configure = {}) {
        build_ui();
        game_script& g = add_controller(configure);
        frames(1);
        writer().removemissionbox();
        frames(1);
        return g;
    }

    game_script& controller() { return *at("Main Camera")->get<game_script>(); }
    Typewriter& writer() { return *at("Canvas/Mission Box/mission box/mission text")->get<Typewriter>(); }
    Text& mission_text() { return *at("Canvas/Mission Box/mission box/mission text")->get<Text>(); }
    Image& portrait() { return *at("Canvas/Mission Box/mission box/character")->get<Image>(); }
    arrow& hint_arrow() { return *at("Canvas/arrow")->get<arrow>(); }
    Image& arrow_image() { return *at("Canvas/arrow")->get<Image>(); }
    bool box_active() { return at("Canvas/Mission Box")->active_self(); }
    bool panel_active() { return at("Canvas/Control button")->active_self(); }
    bool success_menu_open() { return at("Canvas/Mission Successful Menu")->active_self(); }

    // Opens the mission box the way level scripts do.
    void open_box(const std::string& message) {
        at("Canvas/Mission Box")->set_active(true);
        writer().i = 0;
        writer().displaymissionbox = true;
        writer().DisplayText = message;
    }

    // A weightless dynamic part with a box collider, far from everything.
    Object& part(const std::string& name, Object* parent, Vec2 at_pos = {100, 100}) {
        Object& o = scene().create(name, parent);
        o.transform().set_position({at_pos.x, at_pos.y, 0});
        o.add<RigidBody>([](RigidBody& b) {
            b.set_kind(BodyKind::dynamic_body);
            b.set_gravity_scale(0);
        });
        o.add<BoxCollider>([](BoxCollider& c) { c.set_size({1, 1}); });
        return o;
    }
    // A fixed trigger zone at a place.
    Object& zone(const std::string& name, Vec2 at_pos, Object* parent = nullptr) {
        Object& o = scene().create(name, parent);
        o.transform().set_position({at_pos.x, at_pos.y, 0});
        o.add<BoxCollider>([](BoxCollider& c) {
            c.set_size({2, 2});
            c.set_trigger(true);
        });
        return o;
    }
    static void move_to(Object& o, Vec2 p) { o.transform().set_position({p.x, p.y, 0}); }

    test::TestEngine t;

private:
    Object& ui(const std::string& name, Object* parent) {
        Object& o = scene().create(name, parent);
        o.add<RectTransform>();
        return o;
    }
};

}  // namespace hh::missions_test
