// Driving: wheel motors, the velocity of flying and floating kinds, the vehicle switch, the
// engine sound, and which panel controls each kind shows.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "audio/engine_sound.h"
#include "controller/vehicle_catalogue.h"
#include "engine/platform/input.h"
#include "level/joystick.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh::test {
namespace {

// Puts small vehicles together, hands them to a game_script through play() and checks what its
// commands do to joints, bodies, sounds and panel controls. Commands reach the current vehicle,
// the one at vehicleindex. Wheeled kinds get a motor speed at once, while flying and floating
// kinds have the command kept in tempdirection1 and tempdirection2 and turned into a velocity on
// each physics step. switchvehicle() moves the index on and clears what the old vehicle was told
// to do. Vehicles are built before play(), and most tests run a frame before the first command.
constexpr float kTorque = 1234;

class Driving : public LevelTest {
public:
    // A wheeled vehicle whose wheel joints sit on the chassis and, one level deeper, on a
    // trailer part: every wheel joint anywhere under the root drives.
    Object& wheeled(const std::string& kind) {
        Object& root = vehicle(kind);
        Object& chassis = part(root, "chassis");
        Object& trailer = part(chassis, "trailer");
        // The chassis is listed twice, so it carries two joints and the trailer one, each tied to
        // a wheel of its own. A search that stopped at the first joint or the first level would
        // miss some.
        for (Object* carrier : {&chassis, &chassis, &trailer}) {
            Object& wheel = part(root, "wheel");
            carrier->add<WheelJoint>([&](WheelJoint& w) {
                w.set_connected_body(wheel.get<RigidBody>());
                w.set_use_motor(true);
                w.set_max_motor_torque(kTorque);
            });
        }
        return root;
    }
    // Gathers the joints from the whole tree under root; the pointers stay owned by their objects.
    static std::vector<WheelJoint*> wheels(const Object& root) {
        std::vector<WheelJoint*> out;
        root.get_all_in_children(out);
        return out;
    }
};

struct WheelCase {
    const char* kind;
    float direction;
    float speed;
};
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.kind << " drive " << c.direction; }

// The parameter comes in through WithParamInterface because Driving is already a test fixture;
// TestWithParam would bring in a second testing::Test base.
class WheelSpeeds : public Driving, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelSpeeds, EveryWheelGetsCommandTimesFactorAndKeepsItsTorque) {
    const WheelCase& c = GetParam();
    Object& v = wheeled(c.kind);
    game_script& g = play({&v});
    frames(1);
    g.movevehicle(c.direction);
    auto all = wheels(v);
    // Stops here if a joint was not found, since the loop would otherwise pass on the ones that
    // were.
    ASSERT_EQ(all.size(), 3u);
    for (WheelJoint* w : all) {
        EXPECT_FLOAT_EQ(w->motor_speed(), c.speed) << c.kind;
        EXPECT_FLOAT_EQ(w->max_motor_torque(), kTorque);
        EXPECT_TRUE(w->use_motor());
    }
    EXPECT_EQ(g.tempdirection1, 0) << "a wheeled drive leaves the flying command alone";
}

// The speed is the command times a factor for the kind: Police Car has 900, so -0.5 gives -450,
// and Car has 600, so -1 gives -600.
INSTANTIATE_TEST_SUITE_P(Kinds, WheelSpeeds,
                         ::testing::Values(WheelCase{"Police Car", 1, 900}, WheelCase{"Police Car", -0.5f, -450},
                                           WheelCase{"Car", -1, -600}, WheelCase{"Tipper", 1, 450},
                                           WheelCase{"Bulldozer", 1, 300},
                                           WheelCase{"Gantry Crane Train", -1, -200},
                                           WheelCase{"Cement Truck", 1, 400},
                                           // A name that is no kind drives at 400.
                                           WheelCase{"Hay Cart", 1, 400}),
                         PrintedName());

// The full command goes first so that the wheels have a speed to lose.
TEST_F(Driving, ReleaseHoldsTheWheelsAtRest) {
    Object& v = wheeled("Ambulance");
    game_script& g = play({&v});
    g.movevehicle(1);
    g.movevehicle(0);
    for (WheelJoint* w : wheels(v)) EXPECT_EQ(w->motor_speed(), 0);
}

