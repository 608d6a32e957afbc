/*
 * Turns the knob's trigger contacts into joint 1 commands: 1 on entry and again on every stay
 * callback, 0 on exit. Other colliders are ignored, and without a level controller the command is
 * dropped.
 */
#include "level/joystick_axis.h"

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/physics/colliders.h"

namespace hh {

namespace {

bool is_knob(const Collider& c) { return c.object().name() == "head"; }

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
void joystick_axis::on_trigger_exit(Collider& other) {
    if (is_knob(other)) raise_joint1(0);
}

HH_DEFINE_COMPONENT(joystick_axis)

}  // namespace hh
