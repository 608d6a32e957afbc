#pragma once
// The base of the jingles and the rumble that only obey the sound switch.
#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;

// A sound of its own object that only follows the sound switch: muted exactly while
// "soundstatus" is not 0. The source is taken anew every frame; playing it is left to the
// source itself (play on awake, when its object is shown).
class switch_muted_sound : public Behaviour {
public:
    void on_frame() override;

protected:
    virtual AudioSource*& held_sound() = 0;
};

}  // namespace hh