struct FlightCase {
    const char* kind;
    const char* part;
    float drive;   // movevehicle
    float joint1;  // joint1action (the joystick's up and down)
    // The velocity expected on the moving part once both commands are in force.
    Vec2 velocity;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.kind << " drive " << c.drive << " joint1 " << c.joint1; }

class FlyingAndFloating : public Driving, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlyingAndFloating, TheMovingPartGetsItsVelocityEveryPhysicsStep) {
    const FlightCase& c = GetParam();
    Object& v = vehicle(c.kind);
    Object* moving = v.find(c.part);
    // Kinds that move by "body1" get that part added here when vehicle() has not made it.
    if (!moving) moving = &part(v, c.part);
    moving->get<RigidBody>()->set_kind(BodyKind::dynamic_body);
    // A wheel joint on a flying or floating kind is not a drive.
    Object& wheel = part(v, "wheel");
    v.find("body")->add<WheelJoint>([&](WheelJoint& w) { w.set_connected_body(wheel.get<RigidBody>()); });
    game_script& g = play({&v});
    // Reads the velocity in the physics step, after the controller has set it and before
    // the world moves (step hooks run in the order the scripts were added).
    struct step_probe : Behaviour {
        RigidBody* body = nullptr;
        std::vector<Vec2> seen;
        void on_physics_step() override { seen.push_back(body->velocity()); }
        HH_INLINE_COMPONENT(step_probe)
        static void describe(TypeBuilder<step_probe>&) {}
    };
    // Added after play(), which places its hook behind the controller's. Added earlier, it would
    // read the velocity from before the controller's turn.
    auto& probe = object("probe").add<step_probe>([&](step_probe& p) { p.body = moving->get<RigidBody>(); });
    frames(1);
    g.movevehicle(c.drive);
    g.joint1action(c.joint1);
    EXPECT_EQ(g.tempdirection1, c.drive);
    EXPECT_EQ(v.find("body")->get<WheelJoint>()->motor_speed(), 0);
    // Drops the samples taken before the commands were given.
    probe.seen.clear();
    frames(3);
    // Without a single physics step the loop below would check nothing.
    ASSERT_FALSE(probe.seen.empty());
    for (Vec2 got : probe.seen) {
        EXPECT_NEAR(got.x, c.velocity.x, 1e-4) << c.kind;
        EXPECT_NEAR(got.y, c.velocity.y, 1e-4) << c.kind;
    }
}

// Police Helicopter flies at 7 across and 4 up or down, so drive 1 with joystick 1 gives {-7, 4}.
// Cargo Helicopter has 4.5 and 3, and -1 with -1 gives {4.5, -3}. For the ships only x follows the
// drive; y is -5 even with no command at all.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FlyingAndFloating,
    ::testing::Values(
        // Joystick up (+1) climbs; a positive drive command flies towards -x.
        FlightCase{"Police Helicopter", "body", 1, 1, {-7, 4}},
        FlightCase{"Cargo Helicopter", "body", -1, -1, {4.5f, -3}},
        FlightCase{"Cargo Helicopter Car", "body", 1, 1, {-5.5f, 3}},
        FlightCase{"Water Helicopter", "body1", 1, 1, {-4, 2.5f}},
        // Without commands a helicopter hovers.
        FlightCase{"Police Helicopter", "body", 0, 0, {0, 0}},
        // Ships are pressed onto their water whatever the joystick does.
        FlightCase{"Barge Boat", "body1", 1, 1, {-30, -5}},
        FlightCase{"Container Ship", "body1", -1, 0, {3, -5}},
        FlightCase{"Container Ship Hook", "body1", 1, 0, {-3, -5}},
        FlightCase{"Tug Boat", "body", 0, 0, {0, -5}}),
    PrintedName());

