#include "game/game_scripts.h"

#include "demo/sandbox_truck.h"
#include "engine/core/registry.h"
#include "game/script_groups.h"
#include "level/game_script.h"

namespace hh {

void register_game_scripts(ComponentRegistry& r) {
    r.add<demo::sandbox_truck>();
    r.add<demo::camera_follow>();
    r.add<demo::cable_line>();

    r.add<game_script>();
    register_vehicle_scripts(r);
    register_panel_scripts(r);
    register_objective_scripts(r);
    register_menu_scripts(r);
    register_cable_scripts(r);
    register_sound_scripts(r);
    register_localisation_scripts(r);
    register_frontend_scripts(r);
    register_boot_scripts(r);
    register_region_scripts(r);
    register_title_scripts(r);
    register_ui_common_scripts(r);
    register_map_scripts(r);
    register_fluid_scripts(r);
    register_vehicle_light_scripts(r);
}

}  // namespace hh
