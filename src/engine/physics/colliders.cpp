/*
 * Turns collider components into Box2D fixtures and keeps them in step with their objects. build()
 * picks the nearest rigid body above the collider, or creates a body of its own, and make_shapes()
 * then feeds local shapes to a FixtureMaker that converts, cleans and splits them. The State made
 * in awake() holds the fixtures and the placement they were built with, and on_transform_set()
 * compares against that placement to choose between moving and rebuilding. Shape changes go
 * through rebuild(), which does nothing before awake() has run.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/physics_impl.h"

namespace hh {

namespace {

// Below these, Box2D welds points together or rejects a polygon (with a live assert).
constexpr float kMinEdge = 0.005f;
constexpr float kMinArea = 1e-5f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for counter-clockwise corners, negative for clockwise ones. The modulo
// closes the outline from the last corner to the first.
float signed_area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Drops points that coincide with the one before (and the last if it closes onto the first).
std::vector<Vec2> weld(const std::vector<Vec2>& in) {
    std::vector<Vec2> out;
    out.reserve(in.size());
    // Distance is measured from the last point kept, not the last one read: with x at 0, 0.003 and
    // 0.006 the second is dropped and the third stays.
    for (Vec2 p : in)
        if (out.empty() || (p - out.back()).length() >= kMinEdge) out.push_back(p);
    while (out.size() > 1 && (out.back() - out.front()).length() < kMinEdge) out.pop_back();
    return out;
}

bool is_convex(const std::vector<Vec2>& p) {  // counter-clockwise input
    const size_t n = p.size();
    // The small negative tolerance lets straight corners and rounding noise pass as convex.
    for (size_t i = 0; i < n; ++i)
        if (cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < -1e-6f) return false;
    return true;
}

// Counter-clockwise convex hull without collinear points (monotone chain).
std::vector<Vec2> hull(std::vector<Vec2> p) {
    // The chains below rely on this order: by x, with ties broken by y.
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    // Lower chain, left to right. Popping on a cross product of zero as well is what removes
    // collinear points.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
        h[k++] = p[i];
    }
    // Upper chain, right to left, starting at the last point but one. The bound t keeps it from
    // popping corners of the finished lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
        h[k++] = p[i];
    }
    // The upper chain ends on the starting point again, so the last entry is a duplicate: a square
    // leaves k at 5 and keeps 4 corners.
    h.resize(k - 1);
    return h;
}

// A piece Box2D takes as it is: convex, at most 8 corners, none too close, some area.
bool valid_piece(const std::vector<Vec2>& h) {
    // Each pair is compared, not just neighbours, since a thin piece can bring opposite corners
    // too close together.
    if (h.size() < 3 || h.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (size_t i = 0; i < h.size(); ++i)
        for (size_t j = i + 1; j < h.size(); ++j)
            if ((h[i] - h[j]).length() < kMinEdge) return false;
    return signed_area(h) > kMinArea;
}

// Points on the border count as inside, so a corner touching a candidate ear's edge blocks that
// ear.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon.
std::vector<std::array<Vec2, 3>> triangulate(std::vector<Vec2> p) {
    std::vector<std::array<Vec2, 3>> out;
    size_t guard = 0;
    // A pass either removes one corner or leaves the loop. Five corners take two passes, and the
    // remaining three form the last triangle.
    while (p.size() > 3 && guard++ < 4 * p.size() * p.size()) {
        const size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (cross(b - a, c - b) <= 0) continue;  // reflex corner
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                // The ear's own corners lie on its border and would otherwise always block it.
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                if (inside_triangle(p[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            // Ends the scan, because the erase has shifted the indices and changed the neighbours.
            clipped = true;
        }
        if (!clipped) break;  // not simple after all: what is left is dropped
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

// Makes the fixtures of one collider on its body, from shapes in the object's local frame.
class FixtureMaker final : public Collider::ShapeSink {
public:
    // The collider, definition and output list are held by reference and must outlive the maker,
    // which build() ensures by keeping it local.
    FixtureMaker(const Collider& c, b2Body* body, Vec2 origin, float angle, const b2FixtureDef& def,
                 std::vector<b2Fixture*>& out)
        : c_(c), body_(body), origin_(origin), angle_(angle), def_(def), out_(out) {}

    void circle(Vec2 center, float radius) override {
        const Vec3 s = c_.transform().lossy_scale();
        // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 under scale
        // (2, -3) gives 1.5.
        const float r = std::abs(radius) * std::max(std::abs(s.x), std::abs(s.y));
        if (r < kMinEdge) return;
        b2CircleShape shape;
        shape.m_p = to_b2(to_body(center));
        shape.m_radius = r;
        add(shape);
    }

    void polygon(const std::vector<Vec2>& local) override {
        std::vector<Vec2> p;
        p.reserve(local.size());
        // Conversion comes before welding, so the minimum edge length and area apply to the scaled
        // shape.
        for (Vec2 v : local) p.push_back(to_body(v));
        p = weld(p);
        if (p.size() < 3 || std::abs(signed_area(p)) <= kMinArea) return;
        // Both is_convex() and triangulate() expect counter-clockwise corners.
        if (signed_area(p) < 0) std::reverse(p.begin(), p.end());  // mirrored by a negative scale
        if (is_convex(p)) {
            // The hull removes collinear corners before the split. Pieces advance by six corners
            // and share one with the previous piece, so ten corners become 0 to 7, then 0, 7, 8,
            // 9.
            std::vector<Vec2> h = hull(p);
            // Fans of at most 8 corners around the first one.
            for (size_t i = 1; i + 1 < h.size(); i += b2_maxPolygonVertices - 2) {
                std::vector<Vec2> piece;
                piece.reserve(b2_maxPolygonVertices);
                piece.push_back(h[0]);
                for (size_t k = i; k < h.size() && piece.size() < static_cast<size_t>(b2_maxPolygonVertices); ++k)
                    piece.push_back(h[k]);
                add_convex(piece);
            }
            return;
        }
        // A triangle too small for Box2D is skipped by add_convex() and the others are still made.
        for (const auto& t : triangulate(p)) add_convex({t[0], t[1], t[2]});
    }

    void edge(Vec2 a, Vec2 b) override {
        const Vec2 pa = to_body(a), pb = to_body(b);
        if ((pb - pa).length() < kMinEdge) return;
        b2EdgeShape shape;
        shape.SetTwoSided(to_b2(pa), to_b2(pb));
        add(shape);
    }

private:
    // Goes from local to world, then into the body's unscaled frame. The object's scale is
    // therefore baked into the fixture, and a scale change calls for a rebuild.
    Vec2 to_body(Vec2 local) const { return rotate(c_.transform().transform_point(local) - origin_, -angle_); }

    void add_convex(const std::vector<Vec2>& piece) {
        const std::vector<Vec2> h = hull(piece);
        // Must precede the copy, because it limits the corner count to the size of the fixed
        // array.
        if (!valid_piece(h)) return;
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < h.size(); ++i) v[i] = to_b2(h[i]);
        b2PolygonShape shape;
        shape.Set(v, static_cast<int32>(h.size()));
        add(shape);
    }

    void add(const b2Shape& shape) {
        b2FixtureDef d = def_;
        d.shape = &shape;
        // CreateFixture() clones the shape, so the caller's shape may live on the stack.
        out_.push_back(body_->CreateFixture(&d));
    }

    const Collider& c_;
    b2Body* body_;
    Vec2 origin_;
    float angle_;
    const b2FixtureDef& def_;
    std::vector<b2Fixture*>& out_;
};

struct Placement {
    Vec2 position;
    float rotation;
    Vec2 scale;
};

// Pose relative to a body at the given origin and angle. It stays the same while collider and body
// move together.
Placement placement_of(const Transform& t, Vec2 origin, float angle) {
    const Vec3 s = t.lossy_scale();
    return {rotate(t.position().xy() - origin, -angle), t.rotation() - angle, {s.x, s.y}};
}

bool same(Vec2 a, Vec2 b, float eps) { return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps; }

}  // namespace

// --- Collider -----------------------------------------------------------------------------

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("is_trigger", &Collider::is_trigger_)
        .field("density", &Collider::density_)
        .field("friction", &Collider::friction_)
        .field("restitution", &Collider::restitution_);
}

Collider::Collider() = default;

// After release() or detach_from_world() the state is gone and this returns at once.
Collider::~Collider() {
    // Only reached with shapes still made when the object went without a teardown; the
    // object is half gone, so only the Box2D side is undone.
    if (!state_ || !state_->world) return;
    State& s = *state_;
    if (s.body) {
        // Destroying a body also destroys its fixtures, so they are removed one by one only on a
        // shared body.
        if (s.own_body) s.world->world.DestroyBody(s.body);
        else
            for (b2Fixture* f : s.fixtures) s.body->DestroyFixture(f);
    }
    if (s.rigid_body && s.rigid_body->state()) std::erase(s.rigid_body->state()->colliders, this);
    s.world->collider_released(*this, false);
    s.world->remove_collider(this);
}

// The search begins at the collider's own object and goes up through its parents, passing over
// bodies without state or already dying.
RigidBody* Collider::nearest_body() const {
    for (const Object* o = &object(); o; o = o->parent())
        if (RigidBody* rb = o->get<RigidBody>(); rb && rb->state() && !rb->state()->dying) return rb;
    return nullptr;
}

// Does nothing before awake(), when already built, or while inactive or disabled, so callers need
// not check first.
void Collider::build() {
    if (!state_ || state_->built || !active_and_enabled()) return;
    State& s = *state_;
    RigidBody* rb = nearest_body();
    Vec2 origin;
    float angle;
    if (rb) {
        s.body = rb->state()->body;
        origin = rb->transform().position().xy();
        angle = rb->transform().rotation();
    } else {
        origin = transform().position().xy();
        angle = transform().rotation();
        // A default b2BodyDef is static, so a collider without a rigid body becomes fixed scenery.
        b2BodyDef def;
        def.position = to_b2(origin);
        def.angle = angle * kDegToRad;
        s.body = s.world->world.CreateBody(&def);
    }
    s.rigid_body = rb;
    // unbuild() increments this too, so the value shows that attachments changed, not how many
    // exist.
    ++s.world->attachments;
    s.own_body = rb == nullptr;
    b2FixtureDef def;
    def.density = density_;
    def.friction = friction_;
    def.restitution = restitution_;
    def.isSensor = is_trigger_;
    def.filter = s.world->filter_for(*this);
    // Each fixture points back to this collider, so fixtures have to go while the collider still
    // exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    FixtureMaker maker(*this, s.body, origin, angle, def, s.fixtures);
    make_shapes(maker);
    // Remembered so that on_transform_set() can tell a shift on the body from a movement of the
    // body itself.
    const Placement p = placement_of(transform(), origin, angle);
    s.placed_position = p.position;
    s.placed_rotation = p.rotation;
    s.placed_scale = p.scale;
    s.built = true;
    if (rb) {
        rb->state()->colliders.push_back(this);
        // Called after the fixtures exist and the collider is listed, so the new mass can take it
        // into account.
        rb->refresh_mass();
    }
}

void Collider::unbuild() {
    if (!state_ || !state_->built) return;
    State& s = *state_;
    // Destroying fixtures ends their contacts (EndContact) before the pointers go.
    if (s.own_body) {
        s.world->world.DestroyBody(s.body);
    } else if (s.body) {
        for (b2Fixture* f : s.fixtures) s.body->DestroyFixture(f);
    }
    // The pointers dangle once the fixtures or their body are destroyed.
    s.fixtures.clear();
    if (s.rigid_body && s.rigid_body->state()) {
        std::erase(s.rigid_body->state()->colliders, this);
        s.rigid_body->refresh_mass();
    }
    s.rigid_body = nullptr;
    ++s.world->attachments;
    s.body = nullptr;
    s.own_body = false;
    s.built = false;
}

// Contacts end and start anew, because the old fixtures are destroyed. On a disabled collider
// nothing is made; the new values are used at the next build().
void Collider::rebuild() {
    unbuild();
    build();
}

void Collider::release(bool notify) {
    if (!state_) return;
    unbuild();
    state_->world->collider_released(*this, notify);
    state_->world->remove_collider(this);
    state_.reset();
}

// Makes no Box2D calls, and leaves the destructor nothing to undo.
void Collider::detach_from_world() { state_.reset(); }

void Collider::awake() {
    state_ = std::make_unique<State>();
    state_->world = &scene().physics().impl();
    // State and registration come before build(), which returns early without a state.
    state_->world->add_collider(this);
    build();
}

void Collider::on_live_changed(bool live) {
    if (live) build();
    else unbuild();
}

void Collider::on_transform_set() {
    if (!state_ || !state_->built) return;
    State& s = *state_;
    if (s.own_body) {
        const Vec3 sc = transform().lossy_scale();
        // Moving the body cannot express a new scale, and a rigid body found above must now take
        // over the shapes.
        if (!same({sc.x, sc.y}, s.placed_scale, 1e-5f) || nearest_body()) {
            rebuild();
            return;
        }
        s.body->SetTransform(to_b2(transform().position().xy()), transform().rotation() * kDegToRad);
        return;
    }
    if (nearest_body() != s.rigid_body) {  // moved under another body
        rebuild();
        return;
    }
    // When the whole body moved, the relative placement is unchanged within the tolerances and the
    // fixtures follow by themselves.
    const Transform& bt = s.rigid_body->transform();
    const Placement p = placement_of(transform(), bt.position().xy(), bt.rotation());
    // Moved on its body (a part shifted by a script, a new scale): the shapes are remade.
    if (!same(p.position, s.placed_position, 1e-4f) || std::abs(p.rotation - s.placed_rotation) > 1e-3f ||
        !same(p.scale, s.placed_scale, 1e-5f))
        rebuild();
}

void Collider::on_remove() {
    // Removed from a live scene (its object destroyed, or the collider alone): the other
    // sides hear the exit now, while this collider still exists.
    release(is_live_scene(scene()));
}

void Collider::on_layer_changed() { refresh_filter(); }

void Collider::refresh_filter() {
    if (!state_ || !state_->built) return;
    const b2Filter f = state_->world->filter_for(*this);
    for (b2Fixture* fx : state_->fixtures) {
        const b2Filter& now = fx->GetFilterData();
        // SetFilterData() makes Box2D filter the fixture's contacts again, so it is skipped when
        // nothing changed.
        if (now.categoryBits != f.categoryBits || now.maskBits != f.maskBits) fx->SetFilterData(f);
    }
}

// Null for a collider that is not built or stands on its own body.
RigidBody* Collider::attached_body() const { return state_ ? state_->rigid_body : nullptr; }

bool Collider::overlaps_point(Vec2 world_point) const {
    if (!state_) return false;
    // An unbuilt collider has no fixtures and contains no point. Edge shapes enclose no area, so
    // Box2D reports false for them too.
    for (const b2Fixture* f : state_->fixtures)
        if (f->TestPoint(to_b2(world_point))) return true;
    return false;
}

void Collider::set_trigger(bool on) {
    // An unchanged value returns early, which spares the running contacts a rebuild.
    if (on == is_trigger_) return;
    is_trigger_ = on;
    rebuild();
}

void Collider::set_friction(float f) {
    // Stored for later builds as well, while existing fixtures are updated in place and keep their
    // contacts.
    friction_ = f;
    if (state_)
        for (b2Fixture* fx : state_->fixtures) fx->SetFriction(f);
}

// --- shapes -------------------------------------------------------------------------------

HH_DEFINE_COMPONENT(BoxCollider)
void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>()
        .field("size", &BoxCollider::size_)
        .field("offset", &BoxCollider::offset_)
        .field("angle", &BoxCollider::angle_);
}

void BoxCollider::make_shapes(ShapeSink& out) const {
    // Absolute sizes make a negative width or height give the same box. The angle turns the
    // corners about the box's centre, not the offset itself.
    const float hx = std::abs(size_.x) * 0.5f, hy = std::abs(size_.y) * 0.5f;
    out.polygon({offset_ + rotate({-hx, -hy}, angle_), offset_ + rotate({hx, -hy}, angle_),
                 offset_ + rotate({hx, hy}, angle_), offset_ + rotate({-hx, hy}, angle_)});
}

void BoxCollider::set_size(Vec2 s) {
    size_ = s;
    rebuild();
}

void BoxCollider::set_offset(Vec2 o) {
    offset_ = o;
    rebuild();
}

HH_DEFINE_COMPONENT(CircleCollider)
void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
    t.inherit<Collider>().field("radius", &CircleCollider::radius_).field("offset", &CircleCollider::offset_);
}

void CircleCollider::make_shapes(ShapeSink& out) const { out.circle(offset_, radius_); }

void CircleCollider::set_radius(float r) {
    radius_ = r;
    rebuild();
}

void CircleCollider::set_offset(Vec2 o) {
    offset_ = o;
    rebuild();
}

HH_DEFINE_COMPONENT(PolygonCollider)
void PolygonCollider::describe(TypeBuilder<PolygonCollider>& t) {
    t.inherit<Collider>().field("points", &PolygonCollider::points_).field("local", &PolygonCollider::local_);
}

void PolygonCollider::awake() {
    // Points given in world space are converted once, before Collider::awake() builds from them.
    // The flag prevents a second conversion.
    if (!local_) {
        for (Vec2& p : points_) p = transform().inverse_transform_point(p);
        local_ = true;
    }
    Collider::awake();
}

void PolygonCollider::make_shapes(ShapeSink& out) const {
    // Without points the shape is a unit square centred on the object.
    if (points_.empty()) out.polygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    else out.polygon(points_);
}

void PolygonCollider::set_points(std::vector<Vec2> p) {
    points_ = std::move(p);
    rebuild();
}

HH_DEFINE_COMPONENT(EdgeCollider)
void EdgeCollider::describe(TypeBuilder<EdgeCollider>& t) {
    t.inherit<Collider>().field("points", &EdgeCollider::points_).field("loop", &EdgeCollider::loop_);
}

void EdgeCollider::make_shapes(ShapeSink& out) const {
    // Writing i + 1 < size() avoids the unsigned wrap that size() - 1 would cause on an empty
    // list.
    for (size_t i = 0; i + 1 < points_.size(); ++i) out.edge(points_[i], points_[i + 1]);
    // With two points the closing edge would only repeat the first one backwards.
    if (loop_ && points_.size() > 2) out.edge(points_.back(), points_.front());
}

void EdgeCollider::set_points(std::vector<Vec2> p) {
    points_ = std::move(p);
    rebuild();
}

}  // namespace hh
