#pragma once
// Colliders: shapes that attach to the nearest rigid body on their object or above it, or,
// with none, to a static body of their own. Shapes are given in the object's local frame
// (its scale applies).
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace hh {

class RigidBody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool is_trigger() const { return is_trigger_; }
    // A change starts the contacts afresh: collisions end, triggers begin (or the reverse).
    void set_trigger(bool on);
    void set_friction(float f);

    // The body the shapes are on; nullptr when the collider is fixed in the world.
    RigidBody* attached_body() const;
    bool overlaps_point(Vec2 world_point) const;

    // Remakes the shapes from the fields and the object's place on its body.
    void rebuild();

    // --- engine lifecycle
    int awake_order() const override { return 10; }
    void awake() override;
    void on_live_changed(bool live) override;
    void on_transform_set() override;
    void on_layer_changed() override;
    void on_remove() override;

    static void describe(TypeBuilder<Collider>& t);

    // Receives the shapes of a collider, in its object's local frame.
    class ShapeSink {
    public:
        virtual void circle(Vec2 center, float radius) = 0;
        virtual void polygon(const std::vector<Vec2>& points) = 0;  // any simple polygon
        virtual void edge(Vec2 a, Vec2 b) = 0;                        // two-sided

    protected:
        ~ShapeSink() = default;
    };
    virtual void make_shapes(ShapeSink& out) const = 0;

    // The Box2D side, for the physics module (internal/physics_impl.h).
    struct State;
    State* state() const { return state_.get(); }
    // Drops the shapes; with `notify`, contacts that end reach the scripts at once.
    void release(bool notify);
    // The scene's world is going away first: drop every Box2D pointer without using it.
    void detach_from_world();
    // Takes the filter bits of the object's layer.
    void refresh_filter();

private:
    void build();
    void unbuild();
    RigidBody* nearest_body() const;
    bool is_trigger_ = false;
    float density_ = 1;
    float friction_ = 0.4f;
    float restitution_ = 0;
    std::unique_ptr<State> state_;
};

class BoxCollider : public Collider {
public:
    Vec2 size() const { return size_; }
    void set_size(Vec2 s);
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o);

    void make_shapes(ShapeSink& out) const override;
    HH_COMPONENT(BoxCollider)
    static void describe(TypeBuilder<BoxCollider>& t);

private:
    Vec2 size_{1, 1};
    Vec2 offset_;
    float angle_ = 0;
};

class CircleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float r);
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o);

    void make_shapes(ShapeSink& out) const override;
    HH_COMPONENT(CircleCollider)
    static void describe(TypeBuilder<CircleCollider>& t);

private:
    float radius_ = 0.5f;
    Vec2 offset_;
};

// A simple polygon, convex or not (concave ones are cut into triangles). With no points it
// is a unit square. `local` false means the points are given in world coordinates; they are
// turned into local ones (and `local` set) when the collider wakes.
class PolygonCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> p);

    void awake() override;
    void make_shapes(ShapeSink& out) const override;
    HH_COMPONENT(PolygonCollider)
    static void describe(TypeBuilder<PolygonCollider>& t);

private:
    std::vector<Vec2> points_;
    bool local_ = true;
};

// A line through its points, solid from both sides; `loop` closes it.
class EdgeCollider : public Collider {
public:
    void set_points(std::vector<Vec2> p);

    void make_shapes(ShapeSink& out) const override;
    HH_COMPONENT(EdgeCollider)
    static void describe(TypeBuilder<EdgeCollider>& t);

private:
    std::vector<Vec2> points_;
    bool loop_ = false;
};

}  // namespace hh
