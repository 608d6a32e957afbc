#pragma once
// A carried load that blows up when it is knocked too hard: `impact` (a load with a polygon
// collider) and `impact_tower` (a box collider) differ only in the collider they turn into
// a trigger. The load has a rigid body, a sprite and a child "explosion" holding its blast.
#include "engine/core/behaviour.h"
#include "engine/physics/collision.h"

namespace hh {

class Collider;

class breakable_load : public Behaviour {
    HH_FIELDS(breakable_load)
public:
    // World units per second along either axis; only a contact strictly faster sets it off.
    HH_FIELD(float, impactvelocity, 2);

    // When a collision begins: a hit above `impactvelocity` hides the load, stops it where it
    // is (kinematic), makes its collider a trigger so that it no longer pushes or carries
    // anything, and activates the blast.
    void on_collision_enter(const Collision& c) override;

    std::optional<ContentProblem> check_content() const override;

protected:
    // The collider that stops blocking once the load has gone off, and its kind's name.
    virtual Collider* load_collider() const = 0;
    virtual const char* collider_kind() const = 0;
};

}  // namespace hh
