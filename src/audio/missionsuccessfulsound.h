#pragma once
// The mission-successful jingle, on "Canvas"/"Mission Successful Menu"/"jingle": its own
// object's sound, muted while the sound switch is off (switch_muted_sound.h); it plays when
// the menu is shown.
#include "audio/switch_muted_sound.h"

namespace hh {

class missionsuccessfulsound : public switch_muted_sound {
public:
    HH_COMPONENT(missionsuccessfulsound)
    static void describe(TypeBuilder<missionsuccessfulsound>&) {}

protected:
    AudioSource*& held_sound() override { return missionsuccessfulsounds; }

private:
    AudioSource* missionsuccessfulsounds = nullptr;
};

}  // namespace hh
