/*
 * Wraps scene lookups so that a failed one returns null and leaves one log line, which lets
 * scripts look things up every frame without flooding the log. Component lookups build on the
 * object lookups, and failures of both go through missing, whose list lives as long as the
 * script's LevelObjects.
 */
#include "levels/level_objects.h"

#include <algorithm>

#include "controller/game_script.h"
#include "engine/core/component.h"
#include "engine/core/loader.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/platform/log.h"

namespace hh {

bool has_trigger(const Object& o) {
    for (const Collider* c : o.get_all<Collider>())
        if (c->is_trigger()) return true;
    return false;
}

Object* LevelObjects::path(std::string_view path) {
    Object* o = owner_.scene().find_path(path);
    if (!o) missing("no object '" + std::string(path) + "' in the scene");
    return o;
}

Object* LevelObjects::named(std::string_view name) {
    Object* o = owner_.scene().find(name);
    if (!o) missing("no active object named '" + std::string(name) + "' in the scene");
    return o;
}

Object* LevelObjects::below(const Object& parent, std::string_view path) {
    Object* o = parent.find(path);
    if (!o) missing("no object '" + std::string(path) + "' under '" + parent.path() + "'");
    return o;
}

game_script* LevelObjects::controller() {
    // The lookup by name sees active objects only, so an inactive camera gives null here just as a
    // missing one does.
    Object* camera = named("Main Camera");
    return camera ? of<game_script>(*camera) : nullptr;
}

void LevelObjects::show(std::string_view path) {
    if (Object* o = this->path(path)) o->set_active(true);
}

void LevelObjects::missing(const std::string& what) {
    // The whole text is the key: the same name missing under two parents is logged twice, a repeat
    // of either not at all.
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    log_error(scene_file_name(owner_.scene().name()) + ": object '" + owner_.object().path() + "': " +
              owner_.type_name() + ": " + what);
}

}  // namespace hh
