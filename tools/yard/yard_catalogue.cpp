// Prints what the vehicle yard's generator needs of every vehicle kind, as JSON, in
// catalogue order (the order the switch button walks):
//
//   [{"name": "Ambulance", "motion": "wheeled",
//     "controls": {"hook_button": false, "joint3_buttons": false, "drive_buttons": true, "joystick": false},
//     "joints": ["none", "none", "none"], "wheel_factor": 500}, ...]
//
// "joints" are the types of joints 1 to 3 (joystick up/down, joystick left/right, the
// joint-3 buttons): none, hinge, slider, cable or climb. "wheel_factor" is the wheel motors'
// speed (degrees per second) at a full drive command of a wheeled kind, 0 for the others.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "controller/vehicle_catalogue.h"

namespace {

using hh::JointType;
using hh::MotionClass;

const char* motion_name(MotionClass m) {
    switch (m) {
        case MotionClass::wheeled: return "wheeled";
        case MotionClass::flying: return "flying";
        case MotionClass::floating: return "floating";
    }
    return "?";
}

const char* joint_name(JointType t) {
    switch (t) {
        case JointType::none: return "none";
        case JointType::hinge: return "hinge";
        case JointType::slider: return "slider";
        case JointType::cable: return "cable";
        case JointType::climb: return "climb";
    }
    return "?";
}

}  // namespace

int main() {
    // One kind a line, so the output reads as a table.
    const char* separator = "[\n";
    for (const hh::VehicleKind& k : hh::vehicle_catalogue()) {
        nlohmann::ordered_json joints = nlohmann::ordered_json::array();
        for (const hh::JointRow& j : k.joints) joints.push_back(joint_name(j.type));
        const nlohmann::ordered_json controls = {{"hook_button", k.controls.hook_button},
                                         {"joint3_buttons", k.controls.joint3_buttons},
                                         {"drive_buttons", k.controls.drive_buttons},
                                         {"joystick", k.controls.joystick}};
        const nlohmann::ordered_json row = {{"name", std::string(k.name)},
                                    {"motion", motion_name(k.drive.motion)},
                                    {"controls", controls},
                                    {"joints", joints},
                                    {"wheel_factor", k.drive.wheel_factor}};
        std::printf("%s%s", separator, row.dump().c_str());
        separator = ",\n";
    }
    std::printf("\n]\n");
    return 0;
}
