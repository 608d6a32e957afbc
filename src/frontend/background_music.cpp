#include "frontend/background_music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"

namespace hh {

void background_music::applymusicswitch() {
    if (!audiosource) return;
    const int status = engine().prefs().get_int("musicstatus");
    if (status == 0)
        audiosource->set_mute(false);
    else if (status == 1)
        audiosource->set_mute(true);
}

void background_music::on_create() {
    audiosource = object().get<AudioSource>();
    applymusicswitch();
}

void background_music::on_start() {
    audiosource = object().get<AudioSource>();
    // A scene's own music that the carrying rule has just removed must not sound for the
    // one frame it has left: it would cut in over the carried music with a click.
    if (object().destroy_pending()) return;
    if (audiosource) audiosource->play();
    engine().scenes().make_persistent(object());
}

void background_music::on_frame() { applymusicswitch(); }

HH_DEFINE_COMPONENT(background_music)

}  // namespace hh
