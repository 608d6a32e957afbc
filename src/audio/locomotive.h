#pragma once
// The locomotive's sound, on "Locomotive"/"body"/"locomotive_sound": plays its own object's
// sound once each time the "Locomotive" becomes the current vehicle with the camera near it.
// Pausing does not mute it; the sound switch does.
#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;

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

}  // namespace hh
