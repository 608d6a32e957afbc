#pragma once
// The background music that plays across the front-end scenes.
//
// A scene's own music object is "Music"; the one that has survived a scene change is
// "LoadedMusic". The title screen and the region map call carry_music() on creation so that
// only one music object ever exists; a level's controller removes "LoadedMusic".
#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;

class background_music : public Behaviour {
public:
    AudioSource* audiosource = nullptr;  // the object's own source, holding the music clip

    void on_create() override;
    void on_start() override;
    void on_frame() override;

    HH_COMPONENT(background_music)
    static void describe(TypeBuilder<background_music>&) {}

private:
    // "musicstatus" 0 unmutes, 1 mutes; any other value leaves the source as it is.
    void applymusicswitch();
};

}  // namespace hh
