#pragma once
// The title's settings button, "Canvas"/"Settings", turning: a steady clockwise rotation of
// its own object in scaled time.
#include "engine/core/behaviour.h"

namespace hh {

class rotating_button : public Behaviour {
    HH_COMPONENT(rotating_button)
public:
    HH_FIELD(float, factor, 50);  // degrees per second

    void on_frame() override;
};

}  // namespace hh
