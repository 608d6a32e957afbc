#include "game/script_groups.h"

#include "engine/core/registry.h"

namespace hh {

void register_localisation_scripts(ComponentRegistry& /*r*/) {}

}  // namespace hh
