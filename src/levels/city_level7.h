#pragma once
// A city level's rule: the vehicle-switch button unlocks once the fill objective is met
// and no load hangs on a hook.
#include "engine/core/behaviour.h"
#include "levels/level_objects.h"

namespace hh {

class city_level7 : public Behaviour {
    HH_COMPONENT(city_level7)
public:
    void on_frame() override;

private:
    LevelObjects level_{*this};
};

}  // namespace hh
