#pragma once
// A city level's rule, on an explosive load: the first collision with anything but the
// "stem" sets it off. Its sprite goes, its body stops (kinematic) and its collider becomes
// a trigger, so no further collision begins, and its child "explosion" blasts.
#include "engine/core/behaviour.h"

namespace hh {

class City_Level_7 : public Behaviour {
    HH_COMPONENT(City_Level_7)
public:
    void on_collision_enter(const Collision& c) override;

    std::optional<ContentProblem> check_content() const override;
};

}  // namespace hh
