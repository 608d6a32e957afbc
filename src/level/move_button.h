#pragma once
// A slide-in of the control panel: slides the element in from the left until it passes a
// sixth of the screen width.
#include "engine/core/behaviour.h"

namespace hh {

class move_button : public Behaviour {
    HH_COMPONENT(move_button)
public:
    HH_FIELD(bool, start, false);  // slide in
    HH_FIELD(bool, move, true);    // still sliding

    void on_frame() override;
};

}  // namespace hh
