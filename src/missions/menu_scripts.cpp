/*
 * Registers the timer and loading bar components with the registry passed in.
 */
#include "game/script_groups.h"

#include "engine/core/registry.h"
#include "missions/progressbar.h"
#include "missions/timer.h"

namespace hh {

void register_menu_scripts(ComponentRegistry& r) {
    r.add<Timer>();
    r.add<progressbar>();
}

}  // namespace hh
