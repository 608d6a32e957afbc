#include "game/script_groups.h"

#include "engine/core/registry.h"

namespace hh {

void register_cable_scripts(ComponentRegistry& /*r*/) {}

}  // namespace hh
