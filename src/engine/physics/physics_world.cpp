#include <algorithm>
#include <bit>
#include <cstdio>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/physics_impl.h"

namespace hh {

namespace {

PhysicsLayers load_layers() {
    if (!Engine::exists()) return {};
    const std::optional<std::string> file = engine().resources().find_asset("layers.json");
    if (!file) return {};
    try {
        std::vector<std::string> problems;
        PhysicsLayers layers = PhysicsLayers::from_json(read_json_file(*file), problems);
        for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", file->c_str(), p.c_str());
        return layers;
    } catch (const ContentError& e) {
        std::fprintf(stderr, "%s; only the layer \"Default\" exists\n", e.what());
        return {};
    }
}

// Scripts on an object and on its collider's body object hear of the collider's contacts.
template <class F>
void for_each_live_script(Object& o, bool skip_pending, unsigned hook, F&& fn) {
    if (skip_pending && o.destroy_pending()) return;
    // By index and re-read: a hook may add components to the object.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->is_behaviour() && c->live_state() && (c->type().hooks & hook)) fn(*static_cast<Behaviour*>(c));
    }
}

// The very same float, bit for bit (0 and -0 differ in a dump).
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The hooks some script of the object overrides (live or not: the check only saves work).
unsigned hooks_on(const Object& o) {
    unsigned hooks = 0;
    for (const auto& c : o.components())
        if (c->is_behaviour()) hooks |= c->type().hooks;
    return hooks;
}

}  // namespace

// --- Impl ---------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() : world(b2Vec2(0.0f, -9.81f)), layers(load_layers()) {
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    ground = world.CreateBody(&def);
}

