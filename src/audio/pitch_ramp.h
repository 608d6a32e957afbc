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

class EngineSound : public pitch_ramp {
    HH_COMPONENT(EngineSound)
public:
    HH_FIELD(AudioSource*, vehiclesound, nullptr);

    static void describe(TypeBuilder<EngineSound>& t);

protected:
    AudioSource* ramped_sound() const override { return vehiclesound; }
};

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
