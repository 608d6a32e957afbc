/*
 * Adds the back component to the registry it is handed.
 */
#include "game/script_groups.h"

#include "engine/core/registry.h"
#include "frontend/back.h"

namespace hh {

void register_frontend_scripts(ComponentRegistry& r) { r.add<back>(); }

}  // namespace hh
