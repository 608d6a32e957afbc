/*
 * Two loops share the emmission switch: the frame hook sets the spray's rate, and a timer started
 * once creates the drops. The timer also runs while the switch is off, when its calls do nothing.
 */
#include "props/watercannon_script.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_emitter.h"

namespace hh {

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
    // Parented to the cannon, because Water_particle takes its direction from the drop's
    // grandparent.
    if (Object* drop = scene().instantiate("water_drop", &object()))
        drop->transform().set_local_position({0, 0, 0});
}

}  // namespace hh
