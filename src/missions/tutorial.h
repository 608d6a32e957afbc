#pragma once
// A small script of the mission box, a tutorial overlay: dismissing it starts the personal
// hint arrow and removes the overlay.
#include "engine/core/behaviour.h"

namespace hh {

class tutorial : public Behaviour {
public:
    void destroyself();

    HH_COMPONENT(tutorial)
    static void describe(TypeBuilder<tutorial>& t);
};

}  // namespace hh