PhysicsWorld::Impl::~Impl() {
    // Components still holding Box2D objects (only when objects outlive their scene's
    // teardown) must not reach into the freed world.
    for (Joint* j : std::vector<Joint*>(joints)) j->detach_from_world();
    for (Collider* c : std::vector<Collider*>(colliders)) c->detach_from_world();
    for (RigidBody* b : std::vector<RigidBody*>(bodies)) b->detach_from_world();
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

void PhysicsWorld::Impl::add_body(RigidBody* b) {
    bodies.push_back(b);
    bodies_sorted = false;
}

void PhysicsWorld::Impl::remove_body(RigidBody* b) { std::erase(bodies, b); }

void PhysicsWorld::Impl::add_joint(Joint* j) { joints.push_back(j); }

void PhysicsWorld::Impl::remove_joint(Joint* j) { std::erase(joints, j); }

void PhysicsWorld::Impl::add_collider(Collider* c) { colliders.push_back(c); }

void PhysicsWorld::Impl::remove_collider(Collider* c) { std::erase(colliders, c); }

b2Filter PhysicsWorld::Impl::filter_for(const Collider& c) {
    const std::string& layer = c.object().layer();
    if (!layers.has(layer) && warned_layers.insert(layer).second)
        std::fprintf(stderr, "%s: physics layer \"%s\" is not in layers.json; it collides as \"Default\"\n",
                     c.object().path().c_str(), layer.c_str());
    b2Filter f;
    f.categoryBits = layers.category_bits(layer);
    f.maskBits = layers.mask_bits(layer);
    return f;
}

void PhysicsWorld::Impl::write_poses() {
    if (!bodies_sorted) {
        std::stable_sort(bodies.begin(), bodies.end(),
                         [](RigidBody* x, RigidBody* y) { return x->state()->depth < y->state()->depth; });
        bodies_sorted = true;
    }
    for (RigidBody* rb : bodies) {
        RigidBody::State& st = *rb->state();
        const b2Body* b = st.body;
        const bool asleep = !b->IsAwake();
        // A sleeping top-level body has not moved (a static one never wakes).
        if (asleep && st.depth == 0) continue;
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        Object& o = rb->object();
        Transform& t = o.transform();
        const Object* parent = o.parent();
        if (!parent) {
            // The local pose is the world pose.
            const b2Vec2& position = b->GetPosition();
            const float degrees = b->GetAngle() * kRadToDeg;
            const Vec3 local = t.local_position();
            if (same(local.x, position.x) && same(local.y, position.y) && same(t.local_rotation(), degrees)) continue;
            t.set_world_pose_from_physics(to_vec(position), degrees);
            continue;
        }
        // Below another object the local pose follows the parent too, which may have been
        // carried along while this body sleeps.
        RigidBody::State::Written& w = st.written;
        const std::uint64_t parent_version = parent->transform().version();
        const bool parent_still = w.parent == parent && w.parent_version == parent_version;
        // A body that slept then and sleeps now has not moved: waking it keeps it awake for
        // longer than a step.
        if (parent_still && asleep && w.asleep) continue;
        const b2Vec2& position = b->GetPosition();
        const float degrees = b->GetAngle() * kRadToDeg;
        if (parent_still && same(w.position.x, position.x) && same(w.position.y, position.y) && same(w.angle, degrees)) {
            w.asleep = asleep;
            continue;
        }
        t.set_world_pose_from_physics(to_vec(position), degrees);
        w = {position, degrees, parent, parent_version, asleep};
    }
}

ContactPair* PhysicsWorld::Impl::find_pair(b2Contact* contact, bool create) {
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    Collider* ca = collider_of(fa);
    Collider* cb = collider_of(fb);
    if (!ca || !cb || ca == cb) return nullptr;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    const PairKey key{std::min<const Collider*>(ca, cb), std::max<const Collider*>(ca, cb), trigger};
    auto it = pair_index.find(key);
    if (it != pair_index.end()) return it->second.get();
    if (!create) return nullptr;
    auto p = std::make_unique<ContactPair>();
    p->a = ca;
    p->b = cb;
    p->trigger = trigger;
    ContactPair* raw = p.get();
    pair_index.emplace(key, std::move(p));
    pairs.push_back(raw);
    return raw;
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    if (ContactPair* p = find_pair(contact, true)) ++p->touching;
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    ContactPair* p = find_pair(contact, false);
    if (!p || p->touching == 0) return;
    if (dispatching && p->kept_at != dispatches) {
        p->kept_at = dispatches;
        p->kept_touching = p->touching;
    }
    --p->touching;
}

void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    ContactPair* p = find_pair(contact, false);
    if (!p) return;
    const b2Manifold* m = contact->GetManifold();
    if (m->pointCount == 0) return;
    if (p->sampled_step != steps) {
        // The first pre-solve of a step: velocities are still those before the impact.
        p->sampled_step = steps;
        p->points.clear();
        const b2Body* ba = p->a->state()->body;
        const b2Body* bb = p->b->state()->body;
        p->relative_velocity = to_vec(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    }
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    for (int i = 0; i < m->pointCount; ++i) p->points.push_back(to_vec(wm.points[i]));
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->forget_joint();
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
    Collider* c = collider_of(fixture);
    if (!c || !c->state()) return;
    std::erase(c->state()->fixtures, fixture);
}

void PhysicsWorld::Impl::find_hooks(ContactPair& p) const {
    const auto of = [](const Collider& c) {
        unsigned hooks = hooks_on(c.object());
        const RigidBody* body = c.attached_body();
        if (body && &body->object() != &c.object()) hooks |= hooks_on(body->object());
        return hooks;
    };
    p.hooks[0] = of(*p.a);
    p.hooks[1] = of(*p.b);
    p.hooks_seen = hooks_epoch();
}

unsigned PhysicsWorld::Impl::hook_bit(bool trigger, Hook h) {
    switch (h) {
        case Hook::enter: return trigger ? Behaviour::kTriggerEnter : Behaviour::kCollisionEnter;
        case Hook::stay: return trigger ? Behaviour::kTriggerStay : Behaviour::kCollisionStay;
        default: return trigger ? Behaviour::kTriggerExit : Behaviour::kCollisionExit;
    }
}

void PhysicsWorld::Impl::deliver(ContactPair& p, Hook h, const Collider* only_for_other_of) {
    const unsigned wanted = hook_bit(p.trigger, h);
    const auto side = [&](int own_side, Collider& own, Collider& other, Vec2 relative_velocity) {
        if (only_for_other_of && &own == only_for_other_of) return;
        if (!(hooks_of(p)[own_side] & wanted)) return;
        const bool skip_pending = only_for_other_of != nullptr;
        Object& own_object = own.object();
        RigidBody* own_body = own.attached_body();
        Object* body_object = own_body && &own_body->object() != &own_object ? &own_body->object() : nullptr;
        if (p.trigger) {
            const auto call = [&](Behaviour& b) {
                switch (h) {
                    case Hook::enter: b.on_trigger_enter(other); break;
                    case Hook::stay: b.on_trigger_stay(other); break;
                    case Hook::exit: b.on_trigger_exit(other); break;
                }
            };
            for_each_live_script(own_object, skip_pending, wanted, call);
            if (body_object) for_each_live_script(*body_object, skip_pending, wanted, call);
            return;
        }
        // A local copy when called from outside dispatch (a collider going away), so that
        // the dispatch scratch is never changed under a hook.
        Collision local;
        Collision& c = only_for_other_of ? local : scratch;
        c.collider = &other;
        c.own_collider = &own;
        c.other_object = &other.object();
        c.other_body = other.attached_body();
        c.relative_velocity = relative_velocity;
        c.contact_points.clear();
        if (h != Hook::exit) c.contact_points.assign(p.points.begin(), p.points.end());
        const auto call = [&](Behaviour& b) {
            switch (h) {
                case Hook::enter: b.on_collision_enter(c); break;
                case Hook::stay: b.on_collision_stay(c); break;
                case Hook::exit: b.on_collision_exit(c); break;
            }
        };
        for_each_live_script(own_object, skip_pending, wanted, call);
        if (body_object) for_each_live_script(*body_object, skip_pending, wanted, call);
    };
    // Copies: a hook may change the pair's points (a rebuild ends its contacts).
    Collider& a = *p.a;
    Collider& b = *p.b;
    const Vec2 rv = p.relative_velocity;
    side(0, a, b, rv);
    side(1, b, a, -rv);
}

void PhysicsWorld::Impl::collider_released(Collider& c, bool notify) {
    // Pairs are only created inside Step, so none appear while the hooks below run.
    for (size_t i = 0; i < pairs.size(); ++i) {
        ContactPair* p = pairs[i];
        if (p->a != &c && p->b != &c) continue;
        if (notify && p->entered) deliver(*p, Hook::exit, &c);
    }
    std::erase_if(pairs, [&](ContactPair* p) { return p->a == &c || p->b == &c; });
    std::erase_if(pair_index, [&](const auto& kv) { return kv.second->a == &c || kv.second->b == &c; });
}

// --- PhysicsWorld -------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    ++impl_->steps;
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    impl_->write_poses();
}

