#include "props/fire.h"

#include <cmath>

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_emitter.h"

namespace hh {

namespace {

// A fire's or a trigger's emitter: on its own object or the nearest ancestor.
ParticleEmitter* emitter_from(const Object& o) { return o.get_in_parents<ParticleEmitter>(); }

// Moves an object up in the world, x and z unchanged.
void raise(Object& o, float dy) {
    Vec3 p = o.transform().position();
    p.y += dy;
    o.transform().set_position(p);
}

constexpr std::string_view kDropName = "water_drop(Clone)";

}  // namespace

// --- fire ---------------------------------------------------------------------------------

HH_DEFINE_COMPONENT(fire)
void fire::describe(TypeBuilder<fire>& t) {
    t.method("increaseflame", &fire::increaseflame);
}

void fire::on_start() {
    if (ParticleEmitter* e = emitter_from(object())) {
        startLifetime = e->start_lifetime;
        startSize = e->start_size;
        emissionRate = e->rate;
        e->sorting_order = sorting;
    }
    invoke_repeating(&fire::increaseflame, 0, 1);
}

void fire::on_frame() {
    ParticleEmitter* e = emitter_from(object());
    if (!e || out) return;
    const float r = e->rate;
    increaseflametruth = r >= min_rate && r < emissionRate;
    if (r >= min_rate) return;
    // Out for good. The removal waits for the frame's end, so remember that the counter has
    // been lowered: a second frame hook before then must not lower it again.
    out = true;
    increaseflametruth = false;
    Object* burning = object().parent();
    scene().destroy(burning ? *burning : object());
    if (Object* camera = scene().find("Main Camera"))
        if (auto* gs = camera->get<game_script>()) gs->firecount -= 1;
}

void fire::increaseflame() {
    if (!increaseflametruth) return;
    ParticleEmitter* e = emitter_from(object());
    if (!e) return;
    e->start_lifetime += lifetime_step;
    e->start_size += size_step;
    e->rate += rate_step;
}

// --- water cannon and drops ----------------------------------------------------------------

HH_DEFINE_COMPONENT(watercannon_script)
void watercannon_script::describe(TypeBuilder<watercannon_script>& t) {
    t.method("createdrop", &watercannon_script::createdrop);
}

void watercannon_script::on_start() { invoke_repeating(&watercannon_script::createdrop, 0, drop_period); }

void watercannon_script::on_frame() {
    ParticleEmitter* e = object().get<ParticleEmitter>();
    if (!e) return;
    e->sorting_order = sorting;
    e->rate = emmission ? spray_rate : 0;
}

void watercannon_script::createdrop() {
    if (!emmission) return;
    if (Object* drop = scene().instantiate("water_drop", &object()))
        drop->transform().set_local_position({0, 0, 0});
}

HH_DEFINE_COMPONENT(Water_particle)
void Water_particle::describe(TypeBuilder<Water_particle>&) {}

void Water_particle::on_start() {
    // Thrown along -x of the vehicle body that carries the cannon (the drop's grandparent).
    const Object* cannon = object().parent();
    const Object* body = cannon ? cannon->parent() : nullptr;
    const float z = body ? body->transform().rotation() : 0.0f;
    const float a = (360.0f - z) * 3.1415927f / 180.0f;
    if (auto* rb = object().get<RigidBody>()) rb->set_velocity({-speed * std::cos(a), speed * std::sin(a)});
    invoke(&Water_particle::expire, life);
}

void Water_particle::expire() { scene().destroy(object()); }

// --- dousing -------------------------------------------------------------------------------

HH_DEFINE_COMPONENT(collission)

void collission::on_trigger_enter(Collider& other) {
    if (other.object().name() != kDropName) return;
    ++hitcount;
    if (hitcount % 4 != 0) return;
    if (ParticleEmitter* e = emitter_from(object())) {
        e->start_lifetime -= fire::lifetime_step;
        e->start_size -= fire::size_step;
        e->rate -= fire::rate_step;
    }
}

// --- concrete ------------------------------------------------------------------------------

HH_DEFINE_COMPONENT(cement_mixer_script)

void cement_mixer_script::on_frame() {
    ParticleEmitter* e = object().get<ParticleEmitter>();
    if (!e) return;
    if (defaultstate) e->sorting_order = sorting;
    e->rate = pour ? pour_rate : 0;
}

HH_DEFINE_COMPONENT(concrete_pit)

void concrete_pit::on_particle_collision(Object&) {
    const auto* stopper = concrete_stopper ? concrete_stopper->get<concrete_pit_stopper>() : nullptr;
    if (stopper && stopper->stop) return;
    if (concrete) raise(*concrete, incrementy);
}

HH_DEFINE_COMPONENT(concrete_pit_stopper)

void concrete_pit_stopper::on_trigger_enter(Collider& other) {
    if (detector && &other.object() == detector) stop = true;
}

// --- rising water --------------------------------------------------------------------------

HH_DEFINE_COMPONENT(water_rising)
void water_rising::describe(TypeBuilder<water_rising>& t) {
    t.method("risewater", &water_rising::risewater);
}

void water_rising::on_start() { invoke_repeating(&water_rising::risewater, 0, 1); }

void water_rising::on_trigger_enter(Collider& other) {
    if (other.object().name() == "stopper") collided = true;
}

void water_rising::on_collision_enter(const Collision& c) {
    if (c.other_object && c.other_object->name() == "stopper") collided = true;
}

void water_rising::risewater() {
    if (collided) return;
    if (const Object* box = scene().find_path("Canvas/Mission Box"); box && box->active_self()) return;
    raise(object(), incrementy);
}

}  // namespace hh
