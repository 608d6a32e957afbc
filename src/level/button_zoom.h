#pragma once
// A press effect for the control panel's buttons: grows the element by 7 % while its button
// is held (bound to press and release).
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace hh {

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

}  // namespace hh
