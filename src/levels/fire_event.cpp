/*
 * Drives a fire event through three states held in two flags: waiting, burning and followed up.
 * Each physics step tests the condition of the current state, set_off and follow_up move it on,
 * and nothing here moves it back. The game_script beside it is both source and target: its fill,
 * hook and fire flags are read, and its fire and clock switches are set.
 */
#include "levels/fire_event.h"

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/core/object.h"

namespace hh {

HH_DEFINE_FIELDS(fire_event)

void fire_event::on_physics_step() {
    game_script* gs = level_.of<game_script>(object());
    if (!gs) return;
    if (!missionboxdisplayed) {
        // With waits_for_free_hooks set, a filled objective with jointcount at 1 still waits; the
        // blast comes in the first step that finds it at 0.
        if (gs->objectsfilled && (!row_.waits_for_free_hooks || gs->jointcount == 0)) set_off(*gs);
    } else if (!followed_up && gs->usefire && gs->firedoused) {
        follow_up(*gs);
    }
}

void fire_event::set_off(game_script& gs) {
    // This runs before anything else changes, so a derived event can remove its objects before the
    // blast is shown.
    before_event();
    gs.pausestopallactions();
    missionboxdisplayed = true;
    level_.show("Level_Objects/Fire");
    if (Object* blast = blast_object()) blast->set_active(true);
    if (row_.localised) language = stored_language();
    gs.usefire = true;
    gs.usegametimer = true;
    level_.show("Canvas/Control button/Switch/Timer");
    // An event that is not localised takes entry 0, the English text, and leaves language at 0
    // until a last stage reads it.
    show_event_message(level_, row_.localised ? message_text(row_.message, language) : row_.message[0], fireman);
}

void fire_event::follow_up(game_script& gs) {
    followed_up = true;
    if (!row_.last_stage) {
        gs.createpmissionsuccessfulmenu();
        return;
    }
    level_.show("Level_Objects/checkpoint");
    gs.pausestopallactions();
    language = stored_language();
    show_event_message(level_, message_text(*row_.last_stage, language), fireman);
}

Object* fire_event::blast_object() {
    switch (row_.blast) {
        case Blast::none: return nullptr;
        case Blast::wagon_anywhere: {
            Object* wagon = level_.named("Wagon");
            return wagon ? level_.below(*wagon, "explosion") : nullptr;
        }
        case Blast::wagon_of_level_objects: return level_.path("Level_Objects/Wagon/explosion");
    }
    return nullptr;
}

std::optional<Component::ContentProblem> fire_event::check_content() const {
    if (!object().get<game_script>())
        return ContentProblem{"components", type_name() + " belongs beside the level controller game_script"};
    if (fireman.empty()) return ContentProblem{"fireman", "no portrait set for the event's messages"};
    return std::nullopt;
}

void fire_event::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["missionboxdisplayed"] = missionboxdisplayed;
    out[row_.follow_up_flag] = followed_up;
    if (row_.localised) out["language"] = language;
}

}  // namespace hh
