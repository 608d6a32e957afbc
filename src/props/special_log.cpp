/*
 * Collision hooks turn contacts into two flags, and the physics step turns the start flag into a
 * velocity.
 */
#include "props/special_log.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"

namespace hh {

namespace {

bool named(const Collision& c, std::string_view name) { return c.other_object && c.other_object->name() == name; }

}  // namespace

HH_DEFINE_COMPONENT(special_log)

void special_log::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["start"] = start;
    out["masterstop"] = masterstop;
}

void special_log::touch(const Collision& c) {
    // Touching "stop" does not clear start by itself; the next water contact does, as enter and
    // stay both come through here.
    if (named(c, "Water")) start = !masterstop;
    if (named(c, "stop")) masterstop = true;
}

void special_log::on_collision_enter(const Collision& c) { touch(c); }
void special_log::on_collision_stay(const Collision& c) { touch(c); }

void special_log::on_collision_exit(const Collision& c) {
    if (named(c, "Water")) start = false;
}

void special_log::on_physics_step() {
    if (!start) return;
    // Replaces the whole velocity each step, so speed gained from falling does not add up while
    // drifting.
    if (RigidBody* b = object().get<RigidBody>()) b->set_velocity({7, -6});
}

}  // namespace hh
