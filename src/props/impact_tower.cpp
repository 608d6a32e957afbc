/*
 * Supplies the breakable load with the box collider on its own object.
 */
#include "props/impact_tower.h"

#include "engine/core/object.h"
#include "engine/physics/colliders.h"

namespace hh {

HH_DEFINE_COMPONENT(impact_tower)

Collider* impact_tower::load_collider() const { return object().get<BoxCollider>(); }

}  // namespace hh
