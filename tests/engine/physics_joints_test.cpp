// Joints: motors, limits, distances, joints made and undone at run time, and bodies and
// joints going away in any order.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/collision.h"
#include "physics_test_support.h"

namespace hh {
namespace {

using physics_test::PhysicsTest;
using physics_test::x_of;
using physics_test::y_of;

class PhysicsJoints : public PhysicsTest {
protected:
    // A static base at the origin with a dynamic part beside it, in zero gravity.
    PhysicsJoints() { world().set_gravity({0, 0}); }
    RigidBody& base() {
        Object& o = object("base", {0, 0});
        return body(o, BodyKind::static_body);
    }
    RigidBody& part(Vec2 at, Vec2 size = {0.5f, 0.5f}) {
        Object& o = object("part", at);
        RigidBody& b = body(o);
        box(o, size);
        return b;
    }
};

struct MotorCase {
    const char* kind;
    float speed;  // as commanded: degrees per second, or units per second for the slider
};

TEST_F(PhysicsJoints, MotorsTurnAndMoveTheConnectedBodyTheCommandedWay) {
    // For half a second: the joint's own reading and the connected body's pose both follow
    // the command, in sign and about in size.
    const std::vector<MotorCase> cases = {
        {"hinge", 90}, {"hinge", -90}, {"slider", 1}, {"slider", -1}, {"wheel", 180}, {"wheel", -180}};
    for (const MotorCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.speed));
        fresh_scene();
        world().set_gravity({0, 0});
        RigidBody& b = base();
        const std::string kind = c.kind;
        float reading = 0, moved = 0, expected = c.speed * 0.5f;
        if (kind == "hinge") {
            RigidBody& arm = part({1, 0}, {2, 0.2f});
            HingeJoint& j = b.object().add<HingeJoint>([&](HingeJoint& h) {
                h.set_connected_body(&arm);
                h.set_use_motor(true);
                h.set_motor_speed(c.speed);
            });
            seconds(0.5f);
            reading = j.angle();
            moved = arm.rotation();
            EXPECT_NEAR(j.speed(), c.speed, 1);
        } else if (kind == "slider") {
            RigidBody& car = part({0, 0});
            SliderJoint& j = b.object().add<SliderJoint>([&](SliderJoint& s) {
                s.set_connected_body(&car);
                s.set_use_motor(true);
                s.set_motor_speed(c.speed);
            });
            seconds(0.5f);
            reading = j.translation();
            moved = car.position().x;
            EXPECT_NEAR(car.position().y, 0, 1e-3f) << "it keeps to its axis";
        } else {
            Object& w = object("wheel", {0, 0});
            RigidBody& wheel = body(w);
            circle(w, 0.5f);
            WheelJoint& j = b.object().add<WheelJoint>([&](WheelJoint& wj) {
                wj.set_connected_body(&wheel);
                wj.set_use_motor(true);
                wj.set_motor_speed(c.speed);
            });
            seconds(0.5f);
            reading = j.joint_speed() * 0.5f;
            moved = wheel.rotation();
            EXPECT_NEAR(j.joint_speed(), c.speed, 2);
        }
        EXPECT_NEAR(reading, expected, std::abs(expected) * 0.1f);
        EXPECT_NEAR(moved, expected, std::abs(expected) * 0.1f);
    }
}

// A speed set while the physics joint exists (a control worked during play) takes the units a
// speed set before it was made takes: degrees per second for hinges and wheels, units per
// second for sliders. Read back from the joint and from the connected body.
TEST_F(PhysicsJoints, SpeedsSetOnALiveMotorKeepTheirUnits) {
    const std::vector<MotorCase> cases = {{"hinge", 90}, {"hinge", -45}, {"slider", 1.5f}, {"wheel", -180}};
    for (const MotorCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.speed));
        fresh_scene();
        world().set_gravity({0, 0});
        RigidBody& b = base();
        const std::string kind = c.kind;
        // A joint of type J from the base to `connected`, its motor set once its Box2D joint
        // exists, so that the live setter converts the speed.
        auto drive = [&]<class J>(std::type_identity<J>, RigidBody& connected) -> J& {
            J& joint = b.object().add<J>([&](J& j) {
                j.set_connected_body(&connected);
                j.set_use_motor(true);
            });
            EXPECT_TRUE(joint.exists());
            joint.set_motor_speed(c.speed);
            seconds(0.5f);
            return joint;
        };
        float reading = 0, body_speed = 0;
        if (kind == "hinge") {
            RigidBody& arm = part({1, 0}, {2, 0.2f});
            reading = drive(std::type_identity<HingeJoint>{}, arm).speed();
            body_speed = arm.angular_velocity();
        } else if (kind == "slider") {
            RigidBody& car = part({0, 0});
            reading = drive(std::type_identity<SliderJoint>{}, car).speed();
            body_speed = car.velocity().x;
        } else {
            Object& w = object("wheel", {0, 0});
            RigidBody& wheel = body(w);
            circle(w, 0.5f);
            reading = drive(std::type_identity<WheelJoint>{}, wheel).joint_speed();
            body_speed = wheel.angular_velocity();
        }
        const float tolerance = kind == "slider" ? 0.02f : 2;
        EXPECT_NEAR(reading, c.speed, tolerance);
        EXPECT_NEAR(body_speed, c.speed, tolerance);
    }
}

