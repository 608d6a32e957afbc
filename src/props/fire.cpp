#include "props/fire.h"

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_emitter.h"

namespace hh {

HH_DEFINE_COMPONENT(fire)
void fire::describe(TypeBuilder<fire>& t) {
    t.method("increaseflame", &fire::increaseflame);
}

void fire::on_start() {
    if (ParticleEmitter* e = object().get_in_parents<ParticleEmitter>()) {
        startLifetime = e->start_lifetime;
        startSize = e->start_size;
        emissionRate = e->rate;
        e->sorting_order = sorting;
    }
    invoke_repeating(&fire::increaseflame, 0, 1);
}

void fire::on_frame() {
    ParticleEmitter* e = object().get_in_parents<ParticleEmitter>();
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
    ParticleEmitter* e = object().get_in_parents<ParticleEmitter>();
    if (!e) return;
    e->start_lifetime += lifetime_step;
    e->start_size += size_step;
    e->rate += rate_step;
}

}  // namespace hh
