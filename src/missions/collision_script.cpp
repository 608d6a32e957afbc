/*
 * Tracks through trigger events whether one named object is on a marker, and copies the result
 * into the controller's list every frame. The parent marker is tinted green while the object stays
 * and white once it leaves.
 */
#include "missions/collision_script.h"

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "missions/marker_color.h"
#include "missions/transparency_script.h"

namespace hh {

namespace {

// The alpha the marker above a trigger was given.
float marker_alpha(const Object& marker) {
    // A new tint replaces the alpha as well, so the marker's own must be passed along. The value
    // set in a transparency script takes precedence over the alpha of the current colour.
    if (auto* t = marker.get<transparency_script>()) return t->transparency;
    if (auto* t = marker.get<special_transparency_script>()) return t->transparency;
    return marker_color(marker).a;
}

}  // namespace

HH_DEFINE_COMPONENT(collision_script)

void collision_script::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["collisionstate"] = collisionstate;
}

void collision_script::on_trigger_enter(Collider& other) {
    // Entering sets the state alone; the green tint follows with the stay event.
    if (other.object().name() == collisionobject) collisionstate = true;
}

void collision_script::on_trigger_stay(Collider& other) {
    if (other.object().name() != collisionobject) return;
    if (Object* marker = object().parent()) set_marker_color(*marker, Color{0, 1, 0, marker_alpha(*marker)});
    collisionstate = true;
}

void collision_script::on_trigger_exit(Collider& other) {
    // Another object leaving must not clear the state while the expected one is still there.
    if (other.object().name() != collisionobject) return;
    if (Object* marker = object().parent()) set_marker_color(*marker, Color{1, 1, 1, marker_alpha(*marker)});
    collisionstate = false;
}

void collision_script::on_frame() {
    game_script* gs = find_game_script();
    if (!gs) return;
    // A marker numbered outside the controller's list has no entry to report into.
    if (objectnumber < 0 || objectnumber >= static_cast<int>(gs->objectstate.size())) return;
    gs->objectstate[static_cast<size_t>(objectnumber)] = collisionstate;
}

}  // namespace hh
