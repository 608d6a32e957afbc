#pragma once
// Small level scenes for the driving, joint and hook tests: vehicles built in code (or
// instanced from the shipped templates), a control panel with the controls the level
// controller shows and hides, and "Main Camera" with the level controller, which runs its
// hooks every frame as in a level.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/game_scripts.h"
#include "support/test_engine.h"

namespace hh::level_test {

class LevelScene : public ::testing::Test {
public:
    LevelScene() : t(test::shipped_assets_config("level")) { register_game_scripts(t.engine.registry()); }

    Scene& scene() { return t.scene(); }
    void frames(int n) { t.frames(n); }

    // --- vehicle parts
    Object& object(const std::string& name, Object* parent = nullptr, Vec2 at = {}) {
        Object& o = scene().create(name, parent);
        o.transform().set_position({at.x, at.y, 0});
        return o;
    }
    RigidBody& body(Object& o, BodyKind kind = BodyKind::dynamic_body, float gravity = 1) {
        return o.add<RigidBody>([&](RigidBody& b) {
            b.set_kind(kind);
            b.set_gravity_scale(gravity);
        });
    }
    BoxCollider& box(Object& o, Vec2 size) {
        return o.add<BoxCollider>([&](BoxCollider& c) { c.set_size(size); });
    }
    // A part with a body of its own, fixed in the world so that the tests' scenes stand still.
    Object& part(Object& vehicle, const std::string& path_name, BodyKind kind = BodyKind::kinematic_body) {
        Object& o = object(path_name, &vehicle);
        body(o, kind, 0);
        return o;
    }
    // A vehicle root with a "body" part (the camera follows it).
    Object& vehicle(const std::string& kind, Vec2 at = {}) {
        Object& root = object(kind, nullptr, at);
        Object& b = part(root, "body");
        b.transform().set_position({at.x, at.y, 0});
        return root;
    }
    // An instance of the shipped template "Vehicles/<kind>".
    Object& template_vehicle(const std::string& kind, Vec3 at = {}) {
        Object* v = scene().instantiate("Vehicles/" + kind, at, 0);
        if (!v) ADD_FAILURE() << "no template for " << kind;
        v->set_name(kind);  // a level names its vehicles by their kind
        return *v;
    }

    // --- the level: control panel and controller. Call after the vehicles exist.
    game_script& start(std::vector<Object*> vehicles, int index = 0) {
        Object& canvas = object("Canvas");
        panel = &object("Control button", &canvas);
        for (const char* name : {"jointhook", "joint3Up", "joint3Down", "Left", "Right", "joystick", "head", "Switch"})
            object(name, panel);
        for (const char* icon : {"hook", "drop", "cone"}) object(icon, panel->find("jointhook")).add<Image>();
        Object& camera = object("Main Camera");
        controller = &camera.add<game_script>([&](game_script& g) {
            g.vehicles = std::move(vehicles);
            g.vehicleindex = index;
            g.xmin = -1000;
            g.xmax = 1000;
            g.gametime = 1e6f;  // no mission clock runs out during a test
        });
        return *controller;
    }

    Object& control(std::string_view path) const { return *panel->find(path); }
    Color icon_colour(std::string_view icon) const {
        return panel->find("jointhook")->find(icon)->get<Image>()->color;
    }

    test::TestEngine t;
    Object* panel = nullptr;
    game_script* controller = nullptr;
};

// A string, so that assertions compare the names and not where they are stored.
inline std::string colour_name(Color c) {
    if (c == Color::white()) return "white";
    if (c == Color::black()) return "black";
    if (c == Color{0, 1, 0, 1}) return "green";
    return "other";
}

}  // namespace hh::level_test
