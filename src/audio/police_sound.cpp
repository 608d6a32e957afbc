/*
 * Sets the siren's mute, playback and pitch each frame from the level controller's state.
 */
#include "audio/police_sound.h"

#include "audio/sound_switch.h"
#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace hh {

HH_DEFINE_COMPONENT(police_sound)

void police_sound::on_frame() {
    if (!policesound) return;
    game_script* gs = find_game_script();
    policesound->set_mute(!heard_as_current(gs, object()));
    // Pausing the game only mutes the siren; it is stopped when its vehicle is not the current
    // one.
    if (!gs || gs->current_vehicle() != &object()) {
        policesound->stop();
    } else if (!policesound->is_playing() && camera_near_current_body(*gs)) {
        policesound->play();
    }
    policesound->set_pitch(pitch);
}

}  // namespace hh
