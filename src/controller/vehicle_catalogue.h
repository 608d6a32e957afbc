#pragma once
// Everything that depends on a vehicle's kind, one row per kind. A vehicle's kind is the
// exact name of its root object; driving, the joint actions, the hook button, the control
// panel, the cable reel and the sounds all read the row instead of comparing names.
//
// Part names are paths under the vehicle's root object ("body", "body/water",
// "hook/jointpoint1"), for Object::find. Names are spelled as the vehicle templates spell
// them, odd spellings included ("Wrekking Ball").
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace hh {

enum class MotionClass { wheeled, flying, floating };

// How a flying or floating kind's vertical velocity is chosen each physics step.
enum class VerticalRule {
    climb,     // vertical_value x tempdirection2 (the helicopters)
    constant,  // vertical_value itself (the ships, pressed onto their water)
};

struct Drive {
    MotionClass motion = MotionClass::wheeled;
    // Wheeled: every wheel motor's speed per unit of drive command. 0 for the others.
    float wheel_factor = 0;
    // Flying and floating: the part whose body gets the velocity every physics step, and
    // how that velocity follows tempdirection1 (horizontal) and tempdirection2 (vertical).
    std::string_view part;
    float horizontal = 0;
    VerticalRule vertical = VerticalRule::constant;
    float vertical_value = 0;

    // The velocity for the stored commands; (0, 0) for wheeled kinds.
    Vec2 velocity(float tempdirection1, float tempdirection2) const;
};

enum class JointType {
    none,    // the action moves nothing
    hinge,   // motor speed in degrees per second on the part's hinge joint
    slider,  // motor speed in world units per second on the part's slider joint
    cable,   // reel command (localdirection) of the part's linerendererclass
    climb,   // no joint: the command goes to tempdirection2, which Drive turns into climb
};

// Whether a mirrored vehicle (Orientation_script.orientation set) flips the speed's sign.
enum class MirrorRule { same, reversed };

struct JointRow {
    JointType type = JointType::none;
    std::string_view part;  // empty for none and climb
    // hinge / slider: motor speed per unit of command; climb: tempdirection2 per unit of
    // command. Unused for cables, whose reel command is the command itself.
    float speed = 0;
    MirrorRule mirror = MirrorRule::same;

    // speed x direction, negated when the rule reverses it on a mirrored vehicle.
    float speed_for(float direction, bool mirrored_vehicle) const;
};

enum class HookIcon { hook, drop, cone };

// What displaycontrols shows for the kind (the three icons: exactly `icon` is active).
struct Controls {
    bool hook_button = false;     // "jointhook"
    bool joint3_buttons = false;  // "joint3Up", "joint3Down"
    bool drive_buttons = true;    // "Left", "Right"
    bool joystick = true;         // "joystick", "head"
    HookIcon icon = HookIcon::hook;
};

// What the hook button works. The icon colour follows from it:
//   hook:         "hook" black while any of the parts carries a hinge joint, else green
//                 while any part's hook_script is colliding, else white;
//   water_cannon: "drop" black while the part's watercannon_script.emmission is set, else white;
//   pour:         "cone" black while the part's cement_mixer_script.pour is set, else white;
//   none:         the button does nothing and no icon colour changes.
enum class HookAction { none, hook, water_cannon, pour };

struct HookRow {
    HookAction action = HookAction::none;
    // hook: the parts carrying hook_script, toggled in this order; water_cannon / pour:
    // the one part carrying the script whose flag the button inverts.
    std::vector<std::string_view> parts;
};

struct VehicleKind {
    std::string_view name;  // empty for the row of any other name
    Drive drive;
    bool engine_sound = true;  // vehiclesound reaches the kind's EngineSound
    // Joints 1 to 3 (joystick up/down, joystick left/right, joint-3 buttons).
    std::array<JointRow, 3> joints{};
    // Per joint: the joint-sound step sets joint_soundN.increase from the command.
    std::array<bool, 3> joint_sounds{};
    Controls controls;
    HookRow hook;
    // The child whose distance joint linerendererclass reels; empty when none is reelable.
    std::string_view cable;
    bool locomotive_sound = false;  // the locomotive script plays while this kind is current
    bool siren = false;             // the kind's template carries police_sound

    bool known() const { return !name.empty(); }
    const JointRow& joint(int number) const { return joints.at(number - 1); }
    bool joint_sound(int number) const { return joint_sounds.at(number - 1); }
};

// Every kind, in alphabetical order of name (the lookup relies on it).
const std::vector<VehicleKind>& vehicle_catalogue();
// The row of a root object's name; other_vehicle_kind() for a name that is no kind.
const VehicleKind& vehicle_kind(std::string_view kind_name);
// A vehicle whose name is none of the kinds: wheeled x400 with an engine sound, no joint or
// hook acts, but all three joint sounds follow the controls.
const VehicleKind& other_vehicle_kind();

}  // namespace hh
