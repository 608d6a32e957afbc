/*
 * Ends a blast by destroying its own object, leaving the parent alone.
 */
#include "props/level_13_explosion.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace hh {

HH_DEFINE_COMPONENT(Level_13_Explosion)

void Level_13_Explosion::finish() { scene().destroy(object()); }

}  // namespace hh
