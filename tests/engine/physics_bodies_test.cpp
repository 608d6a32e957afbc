// Bodies and their objects, colliders' shapes, layers, queries, stepping and scene files.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/loader.h"
#include "engine/core/scene_manager.h"
#include "physics_test_support.h"
#include "support/files.h"

namespace hh {
namespace {

using physics_test::PhysicsTest;
using physics_test::x_of;
using physics_test::y_of;

using test::write_file;

using PhysicsBodies = PhysicsTest;

// Time scale decides how many fixed steps a real second holds: 50 at scale 1, which is 0.02 s of
// game time a step, 25 at one half and none at 0. The step itself does not shrink.
TEST_F(PhysicsBodies, StepsFollowScaledTime) {
    struct Case {
        float time_scale;
        long long steps_per_second;
    };
    for (const Case c : {Case{1, 50}, Case{0.5f, 25}, Case{0, 0}}) {
        SCOPED_TRACE(c.time_scale);
        // Each case expects its own count, 25 after 50 and not 75, so the steps have to be counted
        // from zero in a new scene.
        fresh_scene();
        Object& b = ball("ball", {0, 10});
        t.engine.time().time_scale = c.time_scale;
        seconds(1);
        EXPECT_EQ(world().step_count(), c.steps_per_second);
        // Free fall over the scaled second, or none at all when time stands still.
        const float s = c.time_scale;
        // At scale 1 the ball falls about 4.9 units and at one half about 1.23, since the distance
        // goes with the square of the time. The tolerance narrows from 0.2 to 0.1 as the scale
        // goes to 0.
        EXPECT_NEAR(10 - y_of(b), 0.5f * 9.81f * s * s, 0.1f + 0.1f * s);
    }
    // The last case leaves time standing still, so normal speed is put back before the test ends.
    t.engine.time().time_scale = 1;
}

// The link between body and object is tried both ways: steps write the object's pose, and a pose
// set on the object, or on its parent, reaches the body.
TEST_F(PhysicsBodies, BodiesMoveTheirObjectsAndScriptsMoveBodies) {
    ground();
    Object& b = ball("ball", {0, 3});
    seconds(0.5f);
    EXPECT_LT(y_of(b), 2) << "physics writes the pose";
    // Set from outside: the body jumps there and goes on from the new place.
    b.transform().set_position({5, 4, 0});
    // No step runs between setting the transform and this check, so the body must already report
    // the new place when it is asked.
    EXPECT_EQ(b.get<RigidBody>()->position(), Vec2(5, 4));
    // A fall of 3.75 units, from 4 down to the ball's radius of 0.25, takes under 0.9 s even from
    // rest, so the ball has time to settle.
    seconds(1.5f);
    EXPECT_NEAR(x_of(b), 5, 0.01f);
    EXPECT_NEAR(y_of(b), 0.25f, 0.02f) << "it landed under the new place";

    // A body on a child object follows when a script moves the parent.
    Object& rig = object("rig", {0, 0});
    Object& crate = object("crate", {0, 6}, &rig);
    // Gravity does not pull a kinematic body, and no step runs after this, so the crate's whole
    // change of place comes from its parent: (0, 6) becomes (10, 6).
    RigidBody& crate_body = body(crate, BodyKind::kinematic_body);
    box(crate, {1, 1});
    rig.transform().set_position({10, 0, 0});
    EXPECT_EQ(crate_body.position(), Vec2(10, 6));
}

TEST_F(PhysicsBodies, ABodyWithoutCollidersStillFalls) {
    Object& lone = object("lone", {0, 5});
    EXPECT_FLOAT_EQ(body(lone, BodyKind::dynamic_body).mass(), 1);
    seconds(0.5f);
    EXPECT_LT(y_of(lone), 4.0f) << "a body with no shapes has mass 1 and falls";
}

TEST_F(PhysicsBodies, AnInactiveBodyNeitherMovesNorCollides) {
    Object& shelf = object("shelf", {0, 1});
    RigidBody& shelf_body = body(shelf);
    box(shelf, {2, 0.2f});
    Object& b = ball("ball", {0, 3});
    shelf.set_active(false);
    // In this second an active ball falls about 4.9 units from 3, well past the shelf at 1. The
    // shelf's own height is compared exactly, as even one step of falling would change it.
    seconds(1);
    EXPECT_EQ(y_of(shelf), 1) << "an inactive body stays where it is";
    EXPECT_LT(y_of(b), 0) << "and nothing lands on it";
    shelf.set_active(true);
    seconds(0.5f);
    EXPECT_LT(y_of(shelf), 0.5f) << "live again, it falls";
    EXPECT_TRUE(shelf_body.is_awake());
}

// Follows one body through two settings that must not disturb each other: whether it is kinematic,
// and whether its mass comes from its shapes or was set by hand.
TEST_F(PhysicsBodies, KinematicHoldsStillAndMassFollowsDensityUnlessSet) {
    Object& o = object("crate", {0, 5});
    RigidBody& b = body(o);
    box(o, {2, 1});
    EXPECT_NEAR(b.mass(), 2, 1e-4f) << "density 1 over 2 square units";
    seconds(0.5f);
    // After half a second of falling the crate moves at about 4.9 units a second. The switch has
    // to bring that to zero, or the height read next would not hold.
    b.set_kinematic(true);
    const float y = y_of(o);
    seconds(0.5f);
    EXPECT_EQ(y_of(o), y) << "kinematic stops it where it is";
    EXPECT_EQ(b.velocity(), Vec2(0, 0));
    EXPECT_NEAR(b.mass(), 2, 1e-4f) << "the mass is kept for when it is dynamic again";
    b.set_kinematic(false);
    b.set_mass(8);
    EXPECT_NEAR(b.mass(), 8, 1e-4f);
    // A second collider off to one side: the set mass stays, the centre moves with the shapes.
    Object& side = object("side", {1.5f, 5}, &o);
    box(side, {1, 1});
    EXPECT_NEAR(b.mass(), 8, 1e-4f);
    // The 2 by 1 box at 0 and the 1 by 1 box at 1.5 balance at (2 * 0 + 1 * 1.5) / 3 = 0.5. The
    // set mass of 8 changes the total weight, not where it lies.
    EXPECT_NEAR(b.world_center_of_mass().x - x_of(o), 0.5f, 1e-3f);
    // Zero is not a mass here but takes the set one away. The two boxes then weigh by their areas
    // again, 2 + 1 = 3, with the child's collider counted.
    b.set_mass(0);
    EXPECT_NEAR(b.mass(), 3, 1e-4f) << "back to the densities";
}

TEST_F(PhysicsBodies, ShapesTakeTheObjectsScaleAndPlaceOnTheirBody) {
    struct Case {
        const char* what;
        Vec3 scale;
        Vec2 inside, outside;  // world points, the object at (10, 0)
    };
    // A unit box offset half a unit to the right: plain it spans x 10..11.
    const std::vector<Case> cases = {
        {"plain", {1, 1, 1}, {10.9f, 0.4f}, {9.9f, 0}},
        {"stretched", {3, 1, 1}, {12.9f, 0}, {10.5f, 0.6f}},
        {"mirrored", {-1, 1, 1}, {9.1f, 0}, {10.1f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_scene();
        Object& o = object("thing", {10, 0});
        // The scale is set before the colliders are added, so they are built with it. Stretched by
        // 3 the box spans x 10 to 13, and mirrored it spans 9 to 10.
        o.transform().set_local_scale(c.scale);
        // A box with an L-shaped polygon beside it: concave shapes are cut, not hulled.
        BoxCollider& b = box(o, {1, 1});
        // The offset changes on a collider that already exists, so its shape has to be made again.
        // The offset is scaled too: half a unit right becomes 1.5 when stretched, and half a unit
        // left when mirrored.
        b.set_offset({0.5f, 0});
        // The L has a foot from x -2 to -0.6 below y 0 and an upright from -1 to -0.6 reaching y
        // 0.5. Mirroring also reverses the order in which its points go round.
        PolygonCollider& l = o.add<PolygonCollider>([](PolygonCollider& p) {
            p.set_points({{-2, -0.5f}, {-0.6f, -0.5f}, {-0.6f, 0.5f}, {-1, 0.5f}, {-1, 0}, {-2, 0}});
        });
        EXPECT_TRUE(b.overlaps_point(c.inside)) << "inside";
        EXPECT_FALSE(b.overlaps_point(c.outside)) << "outside";
        const float sx = c.scale.x;
        // The probes are scaled by the same x as the shape, so they stay in the foot, the upright
        // and the notch. For the foot, x is 8.5 plain, 5.5 stretched and 11.5 mirrored.
        EXPECT_TRUE(l.overlaps_point({10 - 1.5f * sx, -0.25f}));
        EXPECT_TRUE(l.overlaps_point({10 - 0.8f * sx, 0.25f}));
        EXPECT_FALSE(l.overlaps_point({10 - 1.5f * sx, 0.25f})) << "the notch of the L stays open";
    }
}

TEST_F(PhysicsBodies, ACompoundBodyCarriesItsChildColliders) {
    ground();
    Object& cart = object("cart", {0, 2});
    RigidBody& b = body(cart);
    // The cart stands on a single wheel under its middle and could tip over. With rotation fixed,
    // its height depends only on where the wheel is.
    b.set_fixed_rotation(true);
    box(cart, {2, 0.5f});
    Object& wheel = scene().create("wheel", &cart);
    wheel.transform().set_local_position({0, -0.5f, 0});
    circle(wheel, 0.25f);
    // The wheel has no RigidBody of its own, so its collider belongs to the body on its parent.
    EXPECT_EQ(wheel.get<CircleCollider>()->attached_body(), &b);
    seconds(2);
    // Resting on the wheel below its body: the body's origin is 0.75 above the ground.
    EXPECT_NEAR(y_of(cart), 0.75f, 0.05f);
    // Moved by a script, the part's shape moves on the body.
    wheel.transform().set_local_position({0, -1, 0});
    // The wheel now reaches half a unit into the ground, and this second lets the solver push the
    // cart up. It rests at 1 + 0.25 = 1.25, which shows that the moved shape is the one that
    // collides.
    seconds(1);
    EXPECT_NEAR(y_of(cart), 1.25f, 0.05f);
}

// Each case runs its own engine over an asset root with its own layers.json.
TEST(PhysicsLayers, TheMatrixDecidesWhatCollides) {
    const test::TempDir folder("layers");
    const std::string& dir = folder.path();
    // Only Ghost with Ground is ignored. Pairs that are not listed collide, so Ghost still lands
    // on Default and on another Ghost.
    write_file(std::filesystem::path(dir) / "layers.json",
               R"({"layers": ["Default", "Ghost", "Ground"], "ignore": [["Ghost", "Ground"]]})");
    struct Case {
        const char* ball_layer;
        const char* ground_layer;
        bool falls_through;
    };
    const std::vector<Case> cases = {
        {"Default", "Ground", false}, {"Ghost", "Ground", true},   {"Ghost", "Default", false},
        {"Ghost", "Ghost", false},    {"Nowhere", "Ground", false}, // unknown layers act as Default
    };
    std::vector<std::string> roots = {dir, HH_TEST_FIXTURES};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ball_layer) + " on " + c.ground_layer);
        test::TestEngine e(test::test_config(roots));
        Scene& s = e.scene();
        // Ghost comes from the file written above. Without it the name would be unknown and act as
        // Default, and the fall-through case would fail for the wrong reason.
        ASSERT_TRUE(s.physics().layers().has("Ghost"));
        Object& g = s.create("ground");
        g.set_layer(c.ground_layer);
        g.transform().set_position({0, -0.5f, 0});
        g.add<BoxCollider>([](BoxCollider& b) { b.set_size({10, 1}); });
        Object& b = s.create("ball");
        b.set_layer(c.ball_layer);
        b.transform().set_position({0, 1, 0});
        b.add<RigidBody>();
        b.add<CircleCollider>([](CircleCollider& cc) { cc.set_radius(0.25f); });
        e.frames(60);
        // The ground's top is at y 0, so a ball that lands rests near 0.25 and one that falls
        // through is far below. The limit of -1 lies clear of both.
        EXPECT_EQ(y_of(b) < -1, c.falls_through);
    }
}

TEST_F(PhysicsBodies, LayerChangesTakeEffectAtRunTime) {
    Object& g = ground();
    g.set_layer("Ground");
    Object& b = ball("ball", {0, 1});
    b.set_layer("Load");
    EXPECT_TRUE(world().layers().has("Load")) << "the built-in assets have the game's layers";
    seconds(1);
    ASSERT_NEAR(y_of(b), 0.25f, 0.02f);
    // The ball already rests on the ground, so the change must end a contact that exists and not
    // just prevent new ones. Free fall from 0.25 then ends near -0.98.
    world().set_layers_collide("Load", "Ground", false);
    seconds(0.5f);
    EXPECT_LT(y_of(b), -0.5f) << "the matrix changed under a resting ball";

    Object& b2 = ball("second", {3, 1});
    b2.set_layer("Load");
    // Load no longer collides with Ground at this point. The second ball can only land if its
    // collider has taken up the new layer.
    b2.set_layer("Vehicle");  // a new layer on a live collider
    seconds(1);
    EXPECT_NEAR(y_of(b2), 0.25f, 0.02f);
}

// No step runs in this test, so the queries have to see colliders as soon as they are made.
TEST_F(PhysicsBodies, QueriesFindCollidersByPointCircleAndRay) {
    Object& g = ground();
    g.set_layer("Ground");
    Object& zone = object("zone", {5, 2});
    box(zone, {2, 2}, true);
    Object& b = object("crate", {0, 3});
    body(b, BodyKind::static_body);
    box(b, {1, 1});

    // The crate is one unit high around y 3, so the ray from above meets its top at 3.5, with the
    // normal pointing up.
    const auto hit = world().raycast({0, 10}, {0, -10});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &b);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
    // The mask limits which layers the ray can hit. The crate is not on Ground, so the same ray
    // passes it and reaches the floor.
    const auto ground_only = world().raycast({0, 10}, {0, -10}, world().layers().mask_of({"Ground"}));
    ASSERT_TRUE(ground_only);
    EXPECT_EQ(&ground_only->collider->object(), &g);
    // This ray ends at y 1.5, inside the zone and above the ground, so the trigger is the only
    // thing it could meet.
    EXPECT_FALSE(world().raycast({5, 10}, {5, 1.5f})) << "rays pass triggers unless asked";
    EXPECT_TRUE(world().raycast({5, 10}, {5, 1.5f}, 0xFFFF, true));
    EXPECT_FALSE(world().raycast({1, 1}, {1, 1})) << "an empty ray hits nothing";

