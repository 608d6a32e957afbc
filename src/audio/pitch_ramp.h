#pragma once
// Engine and joint sounds: a looping sound whose pitch climbs while `increase` is held and
// falls back when released. Only the current vehicle's sounds are heard.
#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;

// The ramp shared by EngineSound and joint_sound1..3; they differ only in the name of the
// audio field.
class pitch_ramp : public Behaviour {
    HH_FIELDS(pitch_ramp)
public:
    HH_FIELD(bool, increase, false);  // the control is held; set by the level controller
    HH_FIELD(float, pitch, 0.5f);     // working pitch, deliberately not clamped
    HH_FIELD(float, lowPtich, 0.5f);
    HH_FIELD(float, highPitch, 3.0f);
    HH_FIELD(float, rate, 0.01f);     // rise per step

    static constexpr float fall_step = 0.08f;
    static constexpr float step_period = 0.01f;  // scaled seconds between ramp steps

    // One rising step (while increase), one falling step (while not).
    void increasesound();
    void decreasesound();

    void on_create() override;
    void on_frame() override;

    static void describe(TypeBuilder<pitch_ramp>& t);

protected:
    virtual AudioSource* ramped_sound() const = 0;

private:
    float applied(float p) const;
};

}  // namespace hh
