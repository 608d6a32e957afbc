#pragma once
// Moves the lower limit of the slider joint on its child "hinge": 1 shortens the travel
// span down to 4, -1 lengthens it up to `fixeddiff`.
#include "engine/core/behaviour.h"

namespace hh {

class tower_rope : public Behaviour {
    HH_COMPONENT(tower_rope)
public:
    HH_FIELD(int, direction, 0);
    HH_FIELD(float, fixeddiff, 12);

    static constexpr float step = 0.025f;
    static constexpr float shortest_span = 4.0f;

    // One frame of travel change.
    void moverrope();

    void on_frame() override;

    static void describe(TypeBuilder<tower_rope>& t);
};

}  // namespace hh
