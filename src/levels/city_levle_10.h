#pragma once
// A city level's rule, on a burning load: it goes by "transformer", off the hook's list,
// while any fire burns, and by "log" once the last one is out. Its body is left alone.
#include "engine/core/behaviour.h"
#include "levels/level_objects.h"

namespace hh {

class city_levle_10 : public Behaviour {
    HH_COMPONENT(city_levle_10)
public:
    void on_frame() override;

private:
    LevelObjects level_{*this};
};

}  // namespace hh
