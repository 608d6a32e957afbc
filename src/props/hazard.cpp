/*
 * Helpers through which hazards judge a contact, follow the sound preference, set off their blast
 * and check their content. Both set_off and lacks_blast find the child through blast_of, so the
 * content check tests the same lookup that the blast later depends on.
 */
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
    // With limit 5, a velocity of (0, -5) does not count, while (0, -5.1) does.
    return std::fabs(relative_velocity.y) > limit || std::fabs(relative_velocity.x) > limit;
}

void mute_from_sound_switch(AudioSource& source) { source.set_mute(engine().prefs().get_int("soundstatus") != 0); }

Object* blast_of(const Object& hazard) { return hazard.find("explosion"); }

void set_off(Object& hazard) {
    // The sprite is optional: a hazard without one still sets off its blast.
    if (auto* sprite = hazard.get<SpriteRenderer>()) sprite->set_enabled(false);
    if (Object* blast = blast_of(hazard)) {
        blast->set_active(true);
        return;
    }
    std::fprintf(stderr, "%s: a hazard went off with no child \"explosion\"\n", hazard.path().c_str());
}

std::optional<Component::ContentProblem> lacks_blast(const Object& hazard, const std::string& script) {
    if (blast_of(hazard)) return std::nullopt;
    return Component::ContentProblem{"children", script + " needs a child object named \"explosion\" to set off"};
}

std::optional<Component::ContentProblem> lacks_clip(const AudioSource* source, const std::string& field) {
    // This test must come first, because the later ones dereference the source.
    if (!source) return Component::ContentProblem{field, "no audio source set"};
    const std::string on = "the audio source on '" + source->object().path() + "'";
    if (source->clip().path.empty()) return Component::ContentProblem{field, on + " has no clip"};
    if (source->clip_length() <= 0)
        return Component::ContentProblem{field, "the clip '" + source->clip().path + "' of " + on + " cannot be read"};
    return std::nullopt;
}

}  // namespace hh
