/*
 * Registers the control panel's component types in one call, so the registry knows the joystick,
 * button and touch-filter scripts together.
 */
#include "game/script_groups.h"

#include "engine/core/registry.h"
#include "level/gui_script.h"
#include "level/joystick.h"
#include "level/panel_buttons.h"

namespace hh {

void register_panel_scripts(ComponentRegistry& r) {
    r.add<Joystick>();
    r.add<joystick_axis>();
    r.add<button_zoom>();
    r.add<move_button>();
    r.add<UI_ignore_click>();
    r.add<GUI_script>();
}

}  // namespace hh
