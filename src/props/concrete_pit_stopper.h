#pragma once
// The fill mark of a pit: full once `detector` enters its trigger.
#include "engine/core/behaviour.h"

namespace hh {

class concrete_pit_stopper : public Behaviour {
    HH_COMPONENT(concrete_pit_stopper)
public:
    HH_FIELD(bool, stop, false);
    HH_FIELD(Object*, detector, nullptr);

    void on_trigger_enter(Collider& other) override;
};

}  // namespace hh
