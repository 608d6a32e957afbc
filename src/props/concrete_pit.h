#pragma once
// The pit's collider: every concrete particle that hits it raises the concrete surface,
// until the stopper says the pit is full.
#include "engine/core/behaviour.h"

namespace hh {

class concrete_pit : public Behaviour {
    HH_COMPONENT(concrete_pit)
public:
    HH_FIELD(float, incrementy, 0.001f);
    HH_FIELD(Object*, concrete, nullptr);
    HH_FIELD(Object*, concrete_stopper, nullptr);

    void on_particle_collision(Object& other) override;
};

}  // namespace hh
