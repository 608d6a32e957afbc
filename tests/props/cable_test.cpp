// Cables in small scenes: the reel of the current vehicle's cable, the two slider rigs that
// move their own limits, and the drawn line that follows its ends.
//
// The level controller sits on "Main Camera" for the reel to read, switched off so that its
// own hooks stay out of these scenes.
#include <gtest/gtest.h>

#include <string>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "props/linerendererclass.h"
#include "props/rope.h"
#include "props/selfloading.h"
#include "props/tower_rope.h"
#include "support/test_engine.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct CableScene : ::testing::Test {
    test::TestEngine t;
    Object& camera = t.scene().create("Main Camera");
    game_script& gs = camera.add<game_script>([](game_script& g) { g.set_enabled(false); });

    RigidBody& body(Object& o, BodyKind kind) {
        return o.add<RigidBody>([&](RigidBody& b) { b.set_kind(kind); });
    }
    // A vehicle root named as its kind, with a static cable part `part` holding a hook on a
    // distance joint of the given length, and the reel on the part.
    struct Reel {
        DistanceJoint* joint;
        linerendererclass* reel;
    };
    Reel crane(const std::string& kind, const std::string& part, float distance) {
        Object& root = t.scene().create(kind);
        Object& pulley = t.scene().create(part, &root);
        pulley.transform().set_position({0, 10, 0});
        body(pulley, BodyKind::static_body);
        Object& hook = t.scene().create("hook", &root);
        hook.transform().set_position({0, 10 - distance, 0});
        RigidBody& hook_body = body(hook, BodyKind::dynamic_body);
        DistanceJoint& j = pulley.add<DistanceJoint>([&](DistanceJoint& d) {
            d.set_connected_body(&hook_body);
            d.set_distance(distance);
        });
        gs.vehicles.push_back(&root);
        return {&j, &pulley.add<linerendererclass>()};
    }
};

