#pragma once
// A docks level's rule, on a machine the player may drive: its "body" is frozen in its pose
// (kinematic) unless the machine is the current vehicle, and moves freely while it is.
#include "engine/core/behaviour.h"
#include "levels/level_objects.h"

namespace hh {

class Docks_Level_6 : public Behaviour {
    HH_COMPONENT(Docks_Level_6)
public:
    void on_frame() override;

    std::optional<ContentProblem> check_content() const override;

private:
    LevelObjects level_{*this};
};

}  // namespace hh
