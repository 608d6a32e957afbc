/*
 * Looks the box up by path on each call; a scene without one counts as not showing.
 */
#include "controller/mission_box.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace hh {

bool mission_box_showing(const Scene& scene) {
    const Object* box = scene.find_path("Canvas/Mission Box");
    return box && box->active_self();
}

}  // namespace hh