TEST_F(Driving, OnlyTheCurrentVehicleIsFlown) {
    Object& car = wheeled("Car");
    Object& heli = vehicle("Police Helicopter", {10, 0});
    heli.find("body")->get<RigidBody>()->set_kind(BodyKind::dynamic_body);
    heli.find("body")->get<RigidBody>()->set_velocity({1, 2});
    game_script& g = play({&car, &heli});
    // Set by hand, because driving the current Car would leave both at zero. Were the helicopter
    // flown by mistake, its x would become -7 instead of the 1 it was given.
    g.tempdirection1 = 1;
    g.tempdirection2 = 1;
    frames(3);
    // Left to the physics engine alone (gravity 0 in this scene): its own velocity stays.
    Vec2 vel = heli.find("body")->get<RigidBody>()->velocity();
    EXPECT_NEAR(vel.x, 1, 1e-4);
    EXPECT_NEAR(vel.y, 2, 1e-4);
}

// The target is the next index, wrapping at the count: from 2 of 3 comes 0. A lone vehicle
// switches to itself.
struct SwitchCase {
    int count;
    int from;
    int to;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << "from " << c.from << " of " << c.count; }

class Switching : public Driving, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switching, AdvancesWrapsAndStartsTheGlide) {
    const SwitchCase& c = GetParam();
    std::vector<Object*> vs;
    for (int i = 0; i < c.count; ++i) vs.push_back(&vehicle("Car", {10.0f * i, 0}));
    game_script& g = play(vs, c.from);
    frames(1);
    g.switchvehicle();
    EXPECT_EQ(g.vehicleindex, c.to);
    // newtransform is the vehicle being switched to, and switchobj is set even when that is the
    // same one as before.
    EXPECT_EQ(g.newtransform, vs[static_cast<size_t>(c.to)]);
    EXPECT_TRUE(g.switchobj);
}

INSTANTIATE_TEST_SUITE_P(Counts, Switching,
                         ::testing::Values(SwitchCase{3, 2, 0}, SwitchCase{3, 0, 1}, SwitchCase{1, 0, 0}),
                         PrintedName());

// Goes through a wheeled, a flying and a jointed vehicle in turn, giving each a command and
// switching away, because each kind keeps its command in a different place.
TEST_F(Driving, SwitchingStopsTheVehicleLeftBehind) {
    Object& car = wheeled("Car");
    Object& heli = vehicle("Cargo Helicopter", {10, 0});
    Object& tipper = wheeled("Tipper");
    Object& tipper_body = *tipper.find("body");
    // Gives joint1action() a motor to drive on the Tipper.
    tipper_body.add<HingeJoint>();
    tipper.add<EngineSound>();
    game_script& g = play({&car, &heli, &tipper});
    frames(1);

    g.movevehicle(1);
    g.vehiclesound(true);
    g.switchvehicle();
    for (WheelJoint* w : wheels(car)) EXPECT_EQ(w->motor_speed(), 0);

    g.movevehicle(1);
    g.joint1action(1);
    // Shows that both commands were really in force, so the zeros after the switch mean something.
    // The joystick's up is stored with its sign turned: joint1action(1) leaves -1.
    ASSERT_EQ(g.tempdirection1, 1);
    ASSERT_EQ(g.tempdirection2, -1);
    g.switchvehicle();
    EXPECT_EQ(g.tempdirection1, 0) << "the next flying vehicle starts at rest";
    EXPECT_EQ(g.tempdirection2, 0);

    g.joint1action(1);
    g.vehiclesound(true);
    ASSERT_EQ(tipper_body.get<HingeJoint>()->motor_speed(), 15);
    // From the last of three vehicles, so the index wraps to 0.
    g.switchvehicle();
    EXPECT_EQ(tipper_body.get<HingeJoint>()->motor_speed(), 0);
    EXPECT_TRUE(tipper.get<EngineSound>()->increase) << "switching leaves the engine sound alone";
    EXPECT_EQ(g.vehicleindex, 0);
}

