/*
 * Runs a button's bindings and listeners and keeps its graphic's tint in step with its state.
 * press() and release() set pressed_ and the tint before running their handlers, so those see the
 * new state; click() changes neither. engine_frame() tints again because interactable and the
 * colours are public fields that can change without a call.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace hh {

HH_DEFINE_COMPONENT(Button)

namespace {
void run(const std::vector<MethodBinding>& bindings, const std::vector<std::function<void()>>& listeners) {
    // By index: a binding may add listeners.
    for (size_t i = 0; i < bindings.size(); ++i) bindings[i].invoke();
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i]) listeners[i]();
}
}  // namespace

Graphic* Button::graphic() const { return target_graphic ? target_graphic : object().get<Graphic>(); }

void Button::update_tint() {
    // Not interactable outranks pressed, so a button disabled while held shows disabled_color.
    if (Graphic* g = graphic()) g->set_tint(!interactable ? disabled_color : pressed_ ? pressed_color : normal_color);
}

void Button::awake() {
    scene().register_ticker(this);
    update_tint();
}

void Button::engine_frame() { update_tint(); }

void Button::on_remove() {
    if (Engine::exists()) engine().events().forget(this);
}

void Button::press() {
    pressed_ = true;
    update_tint();
    run(on_press, press_listeners);
}

void Button::release() {
    pressed_ = false;
    update_tint();
    run(on_release, release_listeners);
}

void Button::click() { run(on_click, click_listeners); }

}  // namespace hh
