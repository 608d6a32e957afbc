// The machinery that moves by itself and the loads that float, sink or drift, each in a
// level built from the shipped level template: the travelling crane, the bascule leaf, the
// automatic ship, the sinking barge, the hooked-ship flag, the drifting log, the wave
// bodies, the end-of-road stopper and the metro.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "props/automatic_ship.h"
#include "props/barge_sinking.h"
#include "props/bascule.h"
#include "props/gantry_crane_script.h"
#include "props/level_1_moving.h"
#include "props/metro.h"
#include "props/ship_hooked.h"
#include "props/special_log.h"
#include "props/wavecreator.h"
#include "support/level_fixture.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace hh::test {
namespace {

class Machinery : public LevelTest {
public:
    // A level whose only vehicle is a parked car far away, so nothing of the player's moves.
    game_script& level() { return play({&vehicle("Car", {500, 0})}); }
    // Physics steps and frames need not match one to one, so travel per step is worked out from
    // this counter and not from the number of frames.
    long long steps() { return scene().physics().step_count(); }
    static float x_of(const Object& o) { return o.transform().position().x; }
    static float y_of(const Object& o) { return o.transform().position().y; }
};

// --- travelling crane ------------------------------------------------------------------

TEST_F(Machinery, TheTravellingCraneMovesItsStepEveryPhysicsStepOnlyWhileMoveIsOneOrMinusOne) {
    struct Case {
        int move;
        float per_step;
    };
    // The sign is reversed: move -1 travels towards positive x and move 1 towards negative x. The
    // values 0, 2 and -2 must do nothing, which rules out using move as a plain factor.
    const std::vector<Case> cases = {{-1, 0.05f}, {1, -0.05f}, {0, 0}, {2, 0}, {-2, 0}};
    std::vector<Object*> cranes;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The cranes are placed 10 apart in height, so all cases can run in one scene without
        // touching each other.
        Object& c = object("crane " + std::to_string(i), nullptr, {0, 10.0f * static_cast<float>(i)});
        body(c, BodyKind::kinematic_body, 0);
        c.add<gantry_crane_script>([&](gantry_crane_script& g) {
            g.move = cases[i].move;
            g.movement = 0.05f;
        });
        cranes.push_back(&c);
    }
    level();
    // One frame is run first, so that the positions and the step counter are read from a scene
    // already in motion and start together.
    frames(1);
    const long long s0 = steps();
    std::vector<float> x0;
    for (Object* c : cranes) x0.push_back(x_of(*c));
    frames(30);
    // The expected travel is the number of steps times the step size, for example 30 steps of 0.05
    // make 1.5. The assertion that follows makes sure that enough steps ran for the comparison to
    // mean something.
    const float n = static_cast<float>(steps() - s0);
    ASSERT_GT(n, 20);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(x_of(*cranes[i]) - x0[i], n * cases[i].per_step, 1e-3) << "move " << cases[i].move;

    // No physics step, no travel.
    engine().time().time_scale = 0;
    const float held = x_of(*cranes[0]);
    frames(30);
    EXPECT_FLOAT_EQ(x_of(*cranes[0]), held);
}

// --- bascule leaf ------------------------------------------------------------------------

