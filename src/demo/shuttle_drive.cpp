#include "demo/shuttle_drive.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/joints.h"

namespace hh::demo {

void shuttle_drive::on_start() {
    object().get_all_in_children(wheels_);
    watched_ = object().find(part);
    if (!watched_) watched_ = &object();
    start_x_ = watched_->transform().position().x;
    set_speed(speed);
}

void shuttle_drive::on_physics_step() {
    const float moved = watched_->transform().position().x - start_x_;
    // The way out is the way the first run went; later runs are measured along it, so an
    // overshoot past the start on the way back does not count as a way out.
    const float out = out_sign_ != 0 ? moved * out_sign_ : std::abs(moved);
    if (outward_ && out >= distance) {
        if (out_sign_ == 0) out_sign_ = moved > 0 ? 1.0f : -1.0f;
        outward_ = false;
        set_speed(-speed);
    } else if (!outward_ && moved * out_sign_ <= 0) {
        outward_ = true;
        set_speed(speed);
    }
}

void shuttle_drive::set_speed(float s) {
    for (WheelJoint* w : wheels_) w->set_motor_speed(s);
}

HH_DEFINE_COMPONENT(shuttle_drive)

}  // namespace hh::demo
