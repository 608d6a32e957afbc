#pragma once
// A log carried by a current. While it touches the object named "Water" it drifts right and
// is held down into the water at (7, -6) world units per second, set every physics step; out
// of the water it falls freely. Once it has touched the object named "stop" it drifts no
// more, for the rest of the level, even if it leaves the water and comes back.
#include "engine/core/behaviour.h"

namespace hh {

class special_log : public Behaviour {
    HH_COMPONENT(special_log)
public:
    void on_physics_step() override;
    void on_collision_enter(const Collision& c) override;
    void on_collision_stay(const Collision& c) override;
    void on_collision_exit(const Collision& c) override;
    void dump_state(Json& out) const override;

    bool drifting() const { return start; }
    bool stopped() const { return masterstop; }

private:
    void touch(const Collision& c);
    bool start = false;       // in the water and drifting
    bool masterstop = false;  // has reached its stop; never cleared
};

}  // namespace hh