    // Point queries report triggers unless told not to, the opposite of rays.
    EXPECT_EQ(world().overlap_point({5, 2}), std::vector<Collider*>{zone.get<BoxCollider>()});
    EXPECT_TRUE(world().overlap_point({5, 2}, 0xFFFF, false).empty());
    // The circle reaches from y -0.1 to 3.1, just into the ground's top at 0 and past the crate's
    // underside at 2.5. The zone begins at x 4 and is out of reach.
    EXPECT_EQ(world().overlap_circle({0, 1.5f}, 1.6f).size(), 2u) << "the crate and the ground";
}

TEST(PhysicsScenes, FilesSetThePhysicsFieldsByName) {
    const test::TempDir folder("physics_scene");
    const std::string& dir = folder.path();
    write_file(std::filesystem::path(dir) / scene_file_name("Rig"), R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "layer": "Ground",
       "components": [{"type": "EdgeCollider", "points": [[-10, 0.5], [10, 0.5]], "friction": 0.9}]},
      {"name": "Truck", "position": [0, 1, 0], "components": [
         {"type": "RigidBody", "kind": "dynamic", "mass": 4, "angular_damping": 0.5},
         {"type": "BoxCollider", "size": [2, 0.5]},
         {"type": "WheelJoint", "connected_body": "Truck/wheel", "anchor": [0.8, -0.5],
          "frequency": 4, "use_motor": true, "motor_speed": -360, "max_motor_torque": 50}],
       "children": [
         {"name": "wheel", "position": [0.8, -0.5, 0], "components": [
            {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.3, "friction": 1}]},
         {"name": "hook", "position": [0, -1.5, 0], "components": [
            {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.1, "is_trigger": true},
            {"type": "DistanceJoint", "connected_body": "Truck", "max_distance_only": true}]}]}]})");
    // An unknown kind must make the load fail with an error that names both the field and the
    // object.
    write_file(std::filesystem::path(dir) / scene_file_name("Bad_Kind"), R"({"objects": [
      {"name": "Thing", "components": [{"type": "RigidBody", "kind": "floaty"}]}]})");

    test::TestEngine e(test::test_config({dir, HH_TEST_FIXTURES, HH_ASSETS_DIR}));
    ASSERT_TRUE(e.engine.scenes().load_now("Rig"));
    Scene& s = e.scene();
    Object* truck = s.find_path("Truck");
    ASSERT_NE(truck, nullptr);
    RigidBody* body = truck->get<RigidBody>();
    // The mass in the file wins over the shape: the 2 by 0.5 box would weigh 1 by its density.
    EXPECT_NEAR(body->mass(), 4, 1e-4f);
    WheelJoint* wheel = truck->get<WheelJoint>();
    ASSERT_TRUE(wheel->exists());
    // The file names the other body by its path in the scene, and the wheel is written after the
    // joint that needs it.
    EXPECT_EQ(wheel->connected_body(), s.find_path("Truck/wheel")->get<RigidBody>());
    DistanceJoint* rope = s.find_path("Truck/hook")->get<DistanceJoint>();
    ASSERT_TRUE(rope->exists());
    // The file gives no distance, so the joint takes the one between the two bodies: the hook
    // hangs 1.5 under the truck.
    EXPECT_NEAR(rope->distance(), 1.5f, 1e-4f) << "worked out from the hook's place";
    e.frames(120);
    EXPECT_GT(truck->transform().position().x, 1) << "a negative wheel speed rolls the truck right";

    Json dump;
    body->dump_state(dump);
    EXPECT_EQ(dump["kind"], "dynamic");
    EXPECT_GT(dump["velocity"][0].get<float>(), 0);
    EXPECT_NEAR(dump["mass"].get<float>(), 4, 1e-4f);
    Json wheel_dump;
    wheel->dump_state(wheel_dump);
    EXPECT_EQ(wheel_dump["motor_speed"], -360);
    // The motor speed above is the setting and comes back exactly, while this is the speed the
    // wheel really turns at, so only its sign and a rough size are checked.
    EXPECT_LT(wheel_dump["speed"].get<float>(), -100);

    std::string error;
    e.engine.scenes().on_error = [&](const ContentError& err) { error = err.what(); };
    EXPECT_FALSE(e.engine.scenes().load_now("Bad_Kind"));
    EXPECT_NE(error.find("kind"), std::string::npos) << error;
    EXPECT_NE(error.find("Thing"), std::string::npos) << error;
}

}  // namespace
}  // namespace hh
