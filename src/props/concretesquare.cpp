/*
 * Sorts each collision by striker and speed, then knocks, cracks or smashes the block. Damage is
 * kept as a count of hits, and a smash runs as a sequence that hides the block at once and
 * destroys it later.
 */
#include "props/concretesquare.h"

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "props/hazard.h"

namespace hh {

HH_DEFINE_COMPONENT(concretesquare)

bool concretesquare::struck_by_wrecking_ball(const Collision& c) const {
    // The cheap name test comes first, so most contacts skip the scene search.
    if (!c.other_object || c.other_object->name() != "body") return false;
    const Object* camera = scene().find("Main Camera");
    const game_script* gs = camera ? camera->get<game_script>() : nullptr;
    const Object* current = gs ? gs->current_vehicle() : nullptr;
    return current && current->name() == "Wrekking Ball";
}

void concretesquare::crash() {
    if (!explosion) return;
    mute_from_sound_switch(*explosion);
    explosion->play();
}

void concretesquare::on_collision_enter(const Collision& c) {
    if (!struck_by_wrecking_ball(c)) return;
    const Vec2 v = c.relative_velocity;
    // The smashing cases must be tested before the cracking one, since a hit of 7 also passes the
    // 3.5 test. A hit of 4 smashes a `special` block here but only cracks an ordinary one below.
    if ((special && hit_above(v, impactvelocity)) || hit_above(v, maxvelocity)) {
        start_sequence(explosionsound());
        return;
    }
    if (hit_above(v, impactvelocity)) {
        if (spritenumber == 0) {
            crash();
            if (auto* sprite = object().get<SpriteRenderer>()) sprite->sprite = broken;
        } else if (spritenumber == 1) {
            if (explosion) mute_from_sound_switch(*explosion);
            start_sequence(explosionsound());
        }
        // Two hits of 4 take the count from 0 to 1 and then 2. Further hits in this range, while
        // the crash still plays, are only counted.
        ++spritenumber;
        return;
    }
    // Reached only by hits above 2 and up to 3.5, which leave the count alone.
    if (hit_above(v, knockvelocity)) crash();
}

Sequence concretesquare::explosionsound() {
    if (explosion) mute_from_sound_switch(*explosion);
    if (auto* sprite = object().get<SpriteRenderer>()) sprite->set_enabled(false);
    if (explosion) explosion->play();
    // The object outlives its sprite for the length of the clip; without a sound the wait is zero.
    co_await wait_seconds(explosion ? explosion->clip_length() : 0.0f);
    scene().destroy(object());
}

std::optional<Component::ContentProblem> concretesquare::check_content() const { return lacks_clip(explosion, "explosion"); }

void concretesquare::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["spritenumber"] = spritenumber;
}

}  // namespace hh
