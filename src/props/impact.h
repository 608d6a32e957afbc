#pragma once
// A breakable load with a polygon collider (breakable_load.h): a knock faster than
// `impactvelocity` along either axis sets off its child "explosion".
#include "props/breakable_load.h"

namespace hh {

class impact final : public breakable_load {
    HH_COMPONENT(impact)
public:
    static void describe(TypeBuilder<impact>& t) { t.inherit<breakable_load>(); }

protected:
    Collider* load_collider() const override;
    const char* collider_kind() const override { return "PolygonCollider"; }
};

}  // namespace hh