TEST_F(Driving, SwitchingBringsTheJoystickHome) {
    Object& a = vehicle("Car");
    Object& b = vehicle("Bus", {10, 0});
    game_script& g = play({&a, &b});
    auto& joystick = *control("head").get<Joystick>();
    // The joystick needs a frame to have its resting place in m_StartPos before that is read.
    frames(1);
    const Vec3 home = joystick.m_StartPos;
    // The axis value and the handle's position are set separately here, and the switch has to
    // reset both.
    joystick.UpdateVirtualAxes(home + Vec3{50, 0, 0});
    control("head").transform().set_position(home + Vec3{50, 0, 0});
    ASSERT_GT(t.engine.input().axis("Horizontal"), 0.6f);
    g.switchvehicle();
    EXPECT_EQ(control("head").transform().position().x, home.x);
    EXPECT_EQ(t.engine.input().axis("Horizontal"), 0);
}

struct SoundCase {
    const char* kind;
    bool heard;  // vehiclesound reaches the kind's EngineSound
};
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.kind; }

class EngineSoundRule : public Driving, public ::testing::WithParamInterface<SoundCase> {};

// Both directions are tested on every kind. For Locomotive the press must leave increase false; it
// is then set by hand, and the release must leave it true. For Car the press sets it and the
// release clears it.
TEST_P(EngineSoundRule, PressAndReleaseReachTheEngineSoundUnlessTheKindHasItsOwn) {
    const SoundCase& c = GetParam();
    Object& v = vehicle(c.kind);
    auto& sound = v.add<EngineSound>();
    game_script& g = play({&v});
    frames(1);
    g.vehiclesound(true);
    EXPECT_EQ(sound.increase, c.heard) << c.kind;
    // Set directly so that the release has something to clear even where the press was ignored.
    sound.increase = true;
    g.vehiclesound(false);
    EXPECT_EQ(sound.increase, !c.heard) << c.kind;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EngineSoundRule,
                         ::testing::Values(SoundCase{"Car", true}, SoundCase{"Barge Boat", true},
                                           SoundCase{"Hay Cart", true}, SoundCase{"Locomotive", false},
                                           SoundCase{"Tower Crane", false}, SoundCase{"Water Helicopter", false},
                                           SoundCase{"Bascule Bridge", false}),
                         PrintedName());

// --- which controls the panel shows

struct PanelCase {
    const char* kind;
    bool hook, joint3, drive, joystick;
    // The one icon whose own flag is on. Kinds without the hook button still have one, "hook" in
    // the cases here.
    const char* icon;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.kind; }

class PanelControls : public LevelTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelControls, EveryFrameShowsTheKindsControlsAndExactlyOneIcon) {
    const PanelCase& c = GetParam();
    Object& v = vehicle(c.kind);
    play({&v});
    // Start from the opposite of what the kind shows, so that every flag must be set.
    const std::pair<const char*, bool> expected[] = {
        {"jointhook", c.hook},  {"joint3Up", c.joint3}, {"joint3Down", c.joint3},  {"Left", c.drive},
        {"Right", c.drive},     {"joystick", c.joystick}, {"head", c.joystick},
        {"jointhook/hook", std::string(c.icon) == "hook"},
        {"jointhook/drop", std::string(c.icon) == "drop"},
        {"jointhook/cone", std::string(c.icon) == "cone"}};
    // A control the script forgot to set would keep this wrong value and fail below.
    for (auto [path, on] : expected) control(path).set_active(!on);
    frames(1);
    // active_self() looks at the object's own flag, so an icon can be on while its parent
    // jointhook is hidden, as with Car.
    for (auto [path, on] : expected) EXPECT_EQ(control(path).active_self(), on) << c.kind << ": " << path;
}

// Hay Cart is not a known kind and shows the fallback: drive buttons and joystick, but no hook or
// joint3 buttons.
INSTANTIATE_TEST_SUITE_P(Kinds, PanelControls,
                         ::testing::Values(PanelCase{"Car", false, false, true, false, "hook"},
                                           PanelCase{"Cement Truck", true, false, true, false, "cone"},
                                           PanelCase{"Firetruck", true, false, true, true, "drop"},
                                           PanelCase{"Water Helicopter", true, true, true, true, "drop"},
                                           PanelCase{"Container Ship Hook", true, true, false, false, "hook"},
                                           PanelCase{"Tower Crane", true, true, false, true, "hook"},
                                           PanelCase{"Hay Cart", false, false, true, true, "hook"}),
                         PrintedName());

}  // namespace
}  // namespace hh::test
