#pragma once
// What the hazards share: how hard a contact was, the sound switch, and setting off the
// blast that every hazard carries as its child "explosion".
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace hh {

class AudioSource;
class Object;

// Either axis of a contact's relative velocity, taken as an absolute value, is strictly
// above `limit`.
bool hit_above(Vec2 relative_velocity, float limit);

// Mutes `source` when the preference "soundstatus" is not 0, unmutes it when it is 0.
void mute_from_sound_switch(AudioSource& source);

// The hazard's child "explosion", active or not; null when it has none.
Object* blast_of(const Object& hazard);

// Hides the hazard's own sprite and activates its child "explosion". With no such child
// (a tree built in code; loaded content is checked) it says so on stderr and only hides.
void set_off(Object& hazard);

// For check_content: the problem when the hazard has no child "explosion".
std::optional<Component::ContentProblem> lacks_blast(const Object& hazard, const std::string& script);

// For check_content: the problem on `field` when the source is not set or has no clip.
std::optional<Component::ContentProblem> lacks_clip(const AudioSource* source, const std::string& field);

}  // namespace hh
