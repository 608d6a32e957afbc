#pragma once
// A city level's rule, on a burning load: it cannot be hooked and hangs still (kinematic)
// while any fire burns, and becomes a hookable, falling "log" once the last one is out.
#include "engine/core/behaviour.h"
#include "levels/level_objects.h"

namespace hh {

class city_levle_6 : public Behaviour {
    HH_COMPONENT(city_levle_6)
public:
    void on_frame() override;

    std::optional<ContentProblem> check_content() const override;

private:
    LevelObjects level_{*this};
};

}  // namespace hh
