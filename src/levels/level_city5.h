#pragma once
// A city level's rule: the checkpoint `check` appears once the fill objective is met, and
// stays.
#include "engine/core/behaviour.h"
#include "levels/level_objects.h"

namespace hh {

class level_city5 : public Behaviour {
    HH_COMPONENT(level_city5)
public:
    HH_FIELD(Object*, check, nullptr);  // the checkpoint to reveal; skipped once removed

    void on_frame() override;

    std::optional<ContentProblem> check_content() const override;

private:
    LevelObjects level_{*this};
};

}  // namespace hh
