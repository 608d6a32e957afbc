#pragma once
// A water drop: thrown at 8 units per second along the -x axis of the cannon's vehicle
// body, removed 2 seconds later.
#include "engine/core/behaviour.h"

namespace hh {

class Water_particle : public Behaviour {
public:
    static constexpr float speed = 8;
    static constexpr float life = 2;

    void on_start() override;

    HH_COMPONENT(Water_particle)
    static void describe(TypeBuilder<Water_particle>& t);

private:
    void expire();
};

}  // namespace hh