TEST_F(PhysicsJoints, AWorldAnchoredHingeTurnsItsOwnBodyTheOtherWay) {
    // The connected side is the world: it turns anticlockwise relative to the arm, so the
    // arm turns clockwise in the world.
    Object& o = object("arm", {0, 0});
    RigidBody& arm = body(o);
    box(o, {2, 0.2f});
    HingeJoint& j = o.add<HingeJoint>([](HingeJoint& h) {
        h.set_use_motor(true);
        h.set_motor_speed(90);
    });
    seconds(0.5f);
    EXPECT_NEAR(j.angle(), 45, 4);
    EXPECT_NEAR(arm.rotation(), -45, 4);
    EXPECT_NEAR(arm.position().x, 0, 1e-3f) << "it turns about its anchor";
}

TEST_F(PhysicsJoints, LimitsHoldAndFollowChangesAtRunTime) {
    RigidBody& b = base();
    RigidBody& arm = part({1, 0}, {2, 0.2f});
    HingeJoint& hinge = b.object().add<HingeJoint>([&](HingeJoint& h) {
        h.set_connected_body(&arm);
        h.set_use_motor(true);
        h.set_motor_speed(90);
        h.set_max_motor_torque(50);
        h.set_use_limits(true);
        h.set_limits(-30, 30);
    });
    seconds(1.5f);
    EXPECT_NEAR(hinge.angle(), 30, 1);
    hinge.set_limits(-10, 60);
    seconds(1.5f);
    EXPECT_NEAR(hinge.angle(), 60, 1);
    hinge.set_motor_speed(-90);
    seconds(1.5f);
    EXPECT_NEAR(hinge.angle(), -10, 1);
    hinge.set_use_motor(false);
    hinge.set_use_limits(false);
    world().set_gravity({0, -9.81f});
    seconds(0.5f);
    EXPECT_LT(hinge.angle(), -30) << "free of motor and limits it swings down";
    EXPECT_LT(arm.rotation(), -30);

    // A slider's limits work the same way, and a reversed pair is taken in order.
    fresh_scene();
    world().set_gravity({0, 0});
    RigidBody& b2 = base();
    RigidBody& car = part({0, 0});
    SliderJoint& slider = b2.object().add<SliderJoint>([&](SliderJoint& s) {
        s.set_connected_body(&car);
        s.set_use_motor(true);
        s.set_motor_speed(2);
        s.set_use_limits(true);
        s.set_limits(0.5f, -0.5f);
    });
    seconds(1);
    EXPECT_NEAR(slider.translation(), 0.5f, 0.02f);
    slider.set_limits(-0.5f, 1.5f);
    seconds(1);
    EXPECT_NEAR(slider.translation(), 1.5f, 0.02f);
    EXPECT_NEAR(car.position().x, 1.5f, 0.02f);
}

