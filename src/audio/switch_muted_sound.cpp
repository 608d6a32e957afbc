/*
 * Stores the object's source in the derived class's own field, by reference, and mutes it by the
 * sound switch.
 */
#include "audio/switch_muted_sound.h"

#include "audio/sound_switch.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace hh {

void switch_muted_sound::on_frame() {
    AudioSource*& s = held_sound();
    s = object().get<AudioSource>();
    if (s) s->set_mute(!sound_switch_on());
}

}  // namespace hh
