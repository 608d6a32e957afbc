#include "props/collission.h"

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/render/particle_emitter.h"
#include "props/fire.h"

namespace hh {

namespace {

// A fire's or a trigger's emitter: on its own object or the nearest ancestor.
ParticleEmitter* emitter_from(const Object& o) { return o.get_in_parents<ParticleEmitter>(); }

constexpr std::string_view kDropName = "water_drop(Clone)";

}  // namespace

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

}  // namespace hh
