#include "demo/sandbox_truck.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/physics/joints.h"

namespace hh::demo {

HH_DEFINE_COMPONENT(sandbox_truck)
void sandbox_truck::describe(TypeBuilder<sandbox_truck>& t) {
    t.method("drive", &sandbox_truck::drive)
        .method("boom_move", &sandbox_truck::boom_move)
        .method("lift_move", &sandbox_truck::lift_move)
        .method("reel", &sandbox_truck::reel);
}

void sandbox_truck::on_start() { object().get_all_in_children(wheels_, true); }

void sandbox_truck::on_physics_step() {
    // A positive motor speed turns a wheel anticlockwise, which rolls it left.
    for (WheelJoint* w : wheels_) w->set_motor_speed(-drive_button_ * drive_speed);
    if (boom) boom->set_motor_speed(boom_button_ * boom_speed);
    if (lift) lift->set_motor_speed(lift_button_ * lift_speed);
}

void sandbox_truck::on_frame() {
    if (cable) {
        // Reeling is stepped per rendered frame, like a winch drum turning at a fixed rate.
        if (reel_button_ != 0)
            cable->set_distance(std::clamp(cable->distance() + reel_button_ * reel_step, cable_min, cable_max));
    }
    if (engine_sound) {
        const bool driving = drive_button_ != 0;
        if (!engine_sound->is_playing()) engine_sound->play();
        // Revs rise while driving and settle back at idle.
        const float target = driving ? 1.6f : 1.0f;
        engine_sound->set_pitch(engine_sound->pitch() + (target - engine_sound->pitch()) * 0.1f);
    }
}

}  // namespace hh::demo
