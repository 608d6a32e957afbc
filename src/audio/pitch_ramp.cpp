#include "audio/pitch_ramp.h"

#include <algorithm>

#include "audio/sound_switch.h"
#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace hh {

HH_DEFINE_FIELDS(pitch_ramp)
void pitch_ramp::describe(TypeBuilder<pitch_ramp>& t) {
    t.method("increasesound", &pitch_ramp::increasesound)
        .method("decreasesound", &pitch_ramp::decreasesound);
}

void pitch_ramp::on_create() {
    invoke_repeating(&pitch_ramp::increasesound, 0, step_period);
    invoke_repeating(&pitch_ramp::decreasesound, 0, step_period);
}

// Clamped to [lowPtich, highPitch]; a scene that sets the bounds the wrong way round gets
// highPitch rather than undefined behaviour.
float pitch_ramp::applied(float p) const { return std::min(std::max(p, lowPtich), highPitch); }

// `pitch` itself is left unclamped, so it may rest up to one step outside the range; only
// what reaches the source is clamped.
void pitch_ramp::increasesound() {
    AudioSource* s = ramped_sound();
    if (!s || !increase || !(s->pitch() < highPitch)) return;
    pitch += rate;
    s->set_pitch(applied(pitch));
}

void pitch_ramp::decreasesound() {
    AudioSource* s = ramped_sound();
    if (!s || increase || !(s->pitch() > lowPtich)) return;
    pitch -= fall_step;
    s->set_pitch(applied(pitch));
}

void pitch_ramp::on_frame() {
    AudioSource* s = ramped_sound();
    if (!s) return;
    s->set_mute(!heard_as_current(find_game_script(), object()));
}

}  // namespace hh
