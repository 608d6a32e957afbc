#pragma once
// A trigger of the control panel, on an object with a trigger collider: while the knob
// "head" lies in it, it works joint 1 upwards.
#include "engine/core/behaviour.h"

namespace hh {

class joystick_axis : public Behaviour {
public:
    void on_trigger_enter(Collider& other) override;
    void on_trigger_stay(Collider& other) override;
    void on_trigger_exit(Collider& other) override;

    HH_COMPONENT(joystick_axis)
    static void describe(TypeBuilder<joystick_axis>&) {}
};

}  // namespace hh
