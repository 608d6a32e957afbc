/*
 * Drives the object's particle emitter from the `pour` flag each frame.
 */
#include "props/cement_mixer_script.h"

#include "engine/core/object.h"
#include "engine/render/particle_emitter.h"

namespace hh {

HH_DEFINE_COMPONENT(cement_mixer_script)

void cement_mixer_script::on_frame() {
    ParticleEmitter* e = object().get<ParticleEmitter>();
    if (!e) return;
    // Clearing `defaultstate` later does not restore the emitter's earlier order.
    if (defaultstate) e->sorting_order = sorting;
    e->rate = pour ? pour_rate : 0;
}

}  // namespace hh
