#pragma once
// The on-screen back button of a level scene: kept in the top-right corner and forwarded to
// the level controller, which opens or closes the pause menu.
#include "engine/core/behaviour.h"
#include "engine/platform/device.h"

namespace hh {

class back : public Behaviour {
public:
    float screenheight = 0;  // screen height div 20 when the button was created (and resized)
    ScreenWatch screen_;

    void on_create() override;
    void on_frame() override;
    void backaction();

    HH_COMPONENT(back)
    static void describe(TypeBuilder<back>& t) { t.method("backaction", &back::backaction); }
};

}  // namespace hh
