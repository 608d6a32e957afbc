/*
 * Builds the title sprites for all languages at start, then shows the chosen one on each of the
 * three menus.
 */
#include "localisation/window_title.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "localisation/show_on_ui.h"

namespace hh {

void window_title::on_start() {
    for (size_t i = 0; i < language_count; ++i) {
        // The stem joins folder and language word, so index 2 gives Sprites/GUI/spanishpaused, and
        // a changed word would change all three paths.
        const std::string stem = std::string("Sprites/GUI/") + language_words[i];
        paused[i] = SpriteRef{stem + "paused"};
        gameover[i] = SpriteRef{stem + "gameover"};
        missioncomplete[i] = SpriteRef{stem + "missioncomplete"};
    }
    language = engine().prefs().get_int("language");
    // Each title is looked up separately, so a level lacking one menu still gets the others.
    show_on(scene(), "Canvas/Pause Menu/paused_title", pick_language(paused));
    show_on(scene(), "Canvas/Gameover Menu/gameover_title", pick_language(gameover));
    show_on(scene(), "Canvas/Mission Successful Menu/missionsuccessful_title", pick_language(missioncomplete));
}

HH_DEFINE_COMPONENT(window_title)

}  // namespace hh