TEST_F(CableScene, ReelMovesTheCurrentCableAStepAFrameUpToItsBounds) {
    struct Case {
        const char* what;
        float start;
        int command;
        float after_one, after_two;
    } cases[] = {
        {"pays out past the longest and stops", 7.99f, -1, 8.02f, 8.02f},
        {"reels in past the shortest and stops", 1.01f, 1, 0.98f, 0.98f},
        {"pays out freely below the bound", 5.0f, -1, 5.03f, 5.06f},
        {"holds", 5.0f, 0, 5.0f, 5.0f},
        {"other commands hold", 5.0f, 2, 5.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reel r = crane("Tower Crane", "body", c.start);
        r.reel->localdirection = c.command;
        t.frames(1, kFrame);
        EXPECT_NEAR(r.joint->distance(), c.after_one, 1e-4f);
        t.frames(1, kFrame);
        EXPECT_NEAR(r.joint->distance(), c.after_two, 1e-4f);
        // Every reel acts on the current cable, so the old crane goes before the next case.
        t.scene().destroy(*gs.vehicles[0]);
        gs.vehicles.clear();
        t.frames(1, kFrame);
    }
}

TEST_F(CableScene, ReelFollowsTheCataloguePartAndScenesLongestCable) {
    // The telescopic crane's cable hangs from "body2"; a scene may lengthen the cable.
    Reel r = crane("Telescopic Crane", "body2", 9.99f);
    r.reel->maxlength = 10;
    r.reel->localdirection = -1;
    t.frames(2, kFrame);
    EXPECT_NEAR(r.joint->distance(), 10.02f, 1e-4f);
}

TEST_F(CableScene, ReelHoldsWhileTheLevelIsFrozen) {
    // A reel button held as a menu opens: the command stays, the cable must not move.
    Reel r = crane("Tower Crane", "body", 5.0f);
    r.reel->localdirection = -1;
    t.engine.time().time_scale = 0;
    t.frames(60, kFrame);
    EXPECT_FLOAT_EQ(r.joint->distance(), 5.0f);
    t.engine.time().time_scale = 1;
    t.frames(1, kFrame);
    EXPECT_NEAR(r.joint->distance(), 5.03f, 1e-4f);
}

TEST_F(CableScene, ReelOnlyActsWhenTheCurrentKindHasACable) {
    // A "Firetruck" carrying a reel on "body": not a kind with a reelable cable.
    Reel fire = crane("Firetruck", "body", 3.0f);
    fire.reel->localdirection = -1;
    t.frames(3, kFrame);
    EXPECT_FLOAT_EQ(fire.joint->distance(), 3.0f);

    // With no vehicle at the index, nothing is reeled either.
    Reel tower = crane("Tower Crane", "body", 3.0f);
    tower.reel->localdirection = -1;
    gs.vehicleindex = 7;
    t.frames(3, kFrame);
    EXPECT_FLOAT_EQ(tower.joint->distance(), 3.0f);
}

// --- slider rigs -------------------------------------------------------------------------------

struct SliderScene : ::testing::Test {
    test::TestEngine t;
    SliderJoint& slider_on(Object& o, float lower, float upper) {
        o.add<RigidBody>([](RigidBody& b) { b.set_kind(BodyKind::dynamic_body); });
        return o.add<SliderJoint>([&](SliderJoint& s) {
            s.set_use_limits(true);
            s.set_limits(lower, upper);
        });
    }
};

TEST_F(SliderScene, TowerRopeKeepsTheSpanBetweenFourAndFixeddiff) {
    struct Case {
        const char* what;
        int direction;
        float lower, upper;
        float lower_after;  // one frame later
    } cases[] = {
        {"shortens", 1, 0, 6, 0.025f},
        {"span exactly 4 does not shorten", 1, 0, 4, 0},
        {"lengthens", -1, 0, 6, -0.025f},
        {"span exactly fixeddiff does not lengthen", -1, 0, 12, 0},
        {"other directions hold", 2, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& rig = t.scene().create("rig");
        tower_rope& tr = rig.add<tower_rope>([&](tower_rope& r) { r.direction = c.direction; });
        SliderJoint& s = slider_on(t.scene().create("hinge", &rig), c.lower, c.upper);
        ASSERT_FLOAT_EQ(tr.fixeddiff, 12);
        t.frames(1, kFrame);
        EXPECT_NEAR(s.lower_translation(), c.lower_after, 1e-5f);
        EXPECT_FLOAT_EQ(s.upper_translation(), c.upper);
        t.scene().destroy(rig);
        t.frames(1, kFrame);
    }
}

TEST_F(SliderScene, SelfloadingRaisesToOneBelowTheTopAndLowersWithoutBound) {
    Object& up = t.scene().create("up");
    SliderJoint& su = slider_on(up, 0, 1.015f);
    up.add<selfloading>([](selfloading& s) {
        s.move = true;
        s.direction = 1;
    });
    Object& down = t.scene().create("down");
    SliderJoint& sd = slider_on(down, 0, 1);
    selfloading& ld = down.add<selfloading>([](selfloading& s) {
        s.move = true;
        s.direction = -1;
    });
    Object& idle = t.scene().create("idle");
    SliderJoint& si = slider_on(idle, 0, 1);
    idle.add<selfloading>([](selfloading& s) { s.direction = -1; });  // move is off

    t.frames(300, kFrame);
    EXPECT_NEAR(su.lower_translation(), 0.02f, 1e-5f) << "two steps, then 0.02 is no longer below 0.015";
    EXPECT_NEAR(sd.lower_translation(), -3.0f, 1e-3f) << "no bound downwards";
    EXPECT_FLOAT_EQ(si.lower_translation(), 0);

    ld.move = false;
    t.frames(10, kFrame);
    EXPECT_NEAR(sd.lower_translation(), -3.0f, 1e-3f);
}

// --- drawn line ------------------------------------------------------------------------------

TEST(RopeLine, FollowsMovingEndsInTheSameFrame) {
    test::TestEngine t;
    t.scene().physics().set_gravity({0, -9.81f});
    Object& pulley = t.scene().create("pulley");
    Object& hook = t.scene().create("hook");
    hook.transform().set_position({1, 2, 0});
    hook.add<RigidBody>([](RigidBody& b) { b.set_kind(BodyKind::dynamic_body); });  // falls
    hook.add<BoxCollider>([](BoxCollider& c) { c.set_size({0.4f, 0.4f}); });
    Object& cable = t.scene().create("cable");
    LineRenderer& line = cable.add<LineRenderer>([](LineRenderer& l) {
        l.use_world_space = false;  // as a template may leave it
        l.sorting_order = 8;
    });
    rope& r = cable.add<rope>([&](rope& ro) {
        ro.initialpoint = &pulley;
        ro.finalpoint = &hook;
        ro.order = 3;
    });

    auto expect_ends = [&] {
        ASSERT_EQ(line.points.size(), 2u);
        const Vec3 a = pulley.transform().position(), b = hook.transform().position();
        EXPECT_FLOAT_EQ(line.world_point(0).x, a.x);
        EXPECT_FLOAT_EQ(line.world_point(0).y, a.y);
        EXPECT_FLOAT_EQ(line.world_point(1).x, b.x);
        EXPECT_FLOAT_EQ(line.world_point(1).y, b.y);
    };
    for (int i = 0; i < 5; ++i) {
        pulley.transform().set_position({0.5f * static_cast<float>(i), 6, 0});
        t.frames(1, kFrame);
        expect_ends();
    }
    EXPECT_LT(hook.transform().position().y, 2.0f) << "the hook fell, and the line with it";
    EXPECT_EQ(line.sorting_order, rope::cable_order);

    r.defaultorder = false;
    t.frames(1, kFrame);
    EXPECT_EQ(line.sorting_order, 3);
}

}  // namespace
}  // namespace hh
