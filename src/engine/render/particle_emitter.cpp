#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/internal/render_impl.h"

namespace hh {

namespace {

std::uint64_t hash_text(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

const Object& top_of(const Object& o) {
    const Object* t = &o;
    while (t->parent()) t = t->parent();
    return *t;
}

void tell_scripts(Object& on, Object& other) {
    // By index, and re-reading the size: a script may add components while it is told.
    for (size_t i = 0; i < on.components().size(); ++i) {
        Component* c = on.components()[i].get();
        if (c->is_behaviour() && c->live_state()) static_cast<Behaviour*>(c)->on_particle_collision(other);
    }
}

}  // namespace

HH_DEFINE_COMPONENT(ParticleEmitter)
void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
    t.method("emit", &ParticleEmitter::emit)
        .method("clear", &ParticleEmitter::clear);
    describe_drawable(t);
}

float ParticleEmitter::random01() {
    // xorshift64*: small, fast and the same everywhere.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const std::uint64_t r = rng_ * 2685821657736338717ull;
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEmitter::awake() {
    rng_ = seed != 0 ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) * 0x9E3779B97F4A7C15ull
                     : hash_text(object().path());
    if (rng_ == 0) rng_ = 0x2545F4914F6CDD1Dull;
    particles_.reserve(static_cast<size_t>(std::clamp(max_particles, 0, 100000)));
    if (!ticking_) {
        scene().register_ticker(this);
        ticking_ = true;
    }
}

void ParticleEmitter::on_live_changed(bool live) {
    // A hidden emitter's particles vanish with it; it starts afresh when shown again.
    if (!live) {
        particles_.clear();
        pending_ = 0;
    }
}

void ParticleEmitter::on_remove() { ticking_ = false; }

void ParticleEmitter::spawn() {
    if (static_cast<int>(particles_.size()) >= max_particles) return;
    const Transform& t = transform();
    Particle p;
    Vec2 origin = t.position().xy();
    if (shape_radius > 0) {
        const float a = random01() * 2 * kPi, r = shape_radius * std::sqrt(random01());
        origin += Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    const float len = direction.length();
    const Vec2 dir = len > 0 ? direction / len : Vec2{0, 1};
    const float angle = t.rotation() + (random01() - 0.5f) * spread;
    const float speed = start_speed * (1 + speed_variation * (random01() * 2 - 1));
    p.position = origin;
    p.velocity = rotate(dir, angle) * speed;
    p.lifetime = std::max(start_lifetime, 1e-4f);
    p.size = start_size;
    particles_.push_back(p);
}

void ParticleEmitter::emit(int n) {
    for (int i = 0; i < n; ++i) spawn();
}

void ParticleEmitter::engine_frame() {
    const float dt = Engine::exists() ? engine().time().delta_time : 0.0f;
    if (dt <= 0) return;

    // Age and move what is there, then emit: a particle born this frame starts at the emitter.
    const Object* own_top = ignore_own_tree ? &top_of(object()) : nullptr;
    const auto counts = [&](const Object* o) { return o && o != &object() && (!own_top || &top_of(*o) != own_top); };
    PhysicsWorld& physics = scene().physics();
    hits_.clear();
    const Vec2 pull = gravity * dt;
    if (!collides) {
        // Nothing to hit: every particle moves in one plain pass, and the spent ones go after.
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += pull;
            p.position += p.velocity * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    } else {
        size_t kept = 0;
        for (size_t i = 0; i < particles_.size(); ++i) {
            // Moved where it lies; one that stays is copied down only once some before it went.
            Particle& p = particles_[i];
            p.age += dt;
            if (p.age >= p.lifetime) continue;
            p.velocity += pull;
            const Vec2 from = p.position;
            p.position += p.velocity * dt;
            Object* hit = nullptr;
            if (collision_query) {
                hit = collision_query(p.position);
            } else {
                physics.overlap_point(p.position, overlaps_, 0xFFFF, false);
                for (Collider* c : overlaps_)
                    if (counts(&c->object())) {
                        hit = &c->object();
                        break;
                    }
                // A point is never inside an edge (ground is mostly edges), and a fast particle
                // can step over a thin shape: what the step crossed counts too.
                if (!hit && from != p.position)
                    if (auto crossed = physics.raycast(from, p.position); crossed && counts(&crossed->collider->object()))
                        hit = &crossed->collider->object();
            }
            if (counts(hit)) {
                hits_.push_back(hit);
                continue;
            }
            if (kept != i) particles_[kept] = p;
            ++kept;
        }
        particles_.resize(kept);
    }

    if (emitting && rate > 0) {
        pending_ += static_cast<double>(rate) * dt;
        const int n = static_cast<int>(pending_);
        pending_ -= n;
        emit(n);
    }

    // Scripts hear of the hits once every particle has moved: they may emit or clear.
    collisions_ += static_cast<long long>(hits_.size());
    Object& self = object();
    for (size_t i = 0; i < hits_.size(); ++i) {
        Object* other = hits_[i];
        if (other->destroy_pending() || self.destroy_pending()) continue;
        tell_scripts(self, *other);
        tell_scripts(*other, self);
    }
    hits_.clear();
}

void ParticleEmitter::draw(RenderContext& ctx) const {
    if (particles_.empty()) return;
    const float ppu = ctx.view.pixels_per_unit;
    for (const Particle& p : particles_) {
        const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float px = p.size * lerp(1.0f, end_size, f) * ppu;
        if (px < 0.5f) continue;
        const int ipx = std::max(1, static_cast<int>(std::lround(px)));
        SDL_Texture* tex = sprite.empty() ? ctx.soft_disc() : ctx.sprite(sprite.path, ipx, ipx);
        ctx.draw_texture(tex, ctx.view.to_screen(p.position), px, px, 0, false, false, lerp(color_start, color_end, f));
    }
}

void ParticleEmitter::dump_state(Json& out) const {
    Component::dump_state(out);
    out["particle_count"] = particles_.size();
    out["collisions"] = collisions_;
}

}  // namespace hh