TEST_F(Machinery, TheBasculeLeafSwingsOnlyWhileTheBridgeIsCurrentAndFreezesInTheFrameOfTheSwitch) {
    Object& bridge = template_vehicle("Bascule Bridge", {0, 0, 0});
    Object& car = vehicle("Car", {-30, 0});
    Object& leaf = *bridge.find("body");
    ASSERT_NE(leaf.get<bascule>(), nullptr) << "the bridge's leaf carries the script";
    RigidBody& leaf_body = *leaf.get<RigidBody>();
    HingeJoint& hinge = *leaf.get<HingeJoint>();
    // The order of the list gives the bridge index 0 and the car index 1. The bridge is current at
    // first, so its leaf has to be dynamic.
    game_script& g = play({&bridge, &car});
    start();
    EXPECT_EQ(leaf_body.kind(), BodyKind::dynamic_body);

    engine().input().key_down("w");  // the joystick up: lift
    seconds(1.5f);
    engine().input().key_up("w");
    frames(2);
    const float lifted = hinge.angle();
    // The hinge angle falls as the leaf rises, hence the negative limit.
    EXPECT_LT(lifted, -5) << "the leaf lifts while the bridge is current";

    // The switch button's click, and in that very frame the leaf is held.
    const Vec2 button = screen_center(control("Switch"));
    // The button acts on release: after the press the index is still 0, and the release one frame
    // later makes it 1. The body kind is read right after that frame, so a leaf frozen one frame
    // late would fail.
    engine().input().push_pointer({PointerEvent::Kind::down, button});
    frames(1);
    EXPECT_EQ(g.vehicleindex, 0);
    engine().input().push_pointer({PointerEvent::Kind::up, button});
    frames(1);
    ASSERT_EQ(g.vehicleindex, 1);
    EXPECT_EQ(leaf_body.kind(), BodyKind::kinematic_body);
    const float frozen = hinge.angle();
    // The leaf may still be turning a little when it is frozen, so one degree is allowed here. The
    // check after the weight has landed compares with this new angle and is much tighter.
    EXPECT_NEAR(frozen, lifted, 1.0f);

    // A heavy box dropped on the frozen leaf does not move it.
    Object& weight = object("weight", nullptr, {5, 3});
    // With a mass of 200 the box would push down a leaf that was still dynamic. A kinematic one
    // does not respond to the load, so the angle must hold to within a thousandth.
    body(weight).set_mass(200);
    box(weight, {1, 1});
    seconds(2);
    EXPECT_NEAR(hinge.angle(), frozen, 1e-3);
    EXPECT_EQ(leaf_body.kind(), BodyKind::kinematic_body);

    // With two vehicles, switching on from index 1 leads back to the bridge at index 0. This also
    // proves that the freeze is undone and is not a one-way change.
    g.switchvehicle();
    frames(1);
    EXPECT_EQ(leaf_body.kind(), BodyKind::dynamic_body) << "the bridge is current again";
}

// --- automatic ship ------------------------------------------------------------------------

TEST_F(Machinery, TheAutomaticShipSailsAtItsSpeedAndKeepsItsLastVelocityWhileTheBoxShows) {
    Object& ship = object("ship", nullptr, {0, 20});
    // The hull has no gravity, so its velocity changes only when the script or the test sets it.
    RigidBody& hull = body(ship, BodyKind::dynamic_body, 0);
    box(ship, {4, 1});
    ship.add<Automatic_Ship>([](Automatic_Ship& a) { a.speed = 3; });
    level();
    start();
    frames(10);
    // The x component is the speed given above. The y component of -5 is not set anywhere in this
    // test; it comes from the script along with the speed.
    EXPECT_NEAR(hull.velocity().x, 3, 1e-4);
    EXPECT_NEAR(hull.velocity().y, -5, 1e-4);

    open_mission_box("Hold on");
    // A velocity unlike the script's own is set while the box shows. If the script went on
    // writing, it would return to (3, -5); if it stopped the ship, it would be zero.
    hull.set_velocity({0.5f, 0.25f});
    frames(30);
    EXPECT_NEAR(hull.velocity().x, 0.5f, 1e-4) << "left alone, not stopped";
    EXPECT_NEAR(hull.velocity().y, 0.25f, 1e-4);

    writer().removemissionbox();
    frames(5);
    EXPECT_NEAR(hull.velocity().x, 3, 1e-4);
}

// --- sinking barge -------------------------------------------------------------------------

