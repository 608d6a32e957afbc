#pragma once
// A vehicle's engine sound, on the vehicle's root: the pitch ramp (pitch_ramp.h) on its
// source `vehiclesound`, climbing while the level controller's vehiclesound holds
// `increase`. Only the current vehicle's engine is heard.
#include "audio/pitch_ramp.h"

namespace hh {

class AudioSource;

class EngineSound : public pitch_ramp {
    HH_COMPONENT(EngineSound)
public:
    HH_FIELD(AudioSource*, vehiclesound, nullptr);

    static void describe(TypeBuilder<EngineSound>& t);

protected:
    AudioSource* ramped_sound() const override { return vehiclesound; }
};

}  // namespace hh
