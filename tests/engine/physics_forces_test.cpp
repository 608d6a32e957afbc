// Forces on a body: what is added between two physics steps acts in the next step and is
// gone after it, and only a dynamic body is pushed. A velocity set through the step is the
// one the body moves at, whatever gravity and damping take from it in that step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "physics_test_support.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace hh::physics_test {
namespace {

class Forces : public PhysicsTest {
public:
    RigidBody& free_body(BodyKind kind = BodyKind::dynamic_body) {
        Object& o = object("ball", {0, 0});
        RigidBody& b = body(o, kind);
        b.set_gravity_scale(0);
        b.set_mass(2);
        box(o, {1, 1});
        return b;
    }
    // Frames of 1/60 s until one physics step has run (a frame holds one step at most).
    void step() {
        const long long before = t.engine.time().physics_steps;
        while (t.engine.time().physics_steps == before) t.frames(1);
    }
};

TEST_F(Forces, AddUpUntilTheNextStepAndAreGoneAfterIt) {
    RigidBody& b = free_body();
    step();
    struct Case {
        int pushes;       // add_force calls before the step
        float after;      // x velocity after it
    };
    // 4 newtons on 2 kg for 0.02 s: 0.04 units a second each push.
    for (const Case c : {Case{1, 0.04f}, Case{0, 0.04f}, Case{3, 0.16f}, Case{0, 0.16f}}) {
        for (int i = 0; i < c.pushes; ++i) b.add_force({4, 0});
        step();
        EXPECT_NEAR(b.velocity().x, c.after, 1e-5f) << c.pushes << " pushes";
        EXPECT_NEAR(b.velocity().y, 0, 1e-6f);
    }
}

TEST_F(Forces, PushOnlyDynamicBodies) {
    for (BodyKind kind : {BodyKind::kinematic_body, BodyKind::static_body}) {
        RigidBody& b = free_body(kind);
        step();
        b.add_force({100, 100});
        step();
        EXPECT_EQ(b.velocity().x, 0);
        EXPECT_EQ(b.position().x, 0);
        fresh_scene();
    }
}

// Sets its body's velocity through every physics step, as a controller flying a body does.
struct steady_flight : Behaviour {
    Vec2 velocity;
    void on_physics_step() override {
        object().get<RigidBody>()->set_velocity_through_step(velocity, Time::fixed_delta_time);
    }
    HH_INLINE_COMPONENT(steady_flight)
    static void describe(TypeBuilder<steady_flight>&) {}
};

TEST(SteadyFlight, TheBodyMovesAtTheVelocitySetThroughTheStep) {
    const test::TempDir folder("steady_flight");
    // Light and heavy gravity, with and without damping, and a kinematic body gravity leaves
    // alone; no colliders, so nothing but the step itself acts.
    test::write_file(std::filesystem::path(folder.path()) / scene_file_name("Sky"), R"({"objects": [
      {"name": "plain", "components": [{"type": "RigidBody", "mass": 6}]},
      {"name": "damped", "components": [{"type": "RigidBody", "mass": 8, "linear_damping": 0.1}]},
      {"name": "heavy", "components": [{"type": "RigidBody", "gravity_scale": 2.5, "linear_damping": 0.8}]},
      {"name": "floaty", "components": [{"type": "RigidBody", "gravity_scale": -0.5}]},
      {"name": "rail", "components": [{"type": "RigidBody", "kind": "kinematic"}]}]})");
    test::TestEngine e(test::test_config({folder.path(), HH_TEST_FIXTURES, HH_ASSETS_DIR}));
    ASSERT_TRUE(e.engine.scenes().load_now("Sky"));
    e.scene().physics().set_gravity({0, -9.81f});

    for (const Vec2 v : {Vec2{0, 0}, Vec2{0, 4}, Vec2{-7, -2.5f}}) {
        SCOPED_TRACE(testing::Message() << "velocity " << v.x << ", " << v.y);
        for (const char* name : {"plain", "damped", "heavy", "floaty", "rail"}) {
            Object& o = *e.scene().find(name);
            if (auto* flight = o.get<steady_flight>()) flight->velocity = v;
            else o.add<steady_flight>([&](steady_flight& f) { f.velocity = v; });
        }
        e.frames(2);  // the new velocity is in place
        const long long steps0 = e.engine.time().physics_steps;
        std::vector<Vec2> from;
        for (const char* name : {"plain", "damped", "heavy", "floaty", "rail"})
            from.push_back(e.scene().find(name)->get<RigidBody>()->position());
        e.frames(180);
        const float seconds = static_cast<float>(e.engine.time().physics_steps - steps0) * Time::fixed_delta_time;
        ASSERT_GT(seconds, 2.5f);
        size_t i = 0;
        for (const char* name : {"plain", "damped", "heavy", "floaty", "rail"}) {
            const Vec2 moved = e.scene().find(name)->get<RigidBody>()->position() - from[i++];
            EXPECT_NEAR(moved.x, v.x * seconds, 1e-3f) << name;
            EXPECT_NEAR(moved.y, v.y * seconds, 1e-3f) << name;
        }
    }
}

}  // namespace
}  // namespace hh::physics_test
