/*
 * Counts water drops entering the trigger and turns every fourth into one step down for the fire's
 * emitter.
 */
#include "props/collission.h"

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/render/particle_emitter.h"
#include "props/fire.h"

namespace hh {

namespace {

constexpr std::string_view kDropName = "water_drop(Clone)";

}  // namespace

HH_DEFINE_COMPONENT(collission)

void collission::on_trigger_enter(Collider& other) {
    if (other.object().name() != kDropName) return;
    ++hitcount;
    // The count has already gone up, so drops 4, 8 and 12 weaken the fire and 1 to 3 don't.
    if (hitcount % 4 != 0) return;
    if (ParticleEmitter* e = object().get_in_parents<ParticleEmitter>()) {
        e->start_lifetime -= fire::lifetime_step;
        e->start_size -= fire::size_step;
        e->rate -= fire::rate_step;
    }
}

}  // namespace hh