TEST_F(Machinery, TheBargeSinksOnceASecondFromTheFirstFrameExceptWhileTheBoxShows) {
    Object& barge = object("barge", nullptr, {0, 2});
    barge.add<barge_sinking>([](barge_sinking& b) { b.decrementy = 0.1f; });
    level();
    frames(1);  // the opening mission box shows: no sinking yet
    EXPECT_FLOAT_EQ(y_of(barge), 2);
    writer().removemissionbox();
    seconds(2.5f);  // calls at 1 and 2 s: the call at 0 s met the open box
    // Two calls of 0.1 each take the barge from 2 to 1.8.
    EXPECT_NEAR(y_of(barge), 1.8f, 1e-4);

    open_mission_box("Hold on");
    // Three more calls fall due in this time and each meets the open box. They are dropped and not
    // saved up, as the next check shows.
    seconds(3);
    EXPECT_NEAR(y_of(barge), 1.8f, 1e-4);
    writer().removemissionbox();
    // The rhythm of one call a second goes on behind the box, so one further second brings exactly
    // one step, from 1.8 to 1.7. Had the missed calls been made up, the barge would be at 1.4 or
    // lower.
    seconds(1);
    EXPECT_NEAR(y_of(barge), 1.7f, 1e-4);
}

// --- hooked ship ---------------------------------------------------------------------------

TEST_F(Machinery, ShipHookedFollowsTheHingeOnItsObjectAndIsFalseTheFrameAfterItsRemoval) {
    Object& hook = object("hook", nullptr, {0, 20});
    body(hook, BodyKind::dynamic_body, 0);
    hook.add<Ship_hooked>();
    Object& ship = loose_box("ship", nullptr, {0, 19});
    game_script& g = level();
    frames(2);
    EXPECT_FALSE(g.shiphooked);

    // Nothing tells the script about the new hinge; it has to find the joint on its own object.
    // One frame is allowed for that.
    HingeJoint& pin = hook.add<HingeJoint>([&](HingeJoint& j) { j.set_connected_body(ship.get<RigidBody>()); });
    frames(1);
    EXPECT_TRUE(g.shiphooked);

    pin.remove();
    frames(1);
    EXPECT_FALSE(g.shiphooked) << "the first frame after the hinge went";
    // A few more frames make sure that the flag does not come back once the joint is really gone.
    frames(3);
    EXPECT_FALSE(g.shiphooked);
}

// --- drifting log ----------------------------------------------------------------------------

class DriftingLog : public Machinery {
public:
    // Water from x = 0 to 20 (surface at y = 0), a stop post at x = 16, the log above x = 3.
    void build() {
        Object& water = object("Water", nullptr, {10, -1});
        body(water, BodyKind::static_body);
        // Without friction the water's surface does not brake the log, so the drift speed can be
        // compared closely with the script's value.
        box(water, {20, 2}).set_friction(0);
        // The post is 1 wide and 4 high, so its near face is at x = 16 and it reaches from y = -1
        // to 3. A log 3 wide lying on the water comes to rest with its centre at about 14.5.
        Object& stop = object("stop", nullptr, {16.5f, 1});
        body(stop, BodyKind::static_body);
        box(stop, {1, 4});
        log_ = &object("log", nullptr, {3, 1.5f});
        body(*log_);
        box(*log_, {3, 0.5f});
        // The script is added after the body and the box, and level() comes last, so the log is
        // complete before play begins.
        script_ = &log_->add<special_log>();
        level();
    }
    // Both pointers are null until build() has run, and the scene owns what they point to.
    Object* log_ = nullptr;
    special_log* script_ = nullptr;
    Vec2 velocity() const { return log_->get<RigidBody>()->velocity(); }
};

