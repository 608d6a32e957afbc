#pragma once
// While `move`: raises the lower limit of its own slider joint towards (upper - 1) with
// direction 1, lowers it without bound with direction -1.
#include "engine/core/behaviour.h"

namespace hh {

class selfloading : public Behaviour {
    HH_COMPONENT(selfloading)
public:
    HH_FIELD(bool, move, false);
    HH_FIELD(float, direction, 0);

    static constexpr float step = 0.01f;

    void on_frame() override;
};

}  // namespace hh
