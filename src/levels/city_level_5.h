#pragma once
// A city level's rule: the arrange objective ends the mission without a checkpoint.
#include "engine/core/behaviour.h"
#include "levels/level_objects.h"

namespace hh {

class city_level_5 : public Behaviour {
    HH_COMPONENT(city_level_5)
public:
    void on_start() override;

private:
    LevelObjects level_{*this};
};

}  // namespace hh
