#pragma once
// A docks level's rule, on a part of something that can be blown up: it goes when its
// parent's sprite is hidden, and being off, stays off even if the sprite comes back.
#include "engine/core/behaviour.h"

namespace hh {

class Docks_Level_8 : public Behaviour {
    HH_COMPONENT(Docks_Level_8)
public:
    void on_frame() override;

    std::optional<ContentProblem> check_content() const override;
};

}  // namespace hh
