/*
 * Describes the three joint sounds through one shared base, which in turn inherits the pitch
 * ramp's description.
 */
#include "audio/joint_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace hh {

HH_DEFINE_FIELDS(joint_sound)
void joint_sound::describe(TypeBuilder<joint_sound>& t) {
    t.inherit<pitch_ramp>();
}

HH_DEFINE_COMPONENT(joint_sound1)
HH_DEFINE_COMPONENT(joint_sound2)
HH_DEFINE_COMPONENT(joint_sound3)

}  // namespace hh
