#include "level/vehicle_catalogue.h"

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

Drive wheels(float factor) { return {.wheel_factor = factor}; }
// Horizontal factors of both classes are negative: a positive drive command moves towards -x.
Drive flying(std::string_view part, float horizontal, float climb) {
    return {.motion = MotionClass::flying, .part = part, .horizontal = horizontal,
            .vertical = VerticalRule::climb, .vertical_value = climb};
}
// Every ship is pushed down at 5 units per second whatever the command, to keep it on its
// water.
Drive floating(std::string_view part, float horizontal) {
    return {.motion = MotionClass::floating, .part = part, .horizontal = horizontal,
            .vertical = VerticalRule::constant, .vertical_value = -5};
}

constexpr JointRow kNoJoint{};
JointRow hinge(std::string_view part, float speed, MirrorRule mirror) {
    return {.type = JointType::hinge, .part = part, .speed = speed, .mirror = mirror};
}
JointRow slider(std::string_view part, float speed) {
    return {.type = JointType::slider, .part = part, .speed = speed};
}
JointRow cable(std::string_view part) { return {.type = JointType::cable, .part = part}; }
// Joystick up (+1) stores -1 in tempdirection2, which the negative climb factor of the
// flying drive turns into an upward velocity.
constexpr JointRow kClimb{.type = JointType::climb, .speed = -1};

Controls panel(int hook, int joint3, int drive, int joystick, HookIcon icon = HookIcon::hook) {
    return {hook != 0, joint3 != 0, drive != 0, joystick != 0, icon};
}

HookRow hooks(std::vector<std::string_view> parts) { return {HookAction::hook, std::move(parts)}; }
HookRow water_cannon() { return {HookAction::water_cannon, {"body/water"}}; }
HookRow pour() { return {HookAction::pour, {"cement"}}; }

