#pragma once
// Small scripts of the control panel: a trigger that raises joint 1 while the knob lies in
// it, a press effect for buttons, a slide-in from the left, and a touch filter that makes
// decorative images transparent to touches.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/pointer.h"

namespace hh {

// On an object with a trigger collider: the knob "head" inside it works joint 1 upwards.
class joystick_axis : public Behaviour {
public:
    void on_trigger_enter(Collider& other) override;
    void on_trigger_stay(Collider& other) override;
    void on_trigger_exit(Collider& other) override;

    HH_COMPONENT(joystick_axis)
    static void describe(TypeBuilder<joystick_axis>&) {}
};

// Grows the element by 7 % while its button is held (bound to press and release).
class button_zoom : public Behaviour {
    HH_COMPONENT(button_zoom)
public:
    HH_FIELD(Vec3, scale, {1, 1, 1});  // the element's local scale before its first frame

    void on_start() override;
    void MouseDown();
    void MouseUp();

    static void describe(TypeBuilder<button_zoom>& t) {
        t.method("MouseDown", &button_zoom::MouseDown)
            .method("MouseUp", &button_zoom::MouseUp);
    }
};

// Slides the element in from the left until it passes a sixth of the screen width.
class move_button : public Behaviour {
    HH_COMPONENT(move_button)
public:
    HH_FIELD(bool, start, false);  // slide in
    HH_FIELD(bool, move, true);    // still sliding

    void on_frame() override;
};

// Every hit test on the element misses, so touches reach the controls beneath it.
class UI_ignore_click : public Behaviour, public HitTestFilter {
public:
    bool hit_test(Vec2 screen_point) const override;

    HH_COMPONENT(UI_ignore_click)
    static void describe(TypeBuilder<UI_ignore_click>&) {}
};

}  // namespace hh
