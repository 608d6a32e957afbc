#include "props/hazard.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/prefs.h"
#include "engine/render/sprite_renderer.h"

namespace hh {

bool hit_above(Vec2 relative_velocity, float limit) {
    return std::fabs(relative_velocity.y) > limit || std::fabs(relative_velocity.x) > limit;
}

void mute_from_sound_switch(AudioSource& source) { source.set_mute(engine().prefs().get_int("soundstatus") != 0); }

Object* blast_of(const Object& hazard) { return hazard.find("explosion"); }

void set_off(Object& hazard) {
    if (auto* sprite = hazard.get<SpriteRenderer>()) sprite->set_enabled(false);
    if (Object* blast = blast_of(hazard)) {
        blast->set_active(true);
        return;
    }
    std::fprintf(stderr, "%s: a hazard went off with no child \"explosion\"\n", hazard.path().c_str());
}

void require_blast(const Object& hazard, const char* script) {
    if (!blast_of(hazard))
        throw ContentProblem("children", std::string(script) + " needs a child object named \"explosion\" to set off");
}

void require_clip(const AudioSource* source, const char* field) {
    if (!source) throw ContentProblem(field, "no audio source set");
    if (source->clip().path.empty()) throw ContentProblem(field, "the audio source on '" + source->object().path() + "' has no clip");
    if (source->clip_length() <= 0)
        throw ContentProblem(field, "the clip '" + source->clip().path + "' of the audio source on '" +
                                        source->object().path() + "' cannot be read");
}

}  // namespace hh
