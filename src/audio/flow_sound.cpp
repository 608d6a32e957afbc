/*
 * Starts and stops a sound with the particle stream on the same object, then mutes it by the pause
 * flag and the sound switch.
 */
#include "audio/flow_sound.h"

#include "audio/sound_switch.h"
#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/particle_emitter.h"

namespace hh {

HH_DEFINE_COMPONENT(flow_sound)
void flow_sound::describe(TypeBuilder<flow_sound>&) {}

void flow_sound::on_frame() {
    auto* sound = object().get<AudioSource>();
    const auto* stream = object().get<ParticleEmitter>();
    if (!sound || !stream) return;
    // An emitter that is on but has a rate of 0 counts as not flowing.
    const bool flowing = stream->emitting && stream->rate > 0;
    if (flowing && !sound->is_playing()) sound->play();
    if (!flowing && sound->is_playing()) sound->stop();
    const game_script* gs = find_game_script();
    // Muting leaves playback alone, so a stream that flows through a pause keeps its sound running
    // unheard.
    sound->set_mute(!sound_switch_on() || (gs && gs->pausestate));
}

}  // namespace hh
