/*
 * Plays a blast as two sequences running side by side, one for the flash and one that waits out
 * the sound and then calls the subclass's `finish`. Both start from on_start, after on_create has
 * set the mute.
 */
#include "props/blast.h"

#include <string>

#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animation.h"
#include "props/hazard.h"

namespace hh {

HH_DEFINE_FIELDS(blast)

void blast::on_create() {
    const Object* camera = scene().find("Main Camera");
    const game_script* gs = camera ? camera->get<game_script>() : nullptr;
    if (gs && gs->pausestate) return;
    if (explosion_sound) mute_from_sound_switch(*explosion_sound);
}

void blast::on_start() { start_sequence(flash()); }

Sequence blast::flash() {
    // Started first so that the wait for the sound runs alongside the flash, not after it.
    start_sequence(destroygameobj());
    if (explosion_sound) explosion_sound->play();
    anim = object().get<Animation>();
    const AnimationClip* clip = anim ? anim->main_clip() : nullptr;
    if (anim) anim->play();
    // A clip of 0.7 s hides the flash after 0.2 s; with no clip the wait is zero.
    co_await wait_seconds(clip ? clip->length / flash_share : 0.0f);
    // Only the sprite is switched off, since the object must stay until the other sequence
    // finishes.
    if (auto* sprite = object().get<SpriteRenderer>()) sprite->set_enabled(false);
}

Sequence blast::destroygameobj() {
    co_await wait_seconds(explosion_sound ? explosion_sound->clip_length() : 0.0f);
    finish();
}

// Reports the first thing found missing, although the sequences above tolerate a missing
// animation, sprite or sound.
std::optional<Component::ContentProblem> blast::check_content() const {
    const std::string& script = type_name();
    const Animation* a = object().get<Animation>();
    if (!a) return ContentProblem{"components", script + " needs an Animation on its object"};
    if (!a->main_clip())
        return ContentProblem{"components", script + " needs a clip in its Animation" +
                                                (a->default_clip.empty() ? "" : " named '" + a->default_clip + "'")};
    if (!object().get<SpriteRenderer>()) return ContentProblem{"components", script + " needs a SpriteRenderer on its object"};
    return lacks_clip(explosion_sound, "explosion_sound");
}

}  // namespace hh
