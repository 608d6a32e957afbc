/*
 * Runs the siren, the locomotive's sound and the switch-muted sounds, each from its own per-frame
 * method. The first two ask the level controller which vehicle is current and start only with the
 * camera near its body; the others look at nothing but the sound switch.
 */
#include "audio/vehicle_sounds.h"

#include "audio/sound_switch.h"
#include "controller/game_script.h"
#include "controller/vehicle_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace hh {

// --- police_sound -------------------------------------------------------------------------

HH_DEFINE_COMPONENT(police_sound)

void police_sound::on_frame() {
    if (!policesound) return;
    game_script* gs = find_game_script();
    policesound->set_mute(!heard_as_current(gs, object()));
    if (!gs || gs->current_vehicle() != &object()) {
        // Moving the camera away does not stop the siren; it plays to its end and is then not
        // restarted until the camera is near.
        policesound->stop();
    } else if (!policesound->is_playing() && camera_near_current_body(*gs)) {
        policesound->play();
    }
    policesound->set_pitch(pitch);
}

// --- locomotive -----------------------------------------------------------------------------

HH_DEFINE_COMPONENT(locomotive)
void locomotive::describe(TypeBuilder<locomotive>&) {}

void locomotive::on_start() { locosound = object().get<AudioSource>(); }

void locomotive::on_frame() {
    if (!locosound) return;
    game_script* gs = find_game_script();
    Object* current = gs ? gs->current_vehicle() : nullptr;
    if (!current || !vehicle_kind(current->name()).locomotive_sound) {
        locosound->stop();
        // Clearing the flag here lets the sound play again the next time a vehicle of this kind
        // becomes current.
        locomotivesoundplayed = false;
    } else if (!locomotivesoundplayed && !locosound->is_playing() && camera_near_current_body(*gs)) {
        locosound->play();
        locomotivesoundplayed = true;
    }
    locosound->set_mute(!sound_switch_on());
}

// --- jingles and rumble ---------------------------------------------------------------------

HH_DEFINE_COMPONENT(eartquake_sound)

void switch_muted_sound::on_frame() {
    // A reference to the derived class's pointer, so the lookup below updates that field and
    // leaves it null when the object has no source.
    AudioSource*& s = held_sound();
    s = object().get<AudioSource>();
    if (s) s->set_mute(!sound_switch_on());
}

HH_DEFINE_COMPONENT(gameover_sound)
HH_DEFINE_COMPONENT(missionsuccessfulsound)

}  // namespace hh
