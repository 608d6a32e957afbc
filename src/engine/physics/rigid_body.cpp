#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/physics_impl.h"

namespace hh {

void FieldCodec<BodyKind>::read(BodyKind& v, const Json& j, LoadContext&) {
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "dynamic") v = BodyKind::dynamic_body;
    else if (s == "kinematic") v = BodyKind::kinematic_body;
    else if (s == "static") v = BodyKind::static_body;
    else throw FieldError("expected \"dynamic\", \"kinematic\" or \"static\"");
}

void FieldCodec<BodyKind>::write(const BodyKind& v, Json& out) {
    switch (v) {
        case BodyKind::kinematic_body: out = "kinematic"; break;
        case BodyKind::static_body: out = "static"; break;
        default: out = "dynamic";
    }
}

namespace {

b2BodyType to_b2(BodyKind k) {
    switch (k) {
        case BodyKind::kinematic_body: return b2_kinematicBody;
        case BodyKind::static_body: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

int depth_of(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

HH_DEFINE_COMPONENT(RigidBody)
void RigidBody::describe(TypeBuilder<RigidBody>& t) {
    t.field("kind", &RigidBody::kind_)
        .field("mass", &RigidBody::mass_)
        .field("gravity_scale", &RigidBody::gravity_scale_)
        .field("linear_damping", &RigidBody::linear_damping_)
        .field("angular_damping", &RigidBody::angular_damping_)
        .field("fixed_rotation", &RigidBody::fixed_rotation_)
        .field("bullet", &RigidBody::bullet_)
        .field("velocity", &RigidBody::velocity_)
        .field("angular_velocity", &RigidBody::angular_velocity_);
}

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // Only reached with a body still made when the object went without a teardown; the
    // object is half gone, so only the Box2D side is undone.
    if (state_ && state_->world) {
        // Box2D frees the colliders' fixtures with the body.
        for (Collider* c : state_->colliders)
            if (Collider::State* cs = c->state()) {
                cs->rigid_body = nullptr;
                ++state_->world->attachments;
                cs->body = nullptr;
                cs->built = false;
            }
        state_->world->remove_body(this);
        state_->world->world.DestroyBody(state_->body);
    }
}

void RigidBody::awake() {
    PhysicsWorld::Impl& w = scene().physics().impl();
    state_ = std::make_unique<State>();
    state_->world = &w;
    state_->depth = depth_of(object());
    b2BodyDef def;
    def.type = to_b2(kind_);
    def.position = hh::to_b2(transform().position().xy());
    def.angle = transform().rotation() * kDegToRad;
    def.linearVelocity = hh::to_b2(velocity_);
    def.angularVelocity = angular_velocity_ * kDegToRad;
    def.linearDamping = linear_damping_;
    def.angularDamping = angular_damping_;
    def.gravityScale = gravity_scale_;
    def.fixedRotation = fixed_rotation_;
    def.bullet = bullet_;
    def.enabled = active_and_enabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    state_->body = w.world.CreateBody(&def);
    w.add_body(this);
    // Colliders already made below this object (on a body further up, or fixed in the
    // world) now belong to this body.
    std::vector<Collider*> below;
    object().get_all_in_children(below, true);
    for (Collider* c : below)
        if (c->state() && c->state()->built && c->attached_body() != this) c->rebuild();
    refresh_mass();
}

void RigidBody::on_live_changed(bool live) {
    if (!state_) return;
    state_->written.parent = nullptr;
    b2Body* b = state_->body;
    if (live) b->SetTransform(hh::to_b2(transform().position().xy()), transform().rotation() * kDegToRad);
    b->SetEnabled(live);
}

void RigidBody::on_transform_set() {
    if (!state_) return;
    state_->written.parent = nullptr;  // the pose is written anew after the next step
    if (const int d = depth_of(object()); d != state_->depth) {  // moved to another parent
        state_->depth = d;
        state_->world->bodies_sorted = false;
    }
    b2Body* b = state_->body;
    b->SetTransform(hh::to_b2(transform().position().xy()), transform().rotation() * kDegToRad);
    b->SetAwake(true);
}

void RigidBody::on_remove() { release(); }

void RigidBody::release() {
    if (!state_) return;
    state_->dying = true;
    PhysicsWorld::Impl& w = *state_->world;
    for (Joint* j : std::vector<Joint*>(w.joints)) j->forget_connected(*this);
    // Colliders that stay (this body alone is removed) move to the next body up or to a
    // static body of their own.
    for (Collider* c : std::vector<Collider*>(state_->colliders)) c->rebuild();
    w.remove_body(this);
    w.world.DestroyBody(state_->body);  // undoes its joints (they hear of it) and contacts
    state_.reset();
}

void RigidBody::detach_from_world() {
    if (state_ && state_->world) state_->world->remove_body(this);
    state_.reset();
}

void RigidBody::refresh_mass() {
    if (!state_ || state_->dying) return;
    b2Body* b = state_->body;
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);  // rotational inertia about the body origin
    // Box2D leaves a dynamic body without shapes (or with zero density) massless, and a
    // massless body feels no gravity: give it the unit mass a rigid body is expected to have.
    if (mass_ <= 0 && md.mass > 0) return;
    if (md.mass > 0) {
        // Scaling mass and inertia alike is a uniform change of density: the centre stays.
        md.I *= mass_ / md.mass;
    } else {
        md.center = b2Vec2_zero;
        md.I = 0;
    }
    md.mass = mass_ > 0 ? mass_ : 1.0f;
    b->SetMassData(&md);
}

void RigidBody::set_kind(BodyKind k) {
    if (k == kind_) return;
    const bool to_kinematic = k == BodyKind::kinematic_body;
    kind_ = k;
    if (!state_) return;
    b2Body* b = state_->body;
    b->SetType(to_b2(k));
    if (to_kinematic) {
        // A kinematic body holds still until told to move.
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0);
    }
    b->SetAwake(true);
    refresh_mass();
}

void RigidBody::set_kinematic(bool on) { set_kind(on ? BodyKind::kinematic_body : BodyKind::dynamic_body); }

float RigidBody::mass() const {
    if (mass_ > 0) return mass_;
    if (!state_) return 0;
    const b2Body* b = state_->body;
    if (b->GetType() == b2_dynamicBody) return b->GetMass();
    // Box2D keeps no mass for other kinds; what the densities would give.
    float m = 0;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        m += md.mass;
    }
    return m;
}

