/*
 * Defines the rumble's component; its base class does the per-frame muting.
 */
#include "audio/eartquake_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace hh {

HH_DEFINE_COMPONENT(eartquake_sound)

}  // namespace hh
