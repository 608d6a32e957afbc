#pragma once
// A button: press, release and click bindings ({object, script, method, argument} in a
// scene), code listeners, and a tint of its graphic while pressed or not interactable.
// Press: the pointer goes down on it. Release: the pointer comes up after a press on it,
// wherever it is. Click: it comes up still over the button.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/method_binding.h"

namespace hh {

class Graphic;

class Button : public Component {
    HH_COMPONENT(Button)
public:
    HH_FIELD(bool, interactable, true);
    HH_FIELD(std::vector<MethodBinding>, on_press, {});
    HH_FIELD(std::vector<MethodBinding>, on_release, {});
    HH_FIELD(std::vector<MethodBinding>, on_click, {});
    HH_FIELD(Graphic*, target_graphic, nullptr);  // none: the graphic on the button's object
    HH_FIELD(Color, normal_color, Color::white());
    HH_FIELD(Color, pressed_color, {0.78f, 0.78f, 0.78f, 1});
    HH_FIELD(Color, disabled_color, {0.78f, 0.78f, 0.78f, 0.5f});

    std::vector<std::function<void()>> press_listeners, release_listeners, click_listeners;

    bool pressed() const { return pressed_; }
    // Called by the event system.
    void press();
    void release();
    void click();

    void awake() override;
    void engine_frame() override;
    void on_remove() override;
    int awake_order() const override { return 100; }

private:
    Graphic* graphic() const;
    void update_tint();
    bool pressed_ = false;
};

}  // namespace hh
