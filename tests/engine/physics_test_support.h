#pragma once
// Small scenes for the physics tests: bodies, grounds and balls built in code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "support/test_engine.h"

namespace hh::physics_test {

class PhysicsTest : public ::testing::Test {
public:
    // The built-in assets bring the game's layers.json.
    explicit PhysicsTest(EngineConfig c = test::test_config({HH_TEST_FIXTURES, HH_ASSETS_DIR})) : t(std::move(c)) {}

    Scene& scene() { return t.scene(); }
    PhysicsWorld& world() { return scene().physics(); }
    // Starts over with an empty live scene (the old one is torn down).
    void fresh_scene() { t.engine.scenes().set_active(std::make_unique<Scene>("Test")); }
    void seconds(float s) { t.frames(static_cast<int>(std::lround(s * 60))); }

    // An object at a world position.
    Object& object(const std::string& name, Vec2 at, Object* parent = nullptr) {
        Object& o = scene().create(name, parent);
        o.transform().set_position({at.x, at.y, 0});
        return o;
    }
    RigidBody& body(Object& o, BodyKind kind = BodyKind::dynamic_body) {
        return o.add<RigidBody>([&](RigidBody& b) { b.set_kind(kind); });
    }
    BoxCollider& box(Object& o, Vec2 size, bool trigger = false) {
        return o.add<BoxCollider>([&](BoxCollider& c) {
            c.set_size(size);
            c.set_trigger(trigger);
        });
    }
    CircleCollider& circle(Object& o, float radius, bool trigger = false) {
        return o.add<CircleCollider>([&](CircleCollider& c) {
            c.set_radius(radius);
            c.set_trigger(trigger);
        });
    }
    // A static slab whose top is at `top`, fixed in the world (no rigid body).
    Object& ground(const std::string& name = "Ground", float top = 0, float width = 40) {
        Object& g = object(name, {0, top - 0.5f});
        box(g, {width, 1});
        return g;
    }
    // A dynamic ball.
    Object& ball(const std::string& name, Vec2 at, float radius = 0.25f) {
        Object& b = object(name, at);
        body(b);
        circle(b, radius);
        return b;
    }

    test::TestEngine t;
};

inline float y_of(const Object& o) { return o.transform().position().y; }
inline float x_of(const Object& o) { return o.transform().position().x; }

}  // namespace hh::physics_test
