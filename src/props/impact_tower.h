#pragma once
// A breakable load with a box collider (breakable_load.h): a knock faster than
// `impactvelocity` along either axis sets off its child "explosion".
#include "props/breakable_load.h"

namespace hh {

class impact_tower final : public breakable_load {
    HH_COMPONENT(impact_tower)
public:
    static void describe(TypeBuilder<impact_tower>& t) { t.inherit<breakable_load>(); }

protected:
    Collider* load_collider() const override;
    const char* collider_kind() const override { return "BoxCollider"; }
};

}  // namespace hh
