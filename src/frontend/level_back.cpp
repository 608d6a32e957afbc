/*
 * Leaves the scene by two routes: the button method loads "Main_Menu" whatever `level` says, while
 * the back key, polled each frame, loads `level`.
 */
#include "frontend/level_back.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "frontend/load_level.h"

namespace hh {

HH_DEFINE_COMPONENT(Level_back)
void Level_back::describe(TypeBuilder<Level_back>& t) {
    t.method("back", &Level_back::back);
}

void Level_back::back() { engine().scenes().load("Main_Menu"); }

void Level_back::on_frame() {
    if (!engine().input().back_pressed()) return;
    // With no loader on this object the key still works.
    const Load_Level* loader = object().get<Load_Level>();
    if (loader && loader->loadingdisplayed) return;
    engine().scenes().load(level);
}

}  // namespace hh
