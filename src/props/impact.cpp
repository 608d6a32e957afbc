/*
 * Supplies the breakable load with the polygon collider on its own object.
 */
#include "props/impact.h"

#include "engine/core/object.h"
#include "engine/physics/colliders.h"

namespace hh {

HH_DEFINE_COMPONENT(impact)

Collider* impact::load_collider() const { return object().get<PolygonCollider>(); }

}  // namespace hh
