#include "controller/game_script.h"

#include <vector>

#include "audio/engine_sound.h"
#include "controller/vehicle_catalogue.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "level/joystick.h"

namespace hh {

void game_script::movevehicle(float direction) {
    const VehicleKind& kind = current_kind();
    if (kind.drive.motion != MotionClass::wheeled) {
        // The physics step turns the stored command into the moving part's velocity.
        tempdirection1 = direction;
        return;
    }
    Object* vehicle = current_vehicle();
    if (!vehicle) return;
    std::vector<WheelJoint*> wheels;
    vehicle->get_all_in_children(wheels);
    // Only the speed changes: the scene's torque and use-motor flag stay, so 0 brakes.
    for (WheelJoint* w : wheels) w->set_motor_speed(direction * kind.drive.wheel_factor);
}

void game_script::switchvehicle() {
    if (auto* head = scene().find_path("Canvas/Control button/head")) {
        if (auto* joystick = head->get<Joystick>()) joystick->resetjoystick();
    }
    joint1action(0);
    joint2action(0);
    joint3action(0);
    movevehicle(0);
    ++vehicleindex;
    if (vehicleindex >= static_cast<int>(vehicles.size())) vehicleindex = 0;
    newtransform = current_vehicle();
    switchobj = true;
}

void game_script::vehiclesound(bool val) {
    if (!current_kind().engine_sound) return;
    Object* vehicle = current_vehicle();
    if (!vehicle) return;
    if (auto* sound = vehicle->get<EngineSound>()) sound->increase = val;
}

void game_script::move_flying_or_floating() {
    const VehicleKind& kind = current_kind();
    if (kind.drive.motion == MotionClass::wheeled) return;
    Object* vehicle = current_vehicle();
    Object* part = vehicle ? vehicle->find(kind.drive.part) : nullptr;
    RigidBody* body = part ? part->get<RigidBody>() : nullptr;
    if (!body) return;
    const Vec2 v = kind.drive.velocity(tempdirection1, tempdirection2);
    // A helicopter moves at its commanded velocity, so it hovers when there is no command.
    // A ship's velocity is set as it stands: its downward press keeps it on its water.
    if (kind.drive.motion == MotionClass::flying) body->set_velocity_through_step(v, Time::fixed_delta_time);
    else body->set_velocity(v);
}

}  // namespace hh
