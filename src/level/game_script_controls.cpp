/*
 * Stops the current vehicle's controls in one go, and switches the panel's buttons and hook icon
 * to suit that vehicle's catalogue entry.
 */
#include "controller/game_script.h"

#include "controller/vehicle_catalogue.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "level/joystick.h"

namespace hh {

namespace {

void show(Object& parent, std::string_view path, bool on) {
    if (Object* o = parent.find(path)) o->set_active(on);
}

}  // namespace

// The zero commands reach only the vehicle at vehicleindex, so this has to run before the index
// moves on. Wheels are sent a motor speed of 0, which brakes them, and the joint sounds are
// switched off along with the joints.
void game_script::pausestopallactions() {
    if (Object* head = scene().find_path("Canvas/Control button/head"))
        if (auto* joystick = head->get<Joystick>()) joystick->resetjoystick();
    joint1action(0);
    joint2action(0);
    joint3action(0);
    movevehicle(0);
    vehiclesound(false);
}

void game_script::displaycontrols() {
    Object* panel = scene().find_path("Canvas/Control button");
    if (!panel) return;
    // With no vehicle selected this is the catch-all entry, so the panel is still set up from a
    // full set of flags.
    const Controls& c = current_kind().controls;
    show(*panel, "jointhook", c.hook_button);
    show(*panel, "joint3Up", c.joint3_buttons);
    show(*panel, "joint3Down", c.joint3_buttons);
    show(*panel, "Left", c.drive_buttons);
    show(*panel, "Right", c.drive_buttons);
    show(*panel, "joystick", c.joystick);
    show(*panel, "head", c.joystick);
    // Exactly one icon stays on; the shown one is switched on first.
    switch (c.icon) {
        case HookIcon::cone:
            show(*panel, "jointhook/cone", true);
            show(*panel, "jointhook/drop", false);
            show(*panel, "jointhook/hook", false);
            break;
        case HookIcon::drop:
            show(*panel, "jointhook/drop", true);
            show(*panel, "jointhook/hook", false);
            show(*panel, "jointhook/cone", false);
            break;
        case HookIcon::hook:
            show(*panel, "jointhook/drop", false);
            show(*panel, "jointhook/hook", true);
            show(*panel, "jointhook/cone", false);
            break;
    }
}

}  // namespace hh
