// The three joint actions: the motor speed of each kind's hinge or slider (mirrored or
// not), the helicopters' climb, the cable reel command, and which joint sounds follow.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "audio/joint_sound.h"
#include "audio/pitch_ramp.h"
#include "level/orientation_script.h"
#include "props/linerendererclass.h"
#include "props/rope.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh::test {
namespace {

// Given to the motor before play and compared after an action, which shows whether the action
// changed more than the speed.
constexpr float kTorque = 777;

class Joints : public LevelTest {
public:
    // A vehicle of `kind`, mirrored or not, with a hinge or slider on `part`.
    Object& jointed(const std::string& kind, const std::string& part_name, bool slider, bool mirrored) {
        Object& v = vehicle(kind);
        v.add<Orientation_script>().orientation = mirrored;
        // Some parts already come with the vehicle. Reusing one avoids a second part of the same
        // name, which would leave it open which of the two find() returns.
        Object& p = v.find(part_name) ? *v.find(part_name) : part(v, part_name);
        if (slider) {
            p.add<SliderJoint>([](SliderJoint& j) {
                j.set_use_motor(true);
                j.set_max_motor_force(kTorque);
            });
        } else {
            p.add<HingeJoint>([](HingeJoint& j) {
                j.set_use_motor(true);
                j.set_max_motor_torque(kTorque);
            });
        }
        return v;
    }
    // Any action other than 1 or 2 goes to joint 3, so the loops below must keep to 1 to 3.
    void act(int action, float direction) {
        switch (action) {
            case 1: controller().joint1action(direction); break;
            case 2: controller().joint2action(direction); break;
            default: controller().joint3action(direction); break;
        }
    }
};

// `speed` is the motor speed expected after `direction`, with its sign. The kind's own rate is
// that speed for direction 1 on a vehicle that is not mirrored.
struct JointCase {
    const char* kind;
    int action;
    const char* part;
    bool slider;
    bool mirrored;
    float direction;
    float speed;
};
void PrintTo(const JointCase& c, std::ostream* os) {
    *os << c.kind << " joint " << c.action << " at " << c.direction << (c.mirrored ? " mirrored" : "");
}

class JointRows : public Joints, public ::testing::WithParamInterface<JointCase> {};

// Runs each row twice: once with its direction, where speed, limit and motor switch are compared,
// and once with 0, which must stop the joint.
TEST_P(JointRows, SetTheSpeedAndKeepTheMotorsTorque) {
    const JointCase& c = GetParam();
    Object& v = jointed(c.kind, c.part, c.slider, c.mirrored);
    play({&v});
    frames(1);
    act(c.action, c.direction);
    Object& p = *v.find(c.part);
    if (c.slider) {
        auto* j = p.get<SliderJoint>();
        EXPECT_FLOAT_EQ(j->motor_speed(), c.speed) << c.kind;
        EXPECT_FLOAT_EQ(j->max_motor_force(), kTorque);
        EXPECT_TRUE(j->use_motor());
    } else {
        auto* j = p.get<HingeJoint>();
        EXPECT_FLOAT_EQ(j->motor_speed(), c.speed) << c.kind;
        EXPECT_FLOAT_EQ(j->max_motor_torque(), kTorque);
        EXPECT_TRUE(j->use_motor());
    }
    act(c.action, 0);
    // Since 0 and -0 compare equal, the check also holds where a mirrored kind turns the sign of a
    // zero speed.
    EXPECT_EQ(c.slider ? p.get<SliderJoint>()->motor_speed() : p.get<HingeJoint>()->motor_speed(), 0);
}

// The first two rows differ only in the mirror and show the rule: 15 becomes -15. A row such as
// "Self Loading Crane" tells the exceptions apart by its sign: direction -1 gives -15 although
// mirrored, where a flipped one would give 15. Joint 3 flips for the excavator (45 to -45), whose
// joint 2 does not.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JointRows,
    ::testing::Values(
        JointCase{"Tipper", 1, "body", false, false, 1, 15},
        JointCase{"Tipper", 1, "body", false, true, 1, -15},
        // These keep their sense on a mirrored vehicle.
        JointCase{"Firetruck", 1, "body1", false, true, 1, -20},
        JointCase{"Bascule Bridge", 1, "body", false, true, 1, -10},
        JointCase{"Self Loading Crane", 1, "cab", false, true, -1, -15},
        JointCase{"Telescopic Crane Train", 1, "cab", false, true, 1, -8},
        JointCase{"Forklift", 1, "body", true, false, -1, -1},
        // Joint 2 ignores the mirror.
        JointCase{"Excavator", 2, "back_boom", false, true, -1, -25},
        JointCase{"Tower Crane", 2, "arm", true, true, 1, 3},
        JointCase{"Gantry Crane Train", 2, "leg1", true, false, -1, -2.5f},
        JointCase{"Self Loading Crane", 2, "mainboom", true, false, 1, 1.75f},
        JointCase{"Excavator", 3, "front_boom", false, true, 1, -45},
        JointCase{"Dredging Crane", 3, "front_boom", false, true, 1, -40},
        JointCase{"Bulldozer", 3, "arm", false, false, -1, -40},
        JointCase{"Water Helicopter", 3, "body1", false, true, 1, -20}),
    PrintedName());

