#pragma once
// The siren, the locomotive's sound, and the jingles and rumble that only obey the sound
// switch.
#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;

// On a police vehicle: the siren sounds while it is the current vehicle and the camera is
// near it; it restarts whenever it has ended and the camera is still near.
class police_sound : public Behaviour {
    HH_COMPONENT(police_sound)
public:
    HH_FIELD(AudioSource*, policesound, nullptr);
    HH_FIELD(float, pitch, 1);

    void on_frame() override;
};

// Plays its own object's sound once each time the "Locomotive" becomes the current vehicle
// with the camera near it. Pausing does not mute it; the sound switch does.
class locomotive : public Behaviour {
public:
    void on_start() override;
    void on_frame() override;

    bool played() const { return locomotivesoundplayed; }

    HH_COMPONENT(locomotive)
    static void describe(TypeBuilder<locomotive>& t);

private:
    AudioSource* locosound = nullptr;
    bool locomotivesoundplayed = false;
};

// A sound of its own object that only follows the sound switch: muted exactly while
// "soundstatus" is not 0. The source is taken anew every frame; playing it is left to the
// source itself (play on awake, when its object is shown).
class switch_muted_sound : public Behaviour {
public:
    void on_frame() override;

protected:
    virtual AudioSource*& held_sound() = 0;
};

class gameover_sound : public switch_muted_sound {
public:
    HH_COMPONENT(gameover_sound)
    static void describe(TypeBuilder<gameover_sound>&) {}

protected:
    AudioSource*& held_sound() override { return gameoversound; }

private:
    AudioSource* gameoversound = nullptr;
};

class missionsuccessfulsound : public switch_muted_sound {
public:
    HH_COMPONENT(missionsuccessfulsound)
    static void describe(TypeBuilder<missionsuccessfulsound>&) {}

protected:
    AudioSource*& held_sound() override { return missionsuccessfulsounds; }

private:
    AudioSource* missionsuccessfulsounds = nullptr;
};

class eartquake_sound : public switch_muted_sound {
    HH_COMPONENT(eartquake_sound)
public:
    HH_FIELD(AudioSource*, sound, nullptr);

protected:
    AudioSource*& held_sound() override { return sound; }
};

}  // namespace hh
