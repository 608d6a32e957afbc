#pragma once
// A particle emitter: fire, spray, concrete, smoke. Particles live in world space and
// advance once per frame on scaled time, from the emitter's own seeded generator, so a run
// with the same inputs gives the same particles.
//
// With `collides` set, each particle asks a collision query where it is after its move; a
// hit kills the particle and tells the scripts on the emitter's object
// (`on_particle_collision(hit object)`) and on the hit object (`on_particle_collision(emitter
// object)`).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/world_drawable.h"

namespace hh {

class Collider;

class ParticleEmitter : public WorldDrawable {
    HH_COMPONENT(ParticleEmitter)
public:
    HH_FIELD(bool, emitting, true);
    HH_FIELD(float, rate, 10);            // particles per second; writable at run time
    HH_FIELD(float, start_lifetime, 1);   // seconds
    HH_FIELD(float, start_size, 0.3f);    // world units across
    HH_FIELD(float, end_size, 1);         // size at the end of its life, as a factor of its start size
    HH_FIELD(float, start_speed, 2);      // world units per second
    HH_FIELD(float, speed_variation, 0);  // 0..1: speeds spread over start_speed * (1 -/+ this)
    HH_FIELD(Vec2, direction, {0, 1});      // in the object's space (turns with it)
    HH_FIELD(float, spread, 30);            // degrees: the cone the directions fill
    HH_FIELD(float, shape_radius, 0);       // particles start anywhere in this disc around the emitter
    HH_FIELD(Vec2, gravity, {0, 0});        // world units per second squared
    HH_FIELD(Color, color_start, Color::white());
    HH_FIELD(Color, color_end, {1, 1, 1, 0});
    HH_FIELD(SpriteRef, sprite, {});        // none: soft discs
    HH_FIELD(int, max_particles, 300);
    HH_FIELD(bool, collides, false);
    HH_FIELD(bool, ignore_own_tree, true);  // hits on objects under the emitter's top-level object do not count
    HH_FIELD(int, seed, 0);                 // 0: derived from the object's path

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size = 0.3f;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    size_t particle_count() const { return particles_.size(); }
    // Particles that hit something since the emitter started.
    long long collisions() const { return collisions_; }

    // Emits n particles at once (a burst), whatever the rate.
    void emit(int n);
    void clear() { particles_.clear(); }

    // What a particle at a world point hits; nullptr for nothing. Unset: the first solid
    // (not trigger) collider of the scene's physics there, outside the emitter's own tree
    // when ignore_own_tree is set.
    std::function<Object*(Vec2)> collision_query;

    void draw(RenderContext& ctx) const override;
    void awake() override;
    void on_live_changed(bool live) override;
    void on_remove() override;
    void engine_frame() override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<ParticleEmitter>& t);

private:
    void spawn();
    float random01();
    std::vector<Particle> particles_;
    std::vector<Object*> hits_;  // this frame's, told after the move
    std::vector<Collider*> overlaps_;  // what a particle's point lies in, kept between particles
    std::uint64_t rng_ = 0;
    double pending_ = 0;  // fractional particles owed by the rate
    long long collisions_ = 0;
    bool ticking_ = false;
};

}  // namespace hh