void RigidBody::set_mass(float m) {
    mass_ = std::max(0.0f, m);
    refresh_mass();
}

void RigidBody::set_gravity_scale(float s) {
    gravity_scale_ = s;
    if (state_) {
        state_->body->SetGravityScale(s);
        state_->body->SetAwake(true);
    }
}

void RigidBody::set_fixed_rotation(bool on) {
    fixed_rotation_ = on;
    if (!state_) return;
    state_->body->SetFixedRotation(on);  // resets the mass data
    refresh_mass();
}

Vec2 RigidBody::velocity() const { return state_ ? to_vec(state_->body->GetLinearVelocity()) : velocity_; }

void RigidBody::set_velocity(Vec2 v) {
    if (!state_) {
        velocity_ = v;
        return;
    }
    state_->body->SetLinearVelocity(hh::to_b2(v));
}

void RigidBody::set_velocity_through_step(Vec2 v, float dt) {
    if (!state_ || state_->body->GetType() != b2_dynamicBody) {
        set_velocity(v);
        return;
    }
    const b2Body* b = state_->body;
    // The step's integration: v' = (v0 + dt * scale * g) / (1 + dt * damping); solved for v0.
    const Vec2 gravity = to_vec(b->GetWorld()->GetGravity()) * b->GetGravityScale();
    set_velocity(v * (1 + dt * b->GetLinearDamping()) - gravity * dt);
}

void RigidBody::add_force(Vec2 force) {
    if (!state_ || kind_ != BodyKind::dynamic_body) return;
    b2Body* b = state_->body;
    b->ApplyForce(hh::to_b2(force), b->GetPosition(), true);
}

float RigidBody::angular_velocity() const {
    return state_ ? state_->body->GetAngularVelocity() * kRadToDeg : angular_velocity_;
}

Vec2 RigidBody::position() const {
    return state_ ? to_vec(state_->body->GetPosition()) : transform().position().xy();
}

float RigidBody::rotation() const {
    return state_ ? state_->body->GetAngle() * kRadToDeg : transform().rotation();
}

Vec2 RigidBody::world_center_of_mass() const {
    return state_ ? to_vec(state_->body->GetWorldCenter()) : transform().position().xy();
}

bool RigidBody::is_awake() const { return state_ && state_->body->IsAwake(); }

void RigidBody::dump_state(Json& out) const {
    Component::dump_state(out);
    FieldCodec<BodyKind>::write(kind_, out["kind"]);
    FieldCodec<Vec2>::write(velocity(), out["velocity"]);
    out["angular_velocity"] = angular_velocity();
    out["mass"] = mass();
}

}  // namespace hh
