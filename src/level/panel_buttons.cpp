/*
 * Turns contacts and presses on the control panel into joint commands and visual feedback. The
 * joystick trigger passes its knob contacts to the game controller, the button effect works from a
 * scale saved at start, and the slide-in advances once per frame.
 */
#include "level/panel_buttons.h"

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/platform/device.h"

namespace hh {

namespace {

bool is_knob(const Collider& c) { return c.object().name() == "head"; }

// The controller is looked up on each call, and without one the command is dropped.
void raise_joint1(float direction) {
    if (game_script* gs = find_game_script()) gs->joint1action(direction);
}

}  // namespace

void joystick_axis::on_trigger_enter(Collider& other) {
    if (is_knob(other)) raise_joint1(1);
}
void joystick_axis::on_trigger_stay(Collider& other) {
    if (is_knob(other)) raise_joint1(1);
}
// Direction 0 ends the command that enter and stay kept repeating.
void joystick_axis::on_trigger_exit(Collider& other) {
    if (is_knob(other)) raise_joint1(0);
}

void button_zoom::on_start() { scale = transform().local_scale(); }

// Scales from the saved value rather than the current one, so repeated presses do not compound.
void button_zoom::MouseDown() { transform().set_local_scale({scale.x * 1.07f, scale.y * 1.07f, scale.z}); }

void button_zoom::MouseUp() { transform().set_local_scale(scale); }

void move_button::on_frame() {
    if (!start) return;
    const float width = static_cast<float>(engine().device().screen_width());
    Vec3 p = transform().position();
    if (p.x > width / 6) {
        move = false;
    } else if (move) {
        // At width 600 the step is 12 and the limit 100: from x = 0, nine frames reach 108 and the
        // tenth clears move.
        p.x += width / 50;
        transform().set_position(p);
    }
}

bool UI_ignore_click::hit_test(Vec2) const { return false; }

HH_DEFINE_COMPONENT(joystick_axis)
HH_DEFINE_COMPONENT(button_zoom)
HH_DEFINE_COMPONENT(move_button)
HH_DEFINE_COMPONENT(UI_ignore_click)

}  // namespace hh