// A vehicle built facing the other way is the same vehicle under a mirror: its hinges turn
// the other way, so their limits hold the mirrored range. Unmirrored, a range of 0..40 lets
// the arm turn up to 40 and not below 0; mirrored, the arm goes down to -40 and not above 0.
TEST_F(PhysicsJoints, AMirroredHingeHoldsTheMirroredRange) {
    for (const bool mirrored : {false, true}) {
        fresh_scene();
        world().set_gravity({0, 0});
        Object& own = object("base", {0, 0});
        if (mirrored) own.transform().set_local_scale({-1, 1, 1});
        RigidBody& b = body(own, BodyKind::static_body);
        RigidBody& arm = part({1, 0}, {2, 0.2f});
        HingeJoint& hinge = b.object().add<HingeJoint>([&](HingeJoint& h) {
            h.set_connected_body(&arm);
            h.set_use_motor(true);
            h.set_max_motor_torque(50);
            h.set_use_limits(true);
            h.set_limits(0, 40);
        });
        const float far = mirrored ? -40.0f : 40.0f;
        hinge.set_motor_speed(far > 0 ? 90 : -90);
        seconds(1.5f);
        EXPECT_NEAR(hinge.angle(), far, 1) << (mirrored ? "mirrored" : "plain");
        hinge.set_motor_speed(far > 0 ? -90 : 90);
        seconds(1.5f);
        EXPECT_NEAR(hinge.angle(), 0, 1) << (mirrored ? "mirrored" : "plain");
        // Limits changed at run time are mirrored the same way.
        hinge.set_limits(-10, 20);
        hinge.set_motor_speed(far > 0 ? -90 : 90);
        seconds(1.5f);
        EXPECT_NEAR(hinge.angle(), mirrored ? 10 : -10, 1) << (mirrored ? "mirrored" : "plain");
    }
}

TEST_F(PhysicsJoints, AShorterDistanceLiftsASleepingLoad) {
    world().set_gravity({0, -9.81f});
    Object& anchor = object("anchor", {0, 5});
    RigidBody& a = body(anchor, BodyKind::static_body);
    Object& load = object("load", {0, 3});
    body(load);
    box(load, {0.5f, 0.5f});
    DistanceJoint& rope = load.add<DistanceJoint>([&](DistanceJoint& d) { d.set_connected_body(&a); });
    EXPECT_NEAR(rope.distance(), 2, 1e-4f) << "taken from where the bodies are";
    seconds(3);
    ASSERT_FALSE(load.get<RigidBody>()->is_awake()) << "the load must be asleep for this test";
    rope.set_distance(1);
    seconds(1);
    EXPECT_NEAR(y_of(load), 4, 0.05f);
    EXPECT_NEAR(rope.current_length(), 1, 0.05f);
}

TEST_F(PhysicsJoints, ARopeOnlyHoldsAtItsFullLength) {
    struct Case {
        bool max_only;
        float y_after_short_while;  // of the load after 0.2 s, starting at 4 under an anchor at 5
    };
    // A rod pushes the load out to its length at once; a rope lets it fall freely at first.
    for (const Case c : {Case{false, 3}, Case{true, 4 - 0.5f * 9.81f * 0.04f}}) {
        SCOPED_TRACE(c.max_only ? "rope" : "rod");
        fresh_scene();
        Object& anchor = object("anchor", {0, 5});
        RigidBody& a = body(anchor, BodyKind::static_body);
        Object& load = object("load", {0, 4});
        body(load);
        box(load, {0.5f, 0.5f});
        DistanceJoint& j = load.add<DistanceJoint>([&](DistanceJoint& d) {
            d.set_connected_body(&a);
            d.set_distance(2);
            d.set_max_distance_only(c.max_only);
        });
        seconds(0.2f);
        EXPECT_NEAR(y_of(load), c.y_after_short_while, 0.05f);
        seconds(2);
        EXPECT_NEAR(j.current_length(), 2, 0.05f);
    }
}

// Takes hold of what lands on it with a hinge at the touching point, from inside its hook.
class grabber : public Behaviour {
public:
    HingeJoint* joint = nullptr;
    int grabs = 0;
    HH_INLINE_COMPONENT(grabber)
    static void describe(TypeBuilder<grabber>&) {}
    void on_collision_enter(const Collision& c) override {
        if (joint || !c.other_body || c.contact_points.empty()) return;
        ++grabs;
        const Vec2 p = c.contact_points[0];
        joint = &object().add<HingeJoint>([&](HingeJoint& h) {
            h.set_connected_body(c.other_body);
            h.set_anchor(transform().inverse_transform_point(p));
            h.set_connected_anchor(c.other_object->transform().inverse_transform_point(p));
            h.set_enable_collision(true);
        });
    }
};

