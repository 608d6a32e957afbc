#pragma once
// The Sandbox demo's truck: the on-screen buttons (which keys press on desktop) drive its
// wheel motors, swing the boom on its hinge motor, move the lift on its slider and reel the
// hook's cable.
#include <vector>

#include "engine/core/behaviour.h"

namespace hh {
class WheelJoint;
class HingeJoint;
class SliderJoint;
class DistanceJoint;
class AudioSource;
}  // namespace hh

namespace hh::demo {

class sandbox_truck : public Behaviour {
public:
    float drive_speed = 900;  // wheel motor, degrees per second
    HingeJoint* boom = nullptr;
    float boom_speed = 35;  // degrees per second
    SliderJoint* lift = nullptr;
    float lift_speed = 1.5f;  // world units per second
    DistanceJoint* cable = nullptr;
    float reel_step = 0.03f;  // world units per frame
    float cable_min = 0.6f, cable_max = 5.5f;
    AudioSource* engine_sound = nullptr;

    // Bound to the on-screen buttons: -1, 0 or +1.
    void drive(float direction) { drive_button_ = direction; }
    void boom_move(float direction) { boom_button_ = direction; }
    void lift_move(float direction) { lift_button_ = direction; }
    void reel(float direction) { reel_button_ = direction; }

    void on_start() override;
    void on_physics_step() override;
    void on_frame() override;

    HH_COMPONENT(sandbox_truck)
    static void describe(TypeBuilder<sandbox_truck>& t);

private:
    std::vector<WheelJoint*> wheels_;  // every wheel joint under the truck
    float drive_button_ = 0, boom_button_ = 0, lift_button_ = 0, reel_button_ = 0;
};

// Keeps the camera on a target horizontally, within limits.
class camera_follow : public Behaviour {
public:
    Object* target = nullptr;
    float xmin = -1000, xmax = 1000;
    float smoothing = 6;  // per second; 0 snaps
    void on_frame() override;
    HH_COMPONENT(camera_follow)
    static void describe(TypeBuilder<camera_follow>& t) {
        t.field("target", &camera_follow::target)
            .field("xmin", &camera_follow::xmin)
            .field("xmax", &camera_follow::xmax)
            .field("smoothing", &camera_follow::smoothing);
    }
};

// Draws a line renderer between two objects every frame (a cable).
class cable_line : public Behaviour {
public:
    Object* from = nullptr;
    Object* to = nullptr;
    void on_frame() override;
    HH_COMPONENT(cable_line)
    static void describe(TypeBuilder<cable_line>& t) { t.field("from", &cable_line::from).field("to", &cable_line::to); }
};

}  // namespace hh::demo