void PhysicsWorld::dispatch_contacts() {
    Impl& w = *impl_;
    ++w.dispatches;
    w.dispatching = true;
    bool any_exit = false;
    const auto event = [&](ContactPair& p, Impl::Hook hook) {
        if (hook == Impl::Hook::enter) p.entered = true;
        if (hook == Impl::Hook::exit) p.exited = any_exit = true;
        // Most contacts, a vehicle's wheels resting on the road, are heard by nobody.
        const unsigned* hooks = w.hooks_of(p);
        if ((hooks[0] | hooks[1]) & Impl::hook_bit(p.trigger, hook)) w.deliver(p, hook);
    };
    // In the order the pairs began, so that a pair that ends is heard of before one that
    // replaces it (a collider turned into a trigger, a load passed from one hook to another).
    // Each pair as it stood when the dispatch began: pairs are only made inside a step, and
    // a contact a hook ends is heard of at the next dispatch.
    for (size_t i = 0; i < w.pairs.size(); ++i) {
        ContactPair& p = *w.pairs[i];
        const int touching = p.kept_at == w.dispatches ? p.kept_touching : p.touching;
        if (touching > 0) {
            event(p, p.entered ? Impl::Hook::stay : Impl::Hook::enter);
        } else {
            // A contact that began and ended between two dispatches is still heard of.
            if (!p.entered) event(p, Impl::Hook::enter);
            event(p, Impl::Hook::exit);
        }
    }
    w.dispatching = false;
    if (!any_exit) return;
    // Only pairs whose exit was heard: one that a hook ended just now (a collider turned
    // into a trigger) exits at the next dispatch.
    std::erase_if(w.pairs, [](ContactPair* p) { return p->exited; });
    std::erase_if(w.pair_index, [](const auto& kv) { return kv.second->exited; });
}

