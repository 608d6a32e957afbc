/*
 * Adds the title controller, image fade and two cross-promotion scripts to the given registry.
 */
#include "engine/core/registry.h"
#include "frontend/title.h"
#include "game/script_groups.h"

namespace hh {

void register_title_scripts(ComponentRegistry& r) {
    r.add<tilte_script>();
    r.add<title_vanish>();
    r.add<affiliate_ad>();
    r.add<vantro>();
}

}  // namespace hh
