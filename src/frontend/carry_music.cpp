/*
 * Looks up both music objects by name, then renames or destroys this scene's own; without one it
 * changes nothing.
 */
#include "frontend/carry_music.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace hh {

void carry_music(Scene& scene) {
    Object* music = scene.find("Music");
    Object* loaded = scene.find("LoadedMusic");
    if (!music) return;
    if (!loaded)
        music->set_name("LoadedMusic");
    else
        scene.destroy(*music);
}

}  // namespace hh
