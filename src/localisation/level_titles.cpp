/*
 * Gives a level's switch button and three menu titles the sprites of the chosen language. Each
 * component fills its sprite arrays in language index order, picks one entry and hands it to
 * show_on, which writes it to the image at a fixed scene path. The button is handled at creation
 * and the titles at start, and neither looks at the preference again on later frames.
 */
#include "localisation/level_titles.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"

namespace hh {

namespace {

// The switch sprites do not follow the title sprites' naming: their paths are fixed.
constexpr std::array<const char*, language_count> kSwitchPaths = {
    "Sprites/GUI/switch",         "Sprites/GUI/switch_portugese", "Sprites/GUI/switch_SPANISH",
    "Sprites/GUI/switch_GERMAN",  "Sprites/GUI/switch_INDONESIA", "Sprites/GUI/switch_RUSSIAN",
    "Sprites/GUI/switch_KOREAN",  "Sprites/GUI/switch_JAPANESE"};

// An index outside 0 to 7 arrives here as no sprite, and the image keeps what it has.
void show_on(Scene& scene, const char* path, const std::optional<SpriteRef>& sprite) {
    if (!sprite) return;
    Object* o = scene.find_path(path);
    if (Image* image = o ? o->get<Image>() : nullptr) image->sprite = *sprite;
}

}  // namespace

void switchbutton::on_create() {
    for (size_t i = 0; i < switches.size(); ++i) switches[i] = SpriteRef{kSwitchPaths[i]};
    language = engine().prefs().get_int("language");
    show_on(scene(), "Canvas/Control button/Switch", pick_language(switches));
}

void window_title::on_start() {
    for (size_t i = 0; i < language_count; ++i) {
        // The word is part of the sprite's path, so its spelling matters: index 1 gives
        // Sprites/GUI/portugesepaused.
        const std::string stem = std::string("Sprites/GUI/") + language_words[i];
        paused[i] = SpriteRef{stem + "paused"};
        gameover[i] = SpriteRef{stem + "gameover"};
        missioncomplete[i] = SpriteRef{stem + "missioncomplete"};
    }
    language = engine().prefs().get_int("language");
    show_on(scene(), "Canvas/Pause Menu/paused_title", pick_language(paused));
    show_on(scene(), "Canvas/Gameover Menu/gameover_title", pick_language(gameover));
    show_on(scene(), "Canvas/Mission Successful Menu/missionsuccessful_title", pick_language(missioncomplete));
}

HH_DEFINE_COMPONENT(switchbutton)
HH_DEFINE_COMPONENT(window_title)

}  // namespace hh