TEST_F(PhysicsJoints, AHingeAddedInACollisionHookHoldsAndLetsGo) {
    world().set_gravity({0, -9.81f});
    Object& hook = object("hook", {0, 0});
    RigidBody& hook_body = body(hook, BodyKind::kinematic_body);
    box(hook, {1, 0.2f});
    grabber& g = hook.add<grabber>();
    Object& load = object("load", {0, 1});
    body(load);
    box(load, {0.5f, 0.5f});
    seconds(1);
    ASSERT_NE(g.joint, nullptr);
    EXPECT_TRUE(g.joint->exists());
    EXPECT_EQ(g.grabs, 1);

    // The hook drops far faster than gravity: only the hinge keeps the load with it.
    const float offset = y_of(load) - y_of(hook);
    hook_body.set_velocity({0, -10});
    seconds(0.5f);
    EXPECT_NEAR(y_of(load) - y_of(hook), offset, 0.15f);

    // Stopped, then let go: as the hook drops again the load stays behind.
    hook_body.set_velocity({0, 0});
    seconds(0.3f);
    g.joint->remove();
    EXPECT_FALSE(g.joint->exists()) << "it lets go at once";
    hook_body.set_velocity({0, -10});
    seconds(0.3f);
    EXPECT_GT(y_of(load) - y_of(hook), offset + 1) << "the load is left behind";
    EXPECT_EQ(hook.get<HingeJoint>(), nullptr) << "the component is gone by the end of the frame";
}

struct TeardownCase {
    const char* what;
    std::function<void(Scene&, Object& own, Object& other)> act;
    bool joint_holds;  // afterwards
};

TEST_F(PhysicsJoints, BodiesAndJointsGoAwaySafelyInAnyOrder) {
    const std::vector<TeardownCase> cases = {
        {"connected body first", [](Scene& s, Object&, Object& other) { s.destroy(other); }, false},
        {"own body first", [](Scene& s, Object& own, Object&) { s.destroy(own); }, false},
        {"both in one frame",
         [](Scene& s, Object& own, Object& other) {
             s.destroy(other);
             s.destroy(own);
         },
         false},
        {"the joint alone", [](Scene& s, Object& own, Object&) { s.destroy(*own.get<HingeJoint>()); }, false},
        {"the connected body's component alone",
         [](Scene& s, Object&, Object& other) { s.destroy(*other.get<RigidBody>()); }, false},
        {"nothing yet: the next scene takes it all down", [](Scene&, Object&, Object&) {}, true},
    };
    for (const TeardownCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_scene();
        RigidBody& own = part({0, 0});
        Object& other = object("other", {1, 0});
        RigidBody& other_body = body(other);
        box(other, {0.5f, 0.5f});
        HingeJoint& j = own.object().add<HingeJoint>([&](HingeJoint& h) {
            h.set_connected_body(&other_body);
            h.set_anchor({0.5f, 0});
        });
        seconds(0.1f);
        ASSERT_TRUE(j.exists());
        c.act(scene(), own.object(), other);
        seconds(0.5f);
        Object* left = scene().find("part");
        HingeJoint* still = left ? left->get<HingeJoint>() : nullptr;
        EXPECT_EQ(still && still->exists(), c.joint_holds);
        if (still && !c.joint_holds) {
            EXPECT_EQ(still->connected_body(), nullptr) << "it forgets the body that went";
        }
    }
    fresh_scene();
}

TEST_F(PhysicsJoints, ConnectedAnchorDefaultsToTheAnchorsWorldPoint) {
    RigidBody& b = base();
    Object& o = object("part", {2, 1});
    o.transform().set_local_scale({2, 2, 1});
    RigidBody& p = body(o);
    box(o, {0.5f, 0.5f});
    HingeJoint& j = o.add<HingeJoint>([&](HingeJoint& h) {
        h.set_connected_body(&b);
        h.set_anchor({0.5f, 0});  // one unit right of the part's origin at scale 2
    });
    ASSERT_TRUE(j.connected_anchor().has_value());
    EXPECT_NEAR(j.connected_anchor()->x, 3, 1e-4f);
    EXPECT_NEAR(j.connected_anchor()->y, 1, 1e-4f);
    // Pushed around, the part keeps turning about that point.
    p.set_velocity({0, 3});
    seconds(0.5f);
    const Vec2 anchor_now = o.transform().transform_point({0.5f, 0});
    EXPECT_NEAR(anchor_now.x, 3, 0.02f);
    EXPECT_NEAR(anchor_now.y, 1, 0.02f);
}

}  // namespace
}  // namespace hh
