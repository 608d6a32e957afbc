#pragma once
// A barge that settles into its water: once a second of scaled time, from the first frame on,
// it goes down by `decrementy` world units, except while the mission box shows. It never
// stops by itself.
#include "engine/core/behaviour.h"

namespace hh {

class barge_sinking : public Behaviour {
    HH_COMPONENT(barge_sinking)
public:
    HH_FIELD(float, decrementy, 0.001f);  // world units per second

    // One second's sinking (its own repeating call).
    void sinkbarge();

    void on_start() override;
    static void describe(TypeBuilder<barge_sinking>& t);
};

}  // namespace hh
