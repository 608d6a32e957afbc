#include "game/script_groups.h"

#include "engine/core/registry.h"

namespace hh {

void register_menu_scripts(ComponentRegistry& /*r*/) {}

}  // namespace hh