void PhysicsWorld::set_gravity(Vec2 g) {
    impl_->world.SetGravity(to_b2(g));
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

const PhysicsLayers& PhysicsWorld::layers() const { return impl_->layers; }

void PhysicsWorld::set_layers_collide(std::string_view a, std::string_view b, bool on) {
    impl_->layers.set_collides(a, b, on);
    for (Collider* c : impl_->colliders) c->refresh_filter();
}

long long PhysicsWorld::step_count() const { return impl_->steps; }

namespace {

bool passes(const b2Fixture* f, std::uint16_t mask, bool triggers) {
    if (!collider_of(f)) return false;
    if (f->IsSensor() && !triggers) return false;
    return (f->GetFilterData().categoryBits & mask) != 0;
}

struct ClosestRay : b2RayCastCallback {
    std::uint16_t mask;
    bool triggers;
    std::optional<RaycastHit> hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!passes(f, mask, triggers)) return -1;  // ignore and go on
        hit = RaycastHit{collider_of(f), to_vec(point), to_vec(normal), fraction};
        return fraction;  // clip the ray to the nearest hit so far
    }
};

struct Overlaps : b2QueryCallback {
    std::function<bool(b2Fixture*)> test;
    std::uint16_t mask;
    bool triggers;
    std::vector<Collider*>& found;
    explicit Overlaps(std::vector<Collider*>& out) : found(out) { found.clear(); }
    bool ReportFixture(b2Fixture* f) override {
        Collider* c = collider_of(f);
        if (passes(f, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end() && test(f))
            found.push_back(c);
        return true;
    }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 from, Vec2 to, std::uint16_t layer_mask, bool hit_triggers) const {
    if ((to - from).length() <= 0) return std::nullopt;
    ClosestRay cb;
    cb.mask = layer_mask;
    cb.triggers = hit_triggers;
    impl_->world.RayCast(&cb, to_b2(from), to_b2(to));
    return cb.hit;
}

std::vector<Collider*> PhysicsWorld::overlap_point(Vec2 point, std::uint16_t layer_mask, bool hit_triggers) const {
    std::vector<Collider*> found;
    overlap_point(point, found, layer_mask, hit_triggers);
    return found;
}

void PhysicsWorld::overlap_point(Vec2 point, std::vector<Collider*>& out, std::uint16_t layer_mask,
                                 bool hit_triggers) const {
    Overlaps cb(out);
    cb.mask = layer_mask;
    cb.triggers = hit_triggers;
    const b2Vec2 p = to_b2(point);
    cb.test = [p](b2Fixture* f) { return f->TestPoint(p); };
    b2AABB box;
    box.lowerBound = p - b2Vec2(0.001f, 0.001f);
    box.upperBound = p + b2Vec2(0.001f, 0.001f);
    impl_->world.QueryAABB(&cb, box);
}

std::vector<Collider*> PhysicsWorld::overlap_circle(Vec2 center, float radius, std::uint16_t layer_mask,
                                                    bool hit_triggers) const {
    std::vector<Collider*> found;
    Overlaps cb(found);
    cb.mask = layer_mask;
    cb.triggers = hit_triggers;
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.001f);
    circle.m_p = to_b2(center);
    b2Transform identity;
    identity.SetIdentity();
    cb.test = [&](b2Fixture* f) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(&circle, 0, f->GetShape(), i, identity, f->GetBody()->GetTransform())) return true;
        return false;
    };
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = circle.m_p + b2Vec2(circle.m_radius, circle.m_radius);
    impl_->world.QueryAABB(&cb, box);
    return found;
}

b2World& raw_world(PhysicsWorld& w) { return w.impl().world; }

bool is_live_scene(const Scene& s) {
    // While a scene is torn down the manager no longer holds it.
    return Engine::exists() && engine().scenes().has_scene() && &engine().scene() == &s;
}

void register_physics_components(ComponentRegistry& r) {
    r.add<RigidBody>();
    r.add<BoxCollider>();
    r.add<CircleCollider>();
    r.add<PolygonCollider>();
    r.add<EdgeCollider>();
    r.add<HingeJoint>();
    r.add<SliderJoint>();
    r.add<WheelJoint>();
    r.add<DistanceJoint>();
}

}  // namespace hh
