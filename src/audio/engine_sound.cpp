/*
 * Describes the engine sound as a pitch ramp, whose inherited stepping and muting do the work.
 */
#include "audio/engine_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace hh {

HH_DEFINE_COMPONENT(EngineSound)
void EngineSound::describe(TypeBuilder<EngineSound>& t) {
    t.inherit<pitch_ramp>();
}

}  // namespace hh
