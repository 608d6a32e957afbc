#pragma once
// A fire whose strength is the emission rate of the emitter on its object (or its nearest
// ancestor). Weakened, it grows back towards the rate it started with; below 100 particles
// per second it goes out, removes the burning object (its parent) and lowers the level's
// fire counter.
#include "engine/core/behaviour.h"

namespace hh {

class fire : public Behaviour {
    HH_COMPONENT(fire)
public:
    static constexpr float min_rate = 100;       // below this the fire is out
    static constexpr float rate_step = 5;        // per growth step or weakening
    static constexpr float lifetime_step = 0.15f;
    static constexpr float size_step = 0.05f;
    static constexpr int sorting = 5;

    void increaseflame();

    void on_start() override;
    void on_frame() override;

    static void describe(TypeBuilder<fire>& t);

    // Read by tests and dumps: the strength the fire started with.
    float full_rate() const { return emissionRate; }

private:
    HH_FIELD(float, startLifetime, 0);
    HH_FIELD(float, startSize, 0);
    HH_FIELD(float, emissionRate, 0);
    HH_FIELD(bool, increaseflametruth, false);
    bool out = false;  // counted down once, even if the removal waits for the frame's end
};

}  // namespace hh