// One row per kind. joint_sounds is {joint 1, joint 2, joint 3}: whether the kind escapes
// the exception lists of the joint-sound step. Panels read (hook button, joint-3 buttons,
// drive buttons, joystick).
std::vector<VehicleKind> build_catalogue() {
    return {
        {.name = "Ambulance", .drive = wheels(500),
         .controls = panel(0, 0, 1, 0)},
        {.name = "Barge Boat", .drive = floating("body1", -30),
         .controls = panel(0, 0, 1, 0)},
        // Has no wheel joints, so driving it does nothing. Its hinge turns against the
        // command and keeps its sense on a mirrored vehicle.
        {.name = "Bascule Bridge", .drive = wheels(400), .engine_sound = false,
         .joints = {hinge("body", -10, kSame), kNoJoint, kNoJoint},
         .joint_sounds = {true, false, false},
         .controls = panel(0, 0, 0, 1)},
        {.name = "Bulldozer", .drive = wheels(300),
         .joints = {hinge("body", 20, kReversed), kNoJoint, hinge("arm", 40, kReversed)},
         .joint_sounds = {true, false, true},
         .controls = panel(0, 1, 1, 1)},
        {.name = "Bus", .drive = wheels(400),
         .controls = panel(0, 0, 1, 0)},
        {.name = "Car", .drive = wheels(600),
         .controls = panel(0, 0, 1, 0)},
        {.name = "Cargo Helicopter", .drive = flying("body", -4.5f, -3), .engine_sound = false,
         .joints = {kClimb, kNoJoint, cable("body")},
         .joint_sounds = {true, false, false},
         .controls = panel(1, 1, 1, 1),
         .hook = hooks({"hook"}), .cable = "body"},
        // Reels its cable but has no hook: the hook button is hidden and does nothing.
        {.name = "Cargo Helicopter Car", .drive = flying("body", -5.5f, -3), .engine_sound = false,
         .joints = {kClimb, kNoJoint, cable("body")},
         .joint_sounds = {true, false, false},
         .controls = panel(0, 1, 1, 1), .cable = "body"},
        {.name = "Cement Truck", .drive = wheels(400),
         .controls = panel(1, 0, 1, 0, HookIcon::cone),
         .hook = pour()},
        {.name = "Container Ship", .drive = floating("body1", -3),
         .controls = panel(0, 0, 1, 0)},
        // Floating, yet its drive buttons are hidden; its reel is silent.
        {.name = "Container Ship Hook", .drive = floating("body1", -3),
         .joints = {kNoJoint, kNoJoint, cable("arm")},
         .controls = panel(1, 1, 0, 0),
         .hook = hooks({"body"}), .cable = "arm"},
        {.name = "Container Truck", .drive = wheels(400),
         .controls = panel(0, 0, 1, 0)},
        {.name = "Dredging Crane", .drive = wheels(400), .engine_sound = false,
         .joints = {hinge("body1", 14, kReversed), hinge("back_boom", 14, kSame),
                    hinge("front_boom", 40, kReversed)},
         .joint_sounds = {true, true, true},
         .controls = panel(0, 1, 0, 1)},
        {.name = "Excavator", .drive = wheels(400),
         .joints = {hinge("body", 20, kReversed), hinge("back_boom", 25, kSame),
                    hinge("front_boom", 45, kReversed)},
         .joint_sounds = {true, true, true},
         .controls = panel(0, 1, 1, 1)},
        // Its "body1" hinge turns against the command and keeps its sense when mirrored.
        {.name = "Firetruck", .drive = wheels(400),
         .joints = {hinge("body1", -20, kSame), kNoJoint, kNoJoint},
         .joint_sounds = {true, false, false},
         .controls = panel(1, 0, 1, 1, HookIcon::drop),
         .hook = water_cannon()},
        {.name = "Forklift", .drive = wheels(400),
         .joints = {slider("body", 1), kNoJoint, kNoJoint},
         .joint_sounds = {true, false, false},
         .controls = panel(0, 0, 1, 1)},
        // Both hooks toggle on one press, each by its own state.
        {.name = "Gantry Crane", .drive = wheels(400), .engine_sound = false,
         .joints = {kNoJoint, slider("leg1", 2.5f), cable("body")},
         .joint_sounds = {false, true, false},
         .controls = panel(1, 1, 0, 1),
         .hook = hooks({"hook/jointpoint1", "hook/jointpoint2"}), .cable = "body"},
        // Unlike the plain gantry it drives (slowly, x200) and has an engine sound.
        {.name = "Gantry Crane Train", .drive = wheels(200),
         .joints = {kNoJoint, slider("leg1", 2.5f), cable("body")},
         .joint_sounds = {false, true, false},
         .controls = panel(1, 1, 1, 1),
         .hook = hooks({"hook/jointpoint1", "hook/jointpoint2"}), .cable = "body"},
        // Its own locomotive sound replaces the engine sound.
        {.name = "Locomotive", .drive = wheels(400), .engine_sound = false,
         .controls = panel(0, 0, 1, 0), .locomotive_sound = true},
        {.name = "Pickup", .drive = wheels(500),
         .controls = panel(0, 0, 1, 0)},
        {.name = "Police Car", .drive = wheels(900),
         .controls = panel(0, 0, 1, 0), .siren = true},
        {.name = "Police Helicopter", .drive = flying("body", -7, -4), .engine_sound = false,
         .joints = {kClimb, kNoJoint, kNoJoint},
         .joint_sounds = {true, false, false},
         .controls = panel(0, 0, 1, 1), .siren = true},
        {.name = "Road Roller", .drive = wheels(400),
         .controls = panel(0, 0, 1, 0)},
        // Its cab keeps its sense on a mirrored vehicle, unlike the telescopic cranes'.
        {.name = "Self Loading Crane", .drive = wheels(400),
         .joints = {hinge("cab", 15, kSame), slider("mainboom", 1.75f), cable("pulley")},
         .joint_sounds = {true, true, false},
         .controls = panel(1, 1, 1, 1),
         .hook = hooks({"body"}), .cable = "pulley"},
        {.name = "Telescopic Crane", .drive = wheels(400),
         .joints = {hinge("body1", 8, kReversed), slider("mainboom", 2.2f), cable("body2")},
         .joint_sounds = {true, true, false},
         .controls = panel(1, 1, 1, 1),
         .hook = hooks({"body"}), .cable = "body2"},
        // Turns its "cab" where the plain telescopic crane turns "body1"; its drive buttons
        // are hidden though it has wheels.
        {.name = "Telescopic Crane Train", .drive = wheels(400),
         .joints = {hinge("cab", 8, kReversed), slider("mainboom", 2.2f), cable("body2")},
         .joint_sounds = {true, true, false},
         .controls = panel(1, 1, 0, 1),
         .hook = hooks({"body"}), .cable = "body2"},
        {.name = "Tipper", .drive = wheels(450),
         .joints = {hinge("body", 15, kReversed), kNoJoint, kNoJoint},
         .joint_sounds = {true, false, false},
         .controls = panel(0, 0, 1, 1)},
        // A fixed crane: factor 400 but no wheel joints; the trolley is joint 2.
        {.name = "Tower Crane", .drive = wheels(400), .engine_sound = false,
         .joints = {kNoJoint, slider("arm", 3), cable("body")},
         .joint_sounds = {false, true, false},
         .controls = panel(1, 1, 0, 1),
         .hook = hooks({"hook"}), .cable = "body"},
        {.name = "Trailer", .drive = wheels(400),
         .controls = panel(0, 0, 1, 0)},
        {.name = "Tug Boat", .drive = floating("body", -3),
         .controls = panel(0, 0, 1, 0)},
        // Joint 3 is a hinge on "body1", the part that also carries the flying velocity;
        // of the joint-3 hinges only this one keeps its sense when mirrored.
        {.name = "Water Helicopter", .drive = flying("body1", -4, -2.5f), .engine_sound = false,
         .joints = {kClimb, kNoJoint, hinge("body1", -20, kSame)},
         .joint_sounds = {true, false, true},
         .controls = panel(1, 1, 1, 1, HookIcon::drop),
         .hook = water_cannon()},
        {.name = "Wharf Crane", .drive = wheels(400), .engine_sound = false,
         .joints = {hinge("body1", 14, kReversed), hinge("back_boom", 14, kSame), kNoJoint},
         .joint_sounds = {true, true, false},
         .controls = panel(1, 0, 0, 1),
         .hook = hooks({"body"})},
        // The ball hangs on a reelable cable but has no hook, and its reel is silent.
        {.name = "Wrekking Ball", .drive = wheels(400),
         .joints = {hinge("body1", 12, kReversed), slider("mainboom", 2.2f), cable("arm")},
         .joint_sounds = {true, true, false},
         .controls = panel(0, 1, 1, 1), .cable = "arm"},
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
    static const VehicleKind row{.drive = wheels(400),
                                 .joint_sounds = {true, true, true},
                                 .controls = panel(0, 0, 1, 1)};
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