TEST_F(DriftingLog, FallsFreelyUntilItTouchesTheWaterThenDriftsRightAndStopsForGoodAtItsStop) {
    build();
    frames(3);
    EXPECT_FALSE(script_->drifting()) << "above the water it falls";
    EXPECT_NEAR(velocity().x, 0, 1e-4);

    // On the water: held at (7, -6) every step, from the step after the first touch.
    int drifting_frames = 0;
    bool was_drifting = false;
    // The limit keeps a log that never stops from hanging the test. The way from 3 to about 14.5
    // at speed 7 takes some 1.6 s.
    for (int i = 0; i < 400 && !script_->stopped(); ++i) {
        const long long s0 = steps();
        frames(1);
        // Only frames that began and ended in the drift and contained a physics step are judged.
        // The frame of the first touch is left out because the held velocity begins one step
        // later, and the frame of the stop because the post has already changed it.
        if (was_drifting && script_->drifting() && !script_->stopped() && steps() > s0) {
            ++drifting_frames;
            EXPECT_NEAR(velocity().x, 7, 1e-3);
        }
        was_drifting = script_->drifting();
    }
    // Without this count the loop could pass even if no frame had been judged.
    EXPECT_GT(drifting_frames, 10);
    ASSERT_TRUE(script_->stopped()) << "it reached the stop";
    // The log gets a second to settle before its position is recorded, so the comparison that
    // follows measures rest and not the end of the impact.
    seconds(1);
    EXPECT_FALSE(script_->drifting());
    const float at_stop = x_of(*log_);
    EXPECT_GT(at_stop, 12);
    seconds(1);
    EXPECT_NEAR(x_of(*log_), at_stop, 0.05f) << "it lies still in the water";

    // Taken out of the water and dropped back in, it stays where it falls.
    move_to(*log_, {8, 3});
    // The velocity is cleared so that the log drops straight down from x = 8. Any sideways
    // movement after it lands would then come from the script.
    log_->get<RigidBody>()->set_velocity({0, 0});
    frames(5);
    EXPECT_FALSE(script_->drifting()) << "out of the water";
    seconds(2);
    EXPECT_TRUE(script_->stopped()) << "the stop is never cleared";
    EXPECT_FALSE(script_->drifting());
    EXPECT_NEAR(x_of(*log_), 8, 0.1f);
}

TEST_F(DriftingLog, LeavingTheWaterEndsTheDrift) {
    build();
    for (int i = 0; i < 60 && !script_->drifting(); ++i) frames(1);
    ASSERT_TRUE(script_->drifting());
    // The log is lifted clear of the water while still short of the post, so the end of the drift
    // can be due only to leaving the water.
    move_to(*log_, {5, 6});
    frames(3);
    EXPECT_FALSE(script_->drifting());
    // This is the difference from reaching the post: a log that merely left the water is not
    // marked as stopped.
    EXPECT_FALSE(script_->stopped());
    EXPECT_LT(velocity().y, 0) << "it falls freely";
}

// --- wave bodies -----------------------------------------------------------------------------

class WaveBodies : public Machinery {
public:
    wavecreator& creator(float offeset) {
        // The creator stands at x = 4, so with an offset of 2 the bodies appear at x = 6 on the
        // right and x = 2 on the left. At y = 50 they have room to fall.
        Object& o = object("creator", nullptr, {4, 50});
        return o.add<wavecreator>([&](wavecreator& w) {
            w.Brick.path = "Props/Machinery/Wave Body";
            w.offeset = offeset;
        });
    }
    std::vector<Object*> bricks() {
        std::vector<Object*> out;
        // A destroyed object can still be listed among the roots until it is cleared away. Those
        // marked for removal are left out, so the count covers only living bodies.
        for (const auto& r : scene().roots())
            if (r->name() == "brick" && !r->destroy_pending()) out.push_back(r.get());
        return out;
    }
};

