/*
 * Plays the object's sound once per spell of a locomotive being current: the flag set on playing
 * blocks a replay until the current vehicle is of another kind or there is none.
 */
#include "audio/locomotive.h"

#include "audio/sound_switch.h"
#include "controller/game_script.h"
#include "controller/vehicle_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace hh {

HH_DEFINE_COMPONENT(locomotive)
void locomotive::describe(TypeBuilder<locomotive>&) {}

void locomotive::on_start() { locosound = object().get<AudioSource>(); }

void locomotive::on_frame() {
    if (!locosound) return;
    game_script* gs = find_game_script();
    Object* current = gs ? gs->current_vehicle() : nullptr;
    // The kind is looked up from the vehicle's name, so changing between two vehicles that both
    // have locomotive_sound neither stops the sound nor rearms it.
    if (!current || !vehicle_kind(current->name()).locomotive_sound) {
        locosound->stop();
        locomotivesoundplayed = false;
    } else if (!locomotivesoundplayed && !locosound->is_playing() && camera_near_current_body(*gs)) {
        locosound->play();
        locomotivesoundplayed = true;
    }
    locosound->set_mute(!sound_switch_on());
}

}  // namespace hh
