#pragma once
// The siren, on a police vehicle's root: it sounds while the vehicle is the current one and
// the camera is near it; it restarts whenever it has ended and the camera is still near.
#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;

class police_sound : public Behaviour {
    HH_COMPONENT(police_sound)
public:
    HH_FIELD(AudioSource*, policesound, nullptr);
    HH_FIELD(float, pitch, 1);

    void on_frame() override;
};

}  // namespace hh
