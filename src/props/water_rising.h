#pragma once
// Water that rises by `incrementy` every second, except while the mission box shows,
// until it touches an object named "stopper".
#include "engine/core/behaviour.h"

namespace hh {

class water_rising : public Behaviour {
    HH_COMPONENT(water_rising)
public:
    HH_FIELD(float, incrementy, 0.001f);

    void risewater();

    void on_start() override;
    void on_trigger_enter(Collider& other) override;
    void on_collision_enter(const Collision& c) override;

    static void describe(TypeBuilder<water_rising>& t);

    bool stopped() const { return collided; }

private:
    HH_FIELD(bool, collided, false);
};

}  // namespace hh
