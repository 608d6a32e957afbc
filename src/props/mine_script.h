#pragma once
// A mine: only its `target` sets it off. When a collision with the target begins it hides its
// sprite and activates its child "explosion"; any other contact leaves it as it is, body and
// collider included.
#include "engine/core/behaviour.h"
#include "engine/physics/collision.h"

namespace hh {

class mine_script : public Behaviour {
    HH_COMPONENT(mine_script)
public:
    HH_FIELD(Object*, target, nullptr);

    void on_collision_enter(const Collision& c) override;
    std::optional<ContentProblem> check_content() const override;
};

}  // namespace hh
