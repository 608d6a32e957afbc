#include "props/water_particle.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"

namespace hh {

HH_DEFINE_COMPONENT(Water_particle)
void Water_particle::describe(TypeBuilder<Water_particle>&) {}

void Water_particle::on_start() {
    // Thrown along -x of the vehicle body that carries the cannon (the drop's grandparent).
    const Object* cannon = object().parent();
    const Object* body = cannon ? cannon->parent() : nullptr;
    const float z = body ? body->transform().rotation() : 0.0f;
    const float a = (360.0f - z) * 3.1415927f / 180.0f;
    if (auto* rb = object().get<RigidBody>()) rb->set_velocity({-speed * std::cos(a), speed * std::sin(a)});
    invoke(&Water_particle::expire, life);
}

void Water_particle::expire() { scene().destroy(object()); }

}  // namespace hh
