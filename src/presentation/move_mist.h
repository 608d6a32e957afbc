#pragma once
// A bank of mist drifting sideways: it crosses one screen width (W, the width in pixels, taken
// as world units) in `speed` seconds of scaled time and stops once it is ten widths out.
#include "engine/core/behaviour.h"

namespace hh {

class move_mist : public Behaviour {
    HH_COMPONENT(move_mist)
public:
    HH_FIELD(bool, direction, false);  // true drifts right
    HH_FIELD(float, speed, 50);        // seconds to cross one screen width

    void on_frame() override;
};

}  // namespace hh
