#include "level/hook_script.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"

namespace hh {

namespace {

constexpr std::array<std::string_view, 17> kHookable = {
    "Barrel",    "Oil_Barrell",           "car_body",    "platform",         "Radioactive_Barrell",
    "Crate",     "Explosive_Crate",       "Medical_Crate", "Container",      "Radioactive_Container",
    "Mobile Tower", "mine",               "Tug Boat Holder", "log",          "heli_rock",
    "Flyover",   "Pipe"};

// A platform is hooked like any load but is not a load that objectives wait for.
bool counts_as_load(std::string_view name) { return name != "platform"; }

}  // namespace

HH_DEFINE_COMPONENT(hook_script)
void hook_script::describe(TypeBuilder<hook_script>& t) {

    t.method("jointaction", &hook_script::jointaction);
    t.method("destroyhingejoint", &hook_script::destroyhingejoint);
}

bool hook_script::hookable(std::string_view name) {
    return std::find(kHookable.begin(), kHookable.end(), name) != kHookable.end();
}

void hook_script::on_physics_step() {
    // A held load that is gone, or went off (a blast leaves it hidden and no longer moved by
    // physics), is let go: it must neither pin the hook in the air nor stay counted.
    if (!connection || !joint_) return;
    const RigidBody* held = joint_->connected_body();
    if (!held || held->kind() != BodyKind::dynamic_body) destroyhingejoint();
}

void hook_script::on_collision_stay(const Collision& c) {
    if (!c.collider || !hookable(c.collider->object().name())) return;
    collider = c.collider;
    colliding = true;
    if (!c.contact_points.empty()) contactPoint = {c.contact_points.front().x, c.contact_points.front().y, 0};
    // The object whose body the hinge will hold: the collider's own object in the loads'
    // content, or the body's object if a collider sits below it.
    targetobject = c.other_body ? &c.other_body->object() : c.other_object;
}

void hook_script::on_collision_exit(const Collision& c) {
    if (!c.collider || !hookable(c.collider->object().name())) return;
    colliding = false;
    // The next continuing contact stores a fresh load; this one may be going away.
    if (c.collider == collider) {
        collider = nullptr;
        targetobject = nullptr;
    }
}

void hook_script::jointaction() {
    if (connection) destroyhingejoint();
    else if (colliding) createhingejoint();
}

void hook_script::createhingejoint() {
    if (!targetobject || !collider) return;
    RigidBody* load_body = targetobject->get<RigidBody>();
    if (!load_body) return;  // a load fixed in the world cannot hang on a hook
    const Vec2 point{contactPoint.x, contactPoint.y};
    const Vec2 own_anchor = transform().inverse_transform_point(point);
    const Vec2 load_anchor = targetobject->transform().inverse_transform_point(point);
    joint_ = &object().add<HingeJoint>([&](HingeJoint& j) {
        j.set_connected_body(load_body);
        j.set_anchor(own_anchor);
        j.set_connected_anchor(load_anchor);
        j.set_enable_collision(true);
    });
    connection = true;
    counted_ = counts_as_load(collider->object().name());
    if (counted_) {
        if (game_script* g = find_game_script()) g->jointcount += 1;
    }
}

void hook_script::destroyhingejoint() {
    // Nothing held, nothing to count down: a stray call must not leave jointcount short.
    if (!connection) return;
    if (joint_) joint_->remove();
    joint_ = nullptr;
    connection = false;
    if (counted_) {
        if (game_script* g = find_game_script()) g->jointcount -= 1;
    }
    counted_ = false;
}

void hook_script::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["contactPoint"] = {contactPoint.x, contactPoint.y, contactPoint.z};
    out["targetobject"] = targetobject ? Json(targetobject->path()) : Json(nullptr);
    out["counted"] = counted_;
}

}  // namespace hh
