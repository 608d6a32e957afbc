#include "controller/vehicle_catalogue.h"

#include <algorithm>

namespace hh {

Vec2 Drive::velocity(float tempdirection1, float tempdirection2) const {
    if (motion == MotionClass::wheeled) return {};
    float y = vertical == VerticalRule::climb ? vertical_value * tempdirection2 : vertical_value;
    return {horizontal * tempdirection1, y};
}

float JointRow::speed_for(float direction, bool mirrored_vehicle) const {
    float s = speed * direction;
    return mirrored_vehicle && mirror == MirrorRule::reversed ? -s : s;
}

namespace {

constexpr MirrorRule kSame = MirrorRule::same;
constexpr MirrorRule kReversed = MirrorRule::reversed;

Drive wheels(float factor) {
    Drive d;
    d.wheel_factor = factor;
    return d;
}
Drive moving_body(MotionClass motion, std::string_view part, float horizontal,
                  VerticalRule vertical, float vertical_value) {
    Drive d;
    d.motion = motion;
    d.part = part;
    d.horizontal = horizontal;
    d.vertical = vertical;
    d.vertical_value = vertical_value;
    return d;
}
// Horizontal factors of both classes are negative: a positive drive command moves towards -x.
Drive flying(std::string_view part, float horizontal, float climb) {
    return moving_body(MotionClass::flying, part, horizontal, VerticalRule::climb, climb);
}
// Every ship is pushed down at 5 units per second whatever the command, to keep it on its
// water.
Drive floating(std::string_view part, float horizontal) {
    return moving_body(MotionClass::floating, part, horizontal, VerticalRule::constant, -5);
}

const JointRow kNoJoint{};
JointRow hinge(std::string_view part, float speed, MirrorRule mirror) {
    return {JointType::hinge, part, speed, mirror};
}
JointRow slider(std::string_view part, float speed) {
    return {JointType::slider, part, speed, kSame};
}
JointRow cable(std::string_view part) { return {JointType::cable, part, 0, kSame}; }
// Joystick up (+1) stores -1 in tempdirection2, which the negative climb factor of the
// flying drive turns into an upward velocity.
const JointRow kClimb{JointType::climb, {}, -1, kSame};

Controls panel(int hook, int joint3, int drive, int joystick, HookIcon icon = HookIcon::hook) {
    return {hook != 0, joint3 != 0, drive != 0, joystick != 0, icon};
}

// Builds one row: name, drive and panel always; the rest only where a kind has it.
class Row {
public:
    Row(std::string_view name, Drive drive, Controls controls) {
        k_.name = name;
        k_.drive = drive;
        k_.controls = controls;
    }
    Row& no_engine_sound() { k_.engine_sound = false; return *this; }
    Row& joints(JointRow j1, JointRow j2, JointRow j3) { k_.joints = {j1, j2, j3}; return *this; }
    // Whether the joint-sound step of joint 1, 2, 3 reaches the kind (it escapes the
    // action's exception list).
    Row& joint_sounds(int s1, int s2, int s3) {
        k_.joint_sounds = {s1 != 0, s2 != 0, s3 != 0};
        return *this;
    }
    Row& hooks(std::vector<std::string_view> parts) {
        k_.hook = {HookAction::hook, std::move(parts)};
        return *this;
    }
    Row& water_cannon() { k_.hook = {HookAction::water_cannon, {"body/water"}}; return *this; }
    Row& pour() { k_.hook = {HookAction::pour, {"cement"}}; return *this; }
    Row& cable_object(std::string_view part) { k_.cable = part; return *this; }
    Row& locomotive_sound() { k_.locomotive_sound = true; return *this; }
    Row& siren() { k_.siren = true; return *this; }
    operator VehicleKind() const { return k_; }

private:
    VehicleKind k_;
};

// One row per kind, alphabetical. Panels read (hook button, joint-3 buttons, drive buttons,
// joystick), as 1 shown and 0 hidden.
std::vector<VehicleKind> build_catalogue() {
    return {
        Row("Ambulance", wheels(500), panel(0, 0, 1, 0)),
        Row("Barge Boat", floating("body1", -30), panel(0, 0, 1, 0)),
        // Has no wheel joints, so driving it does nothing. Its hinge turns against the
        // command and keeps its sense on a mirrored vehicle.
        Row("Bascule Bridge", wheels(400), panel(0, 0, 0, 1))
            .no_engine_sound()
            .joints(hinge("body", -10, kSame), kNoJoint, kNoJoint)
            .joint_sounds(1, 0, 0),
        Row("Bulldozer", wheels(300), panel(0, 1, 1, 1))
            .joints(hinge("body", 20, kReversed), kNoJoint, hinge("arm", 40, kReversed))
            .joint_sounds(1, 0, 1),
        Row("Bus", wheels(400), panel(0, 0, 1, 0)),
        Row("Car", wheels(600), panel(0, 0, 1, 0)),
        Row("Cargo Helicopter", flying("body", -4.5f, -3), panel(1, 1, 1, 1))
            .no_engine_sound()
            .joints(kClimb, kNoJoint, cable("body"))
            .joint_sounds(1, 0, 0)
            .hooks({"hook"})
            .cable_object("body"),
        // Reels its cable but has no hook: the hook button is hidden and does nothing.
        Row("Cargo Helicopter Car", flying("body", -5.5f, -3), panel(0, 1, 1, 1))
            .no_engine_sound()
            .joints(kClimb, kNoJoint, cable("body"))
            .joint_sounds(1, 0, 0)
            .cable_object("body"),
        Row("Cement Truck", wheels(400), panel(1, 0, 1, 0, HookIcon::cone)).pour(),
        Row("Container Ship", floating("body1", -3), panel(0, 0, 1, 0)),
        // Floating, yet its drive buttons are hidden; its reel is silent.
        Row("Container Ship Hook", floating("body1", -3), panel(1, 1, 0, 0))
            .joints(kNoJoint, kNoJoint, cable("arm"))
            .hooks({"body"})
            .cable_object("arm"),
        Row("Container Truck", wheels(400), panel(0, 0, 1, 0)),
        Row("Dredging Crane", wheels(400), panel(0, 1, 0, 1))
            .no_engine_sound()
            .joints(hinge("body1", 14, kReversed), hinge("back_boom", 14, kSame),
                    hinge("front_boom", 40, kReversed))
            .joint_sounds(1, 1, 1),
        Row("Excavator", wheels(400), panel(0, 1, 1, 1))
            .joints(hinge("body", 20, kReversed), hinge("back_boom", 25, kSame),
                    hinge("front_boom", 45, kReversed))
            .joint_sounds(1, 1, 1),
        // Its "body1" hinge turns against the command and keeps its sense when mirrored.
        Row("Firetruck", wheels(400), panel(1, 0, 1, 1, HookIcon::drop))
            .joints(hinge("body1", -20, kSame), kNoJoint, kNoJoint)
            .joint_sounds(1, 0, 0)
            .water_cannon(),
        Row("Forklift", wheels(400), panel(0, 0, 1, 1))
            .joints(slider("body", 1), kNoJoint, kNoJoint)
            .joint_sounds(1, 0, 0),
        // Both hooks toggle on one press, each by its own state.
        Row("Gantry Crane", wheels(400), panel(1, 1, 0, 1))
            .no_engine_sound()
            .joints(kNoJoint, slider("leg1", 2.5f), cable("body"))
            .joint_sounds(0, 1, 0)
            .hooks({"hook/jointpoint1", "hook/jointpoint2"})
            .cable_object("body"),
        // Unlike the plain gantry it shows its drive buttons (factor 200) and has an
        // engine sound.
        Row("Gantry Crane Train", wheels(200), panel(1, 1, 1, 1))
            .joints(kNoJoint, slider("leg1", 2.5f), cable("body"))
            .joint_sounds(0, 1, 0)
            .hooks({"hook/jointpoint1", "hook/jointpoint2"})
            .cable_object("body"),
        // Its own locomotive sound stands in for the engine sound.
        Row("Locomotive", wheels(400), panel(0, 0, 1, 0)).no_engine_sound().locomotive_sound(),
        Row("Pickup", wheels(500), panel(0, 0, 1, 0)),
        Row("Police Car", wheels(900), panel(0, 0, 1, 0)).siren(),
        Row("Police Helicopter", flying("body", -7, -4), panel(0, 0, 1, 1))
            .no_engine_sound()
            .joints(kClimb, kNoJoint, kNoJoint)
            .joint_sounds(1, 0, 0)
            .siren(),
        Row("Road Roller", wheels(400), panel(0, 0, 1, 0)),
        // Its cab keeps its sense on a mirrored vehicle, unlike the telescopic cranes'.
        Row("Self Loading Crane", wheels(400), panel(1, 1, 1, 1))
            .joints(hinge("cab", 15, kSame), slider("mainboom", 1.75f), cable("pulley"))
            .joint_sounds(1, 1, 0)
            .hooks({"body"})
            .cable_object("pulley"),
        Row("Telescopic Crane", wheels(400), panel(1, 1, 1, 1))
            .joints(hinge("body1", 8, kReversed), slider("mainboom", 2.2f), cable("body2"))
            .joint_sounds(1, 1, 0)
            .hooks({"body"})
            .cable_object("body2"),
        // Turns its "cab" where the plain telescopic crane turns "body1"; its drive buttons
        // are hidden though it has wheels.
        Row("Telescopic Crane Train", wheels(400), panel(1, 1, 0, 1))
            .joints(hinge("cab", 8, kReversed), slider("mainboom", 2.2f), cable("body2"))
            .joint_sounds(1, 1, 0)
            .hooks({"body"})
            .cable_object("body2"),
        Row("Tipper", wheels(450), panel(0, 0, 1, 1))
            .joints(hinge("body", 15, kReversed), kNoJoint, kNoJoint)
            .joint_sounds(1, 0, 0),
        // A fixed crane: factor 400 but no wheel joints; the trolley is joint 2.
        Row("Tower Crane", wheels(400), panel(1, 1, 0, 1))
            .no_engine_sound()
            .joints(kNoJoint, slider("arm", 3), cable("body"))
            .joint_sounds(0, 1, 0)
            .hooks({"hook"})
            .cable_object("body"),
        Row("Trailer", wheels(400), panel(0, 0, 1, 0)),
        Row("Tug Boat", floating("body", -3), panel(0, 0, 1, 0)),
        // Joint 3 is a hinge on "body1", the part that also carries the flying velocity;
        // of the joint-3 hinges only this one keeps its sense when mirrored.
        Row("Water Helicopter", flying("body1", -4, -2.5f), panel(1, 1, 1, 1, HookIcon::drop))
            .no_engine_sound()
            .joints(kClimb, kNoJoint, hinge("body1", -20, kSame))
            .joint_sounds(1, 0, 1)
            .water_cannon(),
        Row("Wharf Crane", wheels(400), panel(1, 0, 0, 1))
            .no_engine_sound()
            .joints(hinge("body1", 14, kReversed), hinge("back_boom", 14, kSame), kNoJoint)
            .joint_sounds(1, 1, 0)
            .hooks({"body"}),
        // The ball hangs on a reelable cable but has no hook, and its reel is silent.
        Row("Wrekking Ball", wheels(400), panel(0, 1, 1, 1))
            .joints(hinge("body1", 12, kReversed), slider("mainboom", 2.2f), cable("arm"))
            .joint_sounds(1, 1, 0)
            .cable_object("arm"),
    };
}

}  // namespace

const std::vector<VehicleKind>& vehicle_catalogue() {
    static const std::vector<VehicleKind> rows = build_catalogue();
    return rows;
}

const VehicleKind& other_vehicle_kind() {
    // No exception list names it, so all three joint sounds follow the controls, though no
    // joint moves.
    static const VehicleKind row = Row({}, wheels(400), panel(0, 0, 1, 1)).joint_sounds(1, 1, 1);
    return row;
}

const VehicleKind& vehicle_kind(std::string_view kind_name) {
    const auto& rows = vehicle_catalogue();
    auto it = std::lower_bound(rows.begin(), rows.end(), kind_name,
                               [](const VehicleKind& k, std::string_view n) { return k.name < n; });
    if (it != rows.end() && it->name == kind_name) return *it;
    return other_vehicle_kind();
}

}  // namespace hh
