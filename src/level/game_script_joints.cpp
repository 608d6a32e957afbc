/*
 * Turns the three joint commands into motion of the current vehicle. Each action goes through
 * joint_action, which first sets the sound and then drives the part named in the catalogue's row
 * for that joint number: a motor speed for hinges and sliders, a reeling direction for cables. A
 * climb row moves no part and only stores a command.
 */
#include "controller/game_script.h"

#include "audio/joint_sound.h"
#include "controller/vehicle_catalogue.h"
#include "engine/core/object.h"
#include "engine/physics/joints.h"
#include "level/orientation_script.h"
#include "props/linerendererclass.h"

namespace hh {

namespace {

template <class Sound>
void joint_sound_step(const VehicleKind& kind, int number, Object& vehicle, float direction) {
    if (!kind.joint_sound(number)) return;
    if (auto* sound = vehicle.get<Sound>()) sound->increase = direction != 0;
}

// Only exact commands reel: anything between leaves the cable as it is.
void reel(linerendererclass& cable, float direction) {
    if (direction == 1) cable.localdirection = 1;
    else if (direction == -1) cable.localdirection = -1;
    else if (direction == 0) cable.localdirection = 0;
}

void joint_step(game_script& g, const VehicleKind& kind, int number, Object& vehicle, float direction) {
    const JointRow& row = kind.joint(number);
    if (row.type == JointType::none) return;
    // Climbing returns before the part lookup, as it needs no part: it leaves speed times
    // direction for move_flying_or_floating to use, and a direction of 0 ends the climb.
    if (row.type == JointType::climb) {
        g.tempdirection2 = row.speed * direction;
        return;
    }
    Object* part = vehicle.find(row.part);
    if (!part) return;
    const auto* orientation = vehicle.get<Orientation_script>();
    // A vehicle without an Orientation_script counts as not mirrored. The flag goes only into
    // speed_for, so it can affect hinges and sliders but not cables.
    const bool mirrored = orientation && orientation->orientation;
    switch (row.type) {
        case JointType::hinge:
            // Speed only: the scene's torque, limits and use-motor flag stay as they are.
            if (auto* j = part->get<HingeJoint>()) j->set_motor_speed(row.speed_for(direction, mirrored));
            break;
        case JointType::slider:
            if (auto* j = part->get<SliderJoint>()) j->set_motor_speed(row.speed_for(direction, mirrored));
            break;
        case JointType::cable:
            if (auto* cable = part->get<linerendererclass>()) reel(*cable, direction);
            break;
        default: break;
    }
}

// The sound class is a template parameter because each joint number has its own type; the number
// picks the catalogue rows and must match that type.
template <class Sound>
void joint_action(game_script& g, int number, float direction) {
    Object* vehicle = g.current_vehicle();
    if (!vehicle) return;
    const VehicleKind& kind = g.current_kind();
    joint_sound_step<Sound>(kind, number, *vehicle, direction);
    joint_step(g, kind, number, *vehicle, direction);
}

}  // namespace

void game_script::joint1action(float direction) { joint_action<joint_sound1>(*this, 1, direction); }
void game_script::joint2action(float direction) { joint_action<joint_sound2>(*this, 2, direction); }
void game_script::joint3action(float direction) { joint_action<joint_sound3>(*this, 3, direction); }

}  // namespace hh
