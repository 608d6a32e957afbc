#include "presentation/tumbleweed_motion.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/device.h"

namespace hh {

HH_DEFINE_COMPONENT(TumbleweedMotion)

void TumbleweedMotion::on_start() {
    body = object().get<RigidBody>();
    if (body) body->set_velocity({0, engine().device().random_range(0, 1) * max_hop_speed});
}

void TumbleweedMotion::on_frame() {
    // A force added in a frame acts in the physics steps up to the next frame.
    if (body) body->add_force({wind, lift});
    if (transform().position().x > removal_x && !object().destroy_pending()) scene().destroy(object());
}

}  // namespace hh
