/*
 * Keeps one inside flag per object, set and cleared by trigger events, and reports every 0.2
 * seconds whether all of them are set.
 */
#include "missions/fill_detector.h"

#include <algorithm>

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/physics/colliders.h"

namespace hh {

HH_DEFINE_COMPONENT(fill_detector)
void fill_detector::describe(TypeBuilder<fill_detector>& t) {
    t.method("updatecheckstate", &fill_detector::updatecheckstate);
}

void fill_detector::on_start() {
    // The flags must exist before the first check, because an empty list counts as all true.
    collstate.assign(objects.size(), false);
    invoke_repeating(&fill_detector::updatecheckstate, 0, 0.2f);
}

bool fill_detector::checkalltrue() const {
    return std::all_of(collstate.begin(), collstate.end(), [](bool b) { return b; });
}

void fill_detector::updatecheckstate() {
    targetacheived = checkalltrue();
    if (game_script* gs = find_game_script()) gs->objectsfilledstate = targetacheived;
}

void fill_detector::mark(const Object& o, bool inside) {
    // The shorter length keeps the subscripts valid when the lists differ in size.
    const size_t n = std::min(objects.size(), collstate.size());
    // The loop does not stop at a match, so an object listed twice updates both its flags.
    for (size_t k = 0; k < n; ++k)
        if (objects[k] == &o) collstate[k] = inside;
}

void fill_detector::on_trigger_stay(Collider& other) { mark(other.object(), true); }
void fill_detector::on_trigger_exit(Collider& other) { mark(other.object(), false); }

}  // namespace hh
