#pragma once
// What a script learns about a collision with another collider.
#include <vector>

#include "engine/core/math.h"

namespace hh {

class Collider;
class Object;
class RigidBody;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* own_collider = nullptr;  // the collider of the script's side
    Object* other_object = nullptr;    // the other collider's object
    RigidBody* other_body = nullptr;   // the other collider's body; null when it is fixed in the world
    // The other body's linear velocity minus this side's: as the bodies met (enter), in the
    // latest step (stay), or as they last touched (exit).
    Vec2 relative_velocity;
    // Contact points in world coordinates: where the bodies met (enter) or touch now (stay);
    // empty on exit.
    std::vector<Vec2> contact_points;
};

}  // namespace hh
