#pragma once
// On the title screen's cross-promotion button "vantro": shows its own object; the title's
// controller decides afterwards whether it stays shown.
#include "engine/core/behaviour.h"

namespace hh {

class vantro : public Behaviour {
public:
    void on_create() override;

    HH_COMPONENT(vantro)
    static void describe(TypeBuilder<vantro>&) {}
};

}  // namespace hh
