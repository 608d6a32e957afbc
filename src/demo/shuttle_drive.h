#pragma once
// Keeps a wheeled vehicle driving to and fro on its own, for scenes that need every vehicle
// busy at once (the yard copies the frame benchmarks scale with): on the vehicle's root, it
// turns every wheel joint under it at `speed` (degrees per second; positive drives the way
// the drive button's +1 does) until the `part` it watches has gone `distance` world units
// along x from where it started, then back at -`speed` until the part is back past its start,
// and so on. The joints keep the scene's torque and use-motor flag.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace hh {
class WheelJoint;
}  // namespace hh

namespace hh::demo {

class shuttle_drive : public Behaviour {
    HH_COMPONENT(shuttle_drive)
public:
    HH_FIELD(float, speed, 400);
    HH_FIELD(float, distance, 2);
    HH_FIELD(std::string, part, "body");

    void on_start() override;
    void on_physics_step() override;

private:
    void set_speed(float s);

    std::vector<WheelJoint*> wheels_;
    Object* watched_ = nullptr;
    float start_x_ = 0;
    float out_sign_ = 0;  // the sign of the way out, once the first run has gone `distance`
    bool outward_ = true;
};

}  // namespace hh::demo
