#pragma once
// The credits text of the region map: scrolls upwards while "Canvas"/"Credits" is open and
// wraps round.
#include "engine/core/behaviour.h"

namespace hh {

class credits : public Behaviour {
    HH_COMPONENT(credits)
public:
    HH_FIELD(bool, creditsstatus, false);  // the credits panel is open (refreshed every frame)

    void on_start() override;
    void on_frame() override;
    void startscrolling();
    void creditsreset();

    static void describe(TypeBuilder<credits>& t);

private:
    void set_y(float y);
};

}  // namespace hh
