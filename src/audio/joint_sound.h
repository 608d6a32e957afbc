#pragma once
// The sounds of a vehicle's joint controls, on the vehicle's root: joint_sound1, 2 and 3 are
// the pitch ramp (pitch_ramp.h) on their source `jointsound`, climbing while the level
// controller's joint action 1, 2 or 3 holds `increase`. Only the current vehicle's are heard.
#include "audio/pitch_ramp.h"

namespace hh {

class AudioSource;

// Common to the three joint sounds.
class joint_sound : public pitch_ramp {
    HH_FIELDS(joint_sound)
public:
    HH_FIELD(AudioSource*, jointsound, nullptr);

    static void describe(TypeBuilder<joint_sound>& t);

protected:
    AudioSource* ramped_sound() const override { return jointsound; }
};

class joint_sound1 final : public joint_sound {
    HH_COMPONENT(joint_sound1)
    static void describe(TypeBuilder<joint_sound1>& t) { t.inherit<joint_sound>(); }
};
class joint_sound2 final : public joint_sound {
    HH_COMPONENT(joint_sound2)
    static void describe(TypeBuilder<joint_sound2>& t) { t.inherit<joint_sound>(); }
};
class joint_sound3 final : public joint_sound {
    HH_COMPONENT(joint_sound3)
    static void describe(TypeBuilder<joint_sound3>& t) { t.inherit<joint_sound>(); }
};

}  // namespace hh
