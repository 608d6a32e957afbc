#pragma once
// The running sound of a machine that moves by itself (a travelling crane, a metro train, a
// ship), on the object that moves, beside its looping audio source: the sound plays while
// the object moves and holds when it has stood for a quarter of a second (physics moves it
// in steps that some frames lack). Like the vehicles' sounds it is muted while the
// game is paused or the sound switch is off, and also while the camera is more than `range`
// world units away along x (0: heard anywhere), so a machine off screen is not heard.
#include "engine/core/behaviour.h"

namespace hh {

class machine_sound : public Behaviour {
    HH_COMPONENT(machine_sound)
public:
    HH_FIELD(float, range, 15);  // world units from the camera along x

    void on_start() override;
    void on_frame() override;

private:
    Vec3 last_{};
    int still_frames_ = 0;
};

}  // namespace hh