// The other two hinges sit on parts that other joints might drive. They start at speed 0 and must
// still be there after the action. No frame is needed in between, as the speed is set within the
// call.
TEST_F(Joints, ExcavatorJointThreeMovesOnlyTheFrontBoom) {
    Object& v = jointed("Excavator", "front_boom", false, false);
    v.find("body")->add<HingeJoint>();
    part(v, "back_boom").add<HingeJoint>();
    play({&v});
    controller().joint3action(1);
    EXPECT_EQ(v.find("front_boom")->get<HingeJoint>()->motor_speed(), 45);
    EXPECT_EQ(v.find("body")->get<HingeJoint>()->motor_speed(), 0);
    EXPECT_EQ(v.find("back_boom")->get<HingeJoint>()->motor_speed(), 0);
}

TEST_F(Joints, KindsWithoutTheJointMoveNothing) {
    // A "Car" with hinges where cranes have them, and a bulldozer asked for joint 2.
    Object& car = jointed("Car", "body1", false, false);
    Object& dozer = jointed("Bulldozer", "back_boom", false, false);
    play({&car, &dozer});
    for (int action = 1; action <= 3; ++action) act(action, 1);
    EXPECT_EQ(car.find("body1")->get<HingeJoint>()->motor_speed(), 0);
    controller().switchvehicle();
    controller().joint2action(1);
    EXPECT_EQ(dozer.find("back_boom")->get<HingeJoint>()->motor_speed(), 0);
    // Joint 1 of the helicopters stores its command in this field, so 0 shows that the bulldozer
    // did not end up on that path.
    EXPECT_EQ(controller().tempdirection2, 0);
}

// For this kind the command goes into a controller field and not to a motor: 1 is stored as -1 and
// -1 as 1, and the hinge on "body1" stays at rest.
TEST_F(Joints, HelicopterJointOneStoresTheNegatedCommandForTheClimb) {
    Object& heli = jointed("Police Helicopter", "body1", false, false);
    play({&heli});
    controller().joint1action(1);
    EXPECT_EQ(controller().tempdirection2, -1);
    controller().joint1action(-1);
    EXPECT_EQ(controller().tempdirection2, 1);
    EXPECT_EQ(heli.find("body1")->get<HingeJoint>()->motor_speed(), 0);
}

// --- the cable reel command: only exact commands change it

TEST_F(Joints, CableCommandTakesOnlyExactlyOneMinusOneAndZero) {
    Object& crane = vehicle("Tower Crane");
    auto& reel = crane.find("body")->add<linerendererclass>();
    play({&crane});
    struct Step {
        float command;
        int localdirection;
    };
    // The steps share one reel, so each depends on those before it. After 1 the command 0.5 leaves
    // the direction at 1, and after 0 the command 2 leaves it at 0. Rounding or taking the sign
    // would fail on -0.999 or 0.3, which follow a state that differs or must be kept; reordering
    // the steps could lose that.
    const Step steps[] = {{1, 1}, {0.5f, 1}, {-1, -1}, {-0.999f, -1}, {0, 0}, {2, 0}, {-1, -1}, {0.3f, -1}};
    for (const Step& s : steps) {
        controller().joint3action(s.command);
        EXPECT_EQ(reel.localdirection, s.localdirection) << "after command " << s.command;
    }
}

