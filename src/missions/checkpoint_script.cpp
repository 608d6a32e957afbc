/*
 * Prepares a checkpoint's portrait, visibility and mission text at creation, then waits for the
 * target vehicle to enter its trigger. A valid entry moves the controller on to the next
 * checkpoint and destroys this one, and the last checkpoint also opens the success menu.
 */
#include "missions/checkpoint_script.h"

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/platform/prefs.h"
#include "localisation/language.h"

namespace hh {

HH_DEFINE_COMPONENT(checkpoint_script)

void checkpoint_script::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["language"] = language_;
}

void checkpoint_script::on_create() {
    // The first flag set wins, and with none set character keeps its scene value.
    if (mayor) character = mayor_sprite;
    else if (firefighter) character = firefighter_sprite;
    else if (construction) character = construction_sprite;

    object().set_active(visible);

    language_ = engine().prefs().get_int("language");
    apply_language(missionstring, {&englishtext, &portugesetext, &spanishtext, &germantext, &indonesiantext,
                                   &russiantext, &koreantext, &japanesetext});
}

bool checkpoint_script::checkcondition() const {
    if (const game_script* gs = find_game_script()) {
        // The objectives are alternatives: with checkfirestopped and checkshiphooked both set, a
        // doused fire alone is enough.
        if ((checkfirestopped && gs->firedoused) || (checkobjectsarranged && gs->objectsplaced) ||
            (checkobjectsfilled && gs->objectsfilled) || (checkshiphooked && gs->shiphooked) ||
            (checkfillvehicle && gs->objectsfilled && movefillvehicle))
            return true;
    }
    // movevehicle lets the vehicle pass whatever the objectives say, and decides alone when there
    // is no controller.
    return movevehicle;
}

void checkpoint_script::on_trigger_enter(Collider& other) {
    // Several parts of the vehicle can enter in the same step, before the destruction at the
    // end of the frame: the checkpoint passes once.
    if (passed_) return;
    Object* part_parent = other.object().parent();
    // Only a direct child of the vehicle matches, not a collider on the root itself.
    if (!part_parent || part_parent != target) return;
    // passed_ is still false at this point, so a refused vehicle can try again on a later entry.
    if (!checkcondition()) return;
    passed_ = true;
    game_script* gs = find_game_script();
    if (gs) gs->movetonextcheckpoint(checkpointnumber);
    scene().destroy(object());
    if (lastfunction && gs) gs->createpmissionsuccessfulmenu();
}

}  // namespace hh
