#pragma once
// The Sandbox truck's cable, on "Truck"/"cable": draws a line renderer between two objects
// every frame.
#include "engine/core/behaviour.h"

namespace hh::demo {

class cable_line : public Behaviour {
    HH_COMPONENT(cable_line)
public:
    HH_FIELD(Object*, from, nullptr);
    HH_FIELD(Object*, to, nullptr);
    void on_frame() override;
};

}  // namespace hh::demo