struct CableCase {
    const char* kind;
    const char* part;
};
void PrintTo(const CableCase& c, std::ostream* os) { *os << c.kind; }

class CableParts : public Joints, public ::testing::WithParamInterface<CableCase> {};

// The part that carries the reel differs from kind to kind. The test puts one on the listed part
// and another on a part called "decoy", so commanding every reel of the vehicle would be noticed.
TEST_P(CableParts, JointThreeReelsTheKindsCablePart) {
    Object& v = vehicle(GetParam().kind);
    Object& p = v.find(GetParam().part) ? *v.find(GetParam().part) : part(v, GetParam().part);
    auto& reel = p.add<linerendererclass>();
    // A decoy on another part must not be commanded.
    auto& decoy = part(v, "decoy").add<linerendererclass>();
    play({&v});
    controller().joint3action(-1);
    EXPECT_EQ(reel.localdirection, -1) << GetParam().kind;
    EXPECT_EQ(decoy.localdirection, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CableParts,
                         ::testing::Values(CableCase{"Self Loading Crane", "pulley"},
                                           CableCase{"Container Ship Hook", "arm"},
                                           CableCase{"Gantry Crane", "body"},
                                           CableCase{"Wrekking Ball", "arm"},
                                           CableCase{"Telescopic Crane", "body2"},
                                           CableCase{"Cargo Helicopter Car", "body"}),
                         PrintedName());

// --- joint sounds: which actions reach which kinds

struct SoundCase {
    // Also used as the vehicle's name, which is how a name outside the known kinds can be tried.
    const char* kind;
    bool follows[3];  // joint_sound1..3 follow joint 1..3
};
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.kind; }

class JointSounds : public Joints, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(JointSounds, EachActionTellsItsOwnSoundUnlessTheKindSkipsIt) {
    const SoundCase& c = GetParam();
    Object& v = vehicle(c.kind);
    // The three scripts share the base pitch_ramp, whose `increase` flag is all the test needs, so
    // they can be handled by index: sounds[0] belongs to joint 1.
    pitch_ramp* sounds[3] = {&v.add<joint_sound1>(), &v.add<joint_sound2>(), &v.add<joint_sound3>()};
    play({&v});
    for (int action = 1; action <= 3; ++action) {
        act(action, -1);
        for (int s = 0; s < 3; ++s) {
            // Flags set by earlier actions stay set, as no action has been given 0 yet. For the
            // bulldozer, after action 2, sound 1 is still on, sound 2 is off because the kind
            // skips it, and sound 3 is off because its turn has not come.
            const bool expected = s + 1 <= action && c.follows[s];
            EXPECT_EQ(sounds[s]->increase, expected) << c.kind << " after joint " << action << ", sound " << s + 1;
        }
    }
    // Switches on the skipped sounds as well. Command 0 then has to clear exactly the sounds that
    // follow, while a skipped one keeps its true; without this step it would be false either way.
    for (int s = 0; s < 3; ++s) sounds[s]->increase = true;
    for (int action = 1; action <= 3; ++action) act(action, 0);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(sounds[s]->increase, !c.follows[s]) << c.kind << " sound " << s + 1;
}

INSTANTIATE_TEST_SUITE_P(Kinds, JointSounds,
                         ::testing::Values(SoundCase{"Excavator", {true, true, true}},
                                           SoundCase{"Bulldozer", {true, false, true}},
                                           SoundCase{"Tower Crane", {false, true, false}},
                                           SoundCase{"Water Helicopter", {true, false, true}},
                                           SoundCase{"Container Ship Hook", {false, false, false}},
                                           SoundCase{"Car", {false, false, false}},
                                           // A name that is no kind: all three follow.
                                           SoundCase{"Hay Cart", {true, true, true}}),
                         PrintedName());

}  // namespace
}  // namespace hh::test
