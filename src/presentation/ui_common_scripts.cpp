/*
 * Adds the language, font and menu animation components to the registry it is given, one call per
 * type.
 */
#include "engine/core/registry.h"
#include "game/script_groups.h"
#include "localisation/localised_ui.h"
#include "presentation/ui_animations.h"

namespace hh {

void register_ui_common_scripts(ComponentRegistry& r) {
    r.add<change_language>();
    r.add<button_language>();
    r.add<change_button_language>();
    r.add<title_language>();
    r.add<diff_font>();
    r.add<diff_font1>();
    r.add<diff_font2>();

    // These six are declared in presentation/ui_animations.h.
    r.add<menu_animation>();
    r.add<growingbutton>();
    r.add<growingmoon>();
    r.add<rotating_button>();
    r.add<UI_Anim>();
    r.add<blackout>();
}

}  // namespace hh
