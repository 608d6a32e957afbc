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
    HH_COMPONENT(sandbox_truck)
public:
    HH_FIELD(float, drive_speed, 900);  // wheel motor, degrees per second
    HH_FIELD(HingeJoint*, boom, nullptr);
    HH_FIELD(float, boom_speed, 35);    // degrees per second
    HH_FIELD(SliderJoint*, lift, nullptr);
    HH_FIELD(float, lift_speed, 1.5f);  // world units per second
    HH_FIELD(DistanceJoint*, cable, nullptr);
    HH_FIELD(float, reel_step, 0.03f);  // world units per frame
    HH_FIELD(float, cable_min, 0.6f);
    HH_FIELD(float, cable_max, 5.5f);
    HH_FIELD(AudioSource*, engine_sound, nullptr);

    // Bound to the on-screen buttons: -1, 0 or +1.
    void drive(float direction) { drive_button_ = direction; }
    void boom_move(float direction) { boom_button_ = direction; }
    void lift_move(float direction) { lift_button_ = direction; }
    void reel(float direction) { reel_button_ = direction; }

    void on_start() override;
    void on_physics_step() override;
    void on_frame() override;

    static void describe(TypeBuilder<sandbox_truck>& t);

private:
    std::vector<WheelJoint*> wheels_;  // every wheel joint under the truck
    float drive_button_ = 0, boom_button_ = 0, lift_button_ = 0, reel_button_ = 0;
};

}  // namespace hh::demo