TEST_F(WaveBodies, EachSpawnIsAHiddenHalfScaleBodyOnTheShipLayerTurnedFromTheTemplate) {
    creator(2);
    level();
    frames(1);
    const auto made = bricks();
    ASSERT_EQ(made.size(), 1u) << "the right-hand body comes at once";
    const Object& b = *made.front();
    EXPECT_NEAR(x_of(b), 6, 0.01f);
    EXPECT_FLOAT_EQ(b.transform().position().z, 1);
    EXPECT_EQ(b.layer(), "ship");
    EXPECT_FALSE(b.get<SpriteRenderer>()->enabled());
    // The remainder brings the difference into the range from -180 to 180, so rotations of 90, 450
    // and -270 all pass as the same angle.
    EXPECT_NEAR(std::remainder(b.transform().rotation() - 90, 360.0f), 0, 0.5f);
    EXPECT_EQ(b.transform().local_scale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(b.get<RigidBody>()->mass(), 1.25f, 1e-4);
    frames(5);
    EXPECT_LT(y_of(b), 50) << "a real body: it falls";

    // Together with the six frames before, this goes just past one second, when the first
    // left-hand body is due. It falls straight down, so it can still be recognised by its x.
    seconds(1.05f);
    bool left = false;
    for (Object* o : bricks()) left = left || std::abs(x_of(*o) - 2) < 0.01f;
    EXPECT_TRUE(left) << "the left-hand body a second later";
}

TEST_F(WaveBodies, EveryBodyIsRemovedOnePointFourSecondsAfterItCame) {
    creator(2);
    level();
    // Right-hand bodies at 0, 2, 4 s; left-hand ones at 1, 2, 3, 4 s; each lives 1.4 s.
    struct Case {
        float at;
        size_t alive;
    };
    float now = 0;
    // At 2.1 s the left-hand body from 1 s and both from 2 s are alive, which makes 3. At 2.5 s
    // the first of them has passed its end at 2.4 s, which leaves 2. At 3.5 s only the left-hand
    // body from 3 s remains.
    for (const Case& c : std::vector<Case>{{0.1f, 1}, {1.2f, 2}, {1.5f, 1}, {2.1f, 3}, {2.5f, 2}, {3.2f, 3}, {3.5f, 1}}) {
        // The case times are absolute while seconds() advances by a span, so only the difference
        // from the previous case is run.
        seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(bricks().size(), c.alive) << "at " << c.at << " s";
    }
    // A paused game holds them.
    engine().time().time_scale = 0;
    // With game time stopped neither a new body may come nor an old one go, so the count must be
    // unchanged after 3 s.
    const size_t held = bricks().size();
    seconds(3);
    EXPECT_EQ(bricks().size(), held);
}

TEST(WaveCreatorContent, ASceneWithoutWhatTheWaveBodiesNeedDoesNotLoad) {
    struct Case {
        std::string brick;
        bool ship_layer;
        std::string reason;
    };
    const TempDir root("wave_content");
    // The two templates each lack one component the wave bodies need, so each case can fail for
    // one reason only.
    write_file(root.path() + "/Resources/Bodies/No Sprite.json",
               R"({"name": "No Sprite", "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]})");
    write_file(root.path() + "/Resources/Bodies/No Body.json",
               R"({"name": "No Body", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider"}]})");
    write_file(root.path() + "/layers_without_ship/layers.json", R"({"layers": ["Default", "Water"]})");
    // The last case names a proper template with the ship layer present and expects no error. It
    // shows that the other scenes fail for their stated reason and not because of the way the
    // scene is put together.
    for (const Case& c : std::vector<Case>{{"", true, "names no template"},
                                           {"Bodies/No Sprite", true, "no SpriteRenderer"},
                                           {"Bodies/No Body", true, "no RigidBody"},
                                           {"Props/Machinery/Wave Body", false, "layer \"ship\""},
                                           {"Props/Machinery/Wave Body", true, ""}}) {
        std::vector<std::string> roots = {root.path(), HH_ASSETS_DIR};
        // The folder goes in front of the other roots so that its layers.json, which has no
        // "ship", is used in place of the shipped one.
        if (!c.ship_layer) roots.insert(roots.begin(), root.path() + "/layers_without_ship");
        TestEngine t(test_config(roots));
        register_game_scripts(t.engine.registry());
        Json creator = {{"type", "wavecreator"}, {"offeset", 1}};
        // For the first case the field is left out of the JSON altogether, which is how a scene
        // would forget it.
        if (!c.brick.empty()) creator["Brick"] = c.brick;
        const Json doc = {{"objects", {{{"name", "Waves"}, {"components", {creator}}}}}};
        try {
            build_scene(PreparedScene{"Waves", "scenes/Waves.json", doc}, t.engine.registry(), t.engine.resources());
            // This line and the first check in the handler work as a pair: loading is right only
            // for the case without a reason, and throwing only for those with one.
            EXPECT_TRUE(c.reason.empty()) << c.brick << " loaded";
        } catch (const ContentError& e) {
            EXPECT_FALSE(c.reason.empty()) << e.what();
            EXPECT_EQ(e.object_path, "Waves") << e.what();
            EXPECT_EQ(e.field, "Brick") << e.what();
            EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.what();
        }
    }
}

