// Forces on a body: what is added between two physics steps acts in the next step and is
// gone after it, and only a dynamic body is pushed.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "physics_test_support.h"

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

}  // namespace
}  // namespace hh::physics_test
