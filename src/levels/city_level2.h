#pragma once
// A city level's rule: the vehicle-switch button unlocks in the first frame in which no
// active object named "checkpoint" is left.
#include "engine/core/behaviour.h"
#include "levels/level_objects.h"

namespace hh {

class city_level2 : public Behaviour {
    HH_COMPONENT(city_level2)
public:
    void on_frame() override;

private:
    LevelObjects level_{*this};
};

}  // namespace hh