// --- end-of-road stopper ---------------------------------------------------------------------

class Stopper : public Machinery {
public:
    // A wheel pair with its motor running: an axle body and a wheel on a wheel joint.
    WheelJoint& wheel(const std::string& name, Vec2 at, bool active = true) {
        Object& axle = object(name, nullptr, at);
        // The axle is kinematic and the tyre has no gravity, so the pair stays where it is put
        // while the motor runs, and does not reach the stopper by itself.
        body(axle, BodyKind::kinematic_body, 0);
        Object& tyre = object(name + " tyre", nullptr, at);
        body(tyre, BodyKind::dynamic_body, 0);
        tyre.add<CircleCollider>();
        WheelJoint& j = axle.add<WheelJoint>([&](WheelJoint& w) {
            w.set_connected_body(tyre.get<RigidBody>());
            w.set_use_motor(true);
            w.set_motor_speed(200);
            w.set_max_motor_torque(55);
        });
        // The axle is switched off only after the joint has been set up in full, so an inactive
        // wheel differs from the others in nothing but its active state.
        axle.set_active(active);
        return j;
    }
    // A weightless box sliding towards the stopper at x = 0.
    Object& runner(const std::string& name, float y) {
        Object& o = loose_box(name, nullptr, {-3, y});
        o.get<RigidBody>()->set_velocity({4, 0});
        return o;
    }
    Object& stopper(Object* target) {
        Object& s = object("stopper", nullptr, {0, 0});
        body(s, BodyKind::static_body);
        // The box reaches from y = -20 to 20, so it catches the runners at heights 4 and -4 alike.
        // Its near face is at x = -0.5.
        box(s, {1, 40});
        s.add<level_1_moving>([&](level_1_moving& l) { l.body = target; });
        return s;
    }
};

TEST_F(Stopper, OnlyTheNamedBodyStopsEveryActiveWheelAndBecomesKinematic) {
    Object& other = runner("other", 4);
    Object& car_body = runner("car body", -4);
    stopper(&car_body);
    WheelJoint& near = wheel("near wheel", {-20, 0});
    WheelJoint& far = wheel("far wheel", {200, 30});
    WheelJoint& parked = wheel("parked wheel", {-200, 30}, false);
    level();
    frames(3);
    other.get<RigidBody>()->set_velocity({4, 0});
    // Both runners were created with a velocity towards the stopper, so the car body has to be
    // halted here or it would arrive together with the other one.
    car_body.get<RigidBody>()->set_velocity({0, 0});  // held back until the other has hit
    // At speed 4 a runner could cover 6 units in this time, twice its distance from the stopper's
    // centre, so the contact is certain to happen.
    seconds(1.5f);
    EXPECT_FLOAT_EQ(near.motor_speed(), 200) << "another contact changes nothing";
    EXPECT_EQ(car_body.get<RigidBody>()->kind(), BodyKind::dynamic_body);

    car_body.get<RigidBody>()->set_velocity({4, 0});
    seconds(1.5f);
    EXPECT_EQ(car_body.get<RigidBody>()->kind(), BodyKind::kinematic_body);
    EXPECT_FLOAT_EQ(near.motor_speed(), 0);
    EXPECT_FLOAT_EQ(far.motor_speed(), 0) << "every wheel of the scene";
    EXPECT_FLOAT_EQ(near.max_motor_torque(), 55) << "the torque stays";
    EXPECT_FLOAT_EQ(parked.motor_speed(), 200) << "an inactive wheel is not touched";

    // Driven again and let loose: the next contact stops the wheels again.
    near.set_motor_speed(150);
    car_body.get<RigidBody>()->set_kinematic(false);
    move_to(car_body, {-3, -4});
    car_body.get<RigidBody>()->set_velocity({4, 0});
    seconds(1.5f);
    EXPECT_FLOAT_EQ(near.motor_speed(), 0);
    EXPECT_EQ(car_body.get<RigidBody>()->kind(), BodyKind::kinematic_body);
}

