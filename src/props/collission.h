#pragma once
// A fire's trigger: every fourth water drop that enters it weakens the fire.
#include "engine/core/behaviour.h"

namespace hh {

class collission : public Behaviour {
    HH_COMPONENT(collission)
public:
    void on_trigger_enter(Collider& other) override;

    int hits() const { return hitcount; }

private:
    HH_FIELD(int, hitcount, 0);
};

}  // namespace hh
