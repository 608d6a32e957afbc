#pragma once
// An earthquake's rumble, on the object that carries its sound: the sound is muted while the
// sound switch is off (switch_muted_sound.h) and plays when its object is shown. The scene
// field `sound` is overwritten by the object's own source every frame.
#include "audio/switch_muted_sound.h"

namespace hh {

class eartquake_sound : public switch_muted_sound {
    HH_COMPONENT(eartquake_sound)
public:
    HH_FIELD(AudioSource*, sound, nullptr);

protected:
    AudioSource*& held_sound() override { return sound; }
};

}  // namespace hh