// The scene takes the shipped stopper but does not say which body it waits for. Loading has to
// fail on that field, so the mistake shows at once and not as a stopper that never acts.
TEST(StopperContent, TheShippedStopperNeedsItsBody) {
    TestEngine t(test_config({HH_ASSETS_DIR}));
    register_game_scripts(t.engine.registry());
    const Json doc = {{"objects", {{{"template", "Props/Machinery/Road Stopper"}, {"name", "Stopper"}}}}};
    try {
        build_scene(PreparedScene{"Stop", "scenes/Stop.json", doc}, t.engine.registry(), t.engine.resources());
        ADD_FAILURE() << "a stopper without its body loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field, "body") << e.what();
    }
}

// --- metro -----------------------------------------------------------------------------------

class Metro : public Machinery {
public:
    Object* train = nullptr;
    Object* camera = nullptr;
    game_script& build() {
        train = &object("train", nullptr, {30, 8});
        train->add<metro>();
        game_script& g = level();
        // The two values are set on the running controller after level() has returned it, and
        // before start(). With one object to place, the train has to wait for a single report.
        g.useobjectspositioning = true;
        g.objectcount = 1;
        camera = &at("Main Camera");
        start();
        return g;
    }
};

TEST_F(Metro, WaitsForTheObjectsThenCarriesTheCameraAndPausesWithTheGame) {
    game_script& g = build();
    seconds(1);
    EXPECT_FLOAT_EQ(x_of(*train), 30) << "nothing before the objects are placed";
    EXPECT_TRUE(g.followvehiclescript);
    // The x of 500 is where level() parks the car, so the camera is still following the current
    // vehicle.
    EXPECT_NEAR(x_of(*camera), 500, 1e-3) << "the camera is on the car";

    g.objectstate[0] = true;  // the marker reports its object
    // A quarter of a second lets the controller take note of the report and the train make its
    // first steps. The exact travel is therefore measured from a position read afterwards.
    seconds(0.25f);
    ASSERT_TRUE(g.objectsplaced);
    EXPECT_FALSE(g.followvehiclescript);
    const float x0 = x_of(*train);
    EXPECT_LT(x0, 30);
    frames(10);
    // Ten frames of 0.04 make 0.4 towards negative x. Unlike the crane, the train is expected to
    // move by frame and not by physics step.
    EXPECT_NEAR(x_of(*train), x0 - 0.4f, 1e-3) << "0.04 a frame";
    // Within a frame the camera is set first and the train moves after it. As the train runs to
    // the left, the camera ends each frame 0.04 to its right.
    EXPECT_NEAR(x_of(*camera), x_of(*train) + 0.04f, 1e-3) << "the camera at the train's x before its step";
    // The camera takes only its x from the train, which is at y = 8; its height is a fixed one.
    EXPECT_FLOAT_EQ(camera->transform().position().y, 4.5f);

    g.createpausemenu();
    const float paused_at = x_of(*train);
    frames(30);
    EXPECT_FLOAT_EQ(x_of(*train), paused_at);
    g.destroypausemenu();
    // A single frame moves the train by a single step, so the 30 paused frames were not made up
    // for in one jump.
    frames(1);
    EXPECT_NEAR(x_of(*train), paused_at - 0.04f, 1e-4) << "on from where it was";

    open_mission_box("Hold on");
    const float boxed_at = x_of(*train);
    frames(20);
    EXPECT_FLOAT_EQ(x_of(*train), boxed_at);
    writer().removemissionbox();
    frames(5);
    // Five frames of 0.04 make 0.2 from the place where the box had stopped it, so the mission box
    // holds the train in the same way as the pause menu.
    EXPECT_NEAR(x_of(*train), boxed_at - 0.2f, 1e-3);
    EXPECT_FALSE(g.followvehiclescript) << "nothing gives the camera back";
}

}  // namespace
}  // namespace hh::test
