/*
 * Drifts a cloud by setting its body's velocity each physics step, and on meeting the cloudbuster
 * moves it past the row's other end, using the size and count held by its cloud row.
 */
#include "presentation/individualcloud.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "presentation/cloud.h"

namespace hh {

HH_DEFINE_COMPONENT(individualcloud)

void individualcloud::on_start() { body_ = object().get<RigidBody>(); }

void individualcloud::on_physics_step() {
    if (body_) body_->set_velocity({xvelocity, 0});
}

void individualcloud::on_trigger_enter(Collider& other) {
    if (other.object().name() != "cloudbuster") return;
    const cloud* r = row();
    if (!r) return;
    const float e = r->halfwidth();
    const float n = static_cast<float>(r->last_index());
    // Worked in the row's frame, so the parent's position does not matter. With e 1 and n 3,
    // clouds lie 1.6 apart and the jump is 8 - 1.4 = 6.6.
    const float x = r->row_x(transform().position()) + 2 * (n + 1) * e - (2 * n + 1) * cloud::overlap;
    transform().set_position(r->world_point(x, r->initialypos));
}

std::optional<Component::ContentProblem> individualcloud::check_content() const {
    if (!object().get<RigidBody>()) return ContentProblem{"xvelocity", "a drifting cloud needs a RigidBody on its object"};
    return std::nullopt;
}

cloud* individualcloud::row() const {
    if (Object* p = object().parent())
        if (auto* c = p->get<cloud>()) return c;
    // Reached when the parent carries no cloud component.
    Object* o = scene().find("Cloud");
    return o ? o->get<cloud>() : nullptr;
}

}  // namespace hh
