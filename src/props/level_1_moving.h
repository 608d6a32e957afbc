#pragma once
// The stopper at the end of a road: when `body` (the vehicle body the scene names) runs into
// it, that body becomes kinematic and every active wheel joint of the scene has its motor
// speed set to 0 (its torque kept). Every other contact is ignored; each new contact of
// `body` stops the wheels again. A stopper whose scene names no `body` does not load.
#include "engine/core/behaviour.h"

namespace hh {

class level_1_moving : public Behaviour {
    HH_COMPONENT(level_1_moving)
public:
    HH_FIELD(Object*, body, nullptr);

    void on_collision_enter(const Collision& c) override;
    std::optional<ContentProblem> check_content() const override;
};

}  // namespace hh
