#pragma once
// The game-over jingle, on "Canvas"/"Gameover Menu"/"jingle": its own object's sound, muted
// while the sound switch is off (switch_muted_sound.h); it plays when the menu is shown.
#include "audio/switch_muted_sound.h"

namespace hh {

class gameover_sound : public switch_muted_sound {
public:
    HH_COMPONENT(gameover_sound)
    static void describe(TypeBuilder<gameover_sound>&) {}

protected:
    AudioSource*& held_sound() override { return gameoversound; }

private:
    AudioSource* gameoversound = nullptr;
};

}  // namespace hh
