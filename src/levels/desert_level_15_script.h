#pragma once
// A desert level's rule: the checkpoint is shown exactly while the objects are on their
// markers, and vanishes again when one is knocked out of place.
#include "engine/core/behaviour.h"
#include "levels/level_objects.h"

namespace hh {

class desert_Level_15_script : public Behaviour {
    HH_COMPONENT(desert_Level_15_script)
public:
    HH_FIELD(Object*, checkpoint, nullptr);  // the checkpoint to show and hide; skipped once removed

    void on_frame() override;

    std::optional<ContentProblem> check_content() const override;

private:
    LevelObjects level_{*this};
};

}  // namespace hh
