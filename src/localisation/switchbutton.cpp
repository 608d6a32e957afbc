/*
 * Gives the level's switch button the sprite of the chosen language when the component is created.
 */
#include "localisation/switchbutton.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "localisation/show_on_ui.h"

namespace hh {

namespace {

// The switch sprites do not follow the title sprites' naming: their paths are fixed.
constexpr std::array<const char*, language_count> kSwitchPaths = {
    "Sprites/GUI/switch",         "Sprites/GUI/switch_portugese", "Sprites/GUI/switch_SPANISH",
    "Sprites/GUI/switch_GERMAN",  "Sprites/GUI/switch_INDONESIA", "Sprites/GUI/switch_RUSSIAN",
    "Sprites/GUI/switch_KOREAN",  "Sprites/GUI/switch_JAPANESE"};

}  // namespace

void switchbutton::on_create() {
    // The array must be filled before an entry is picked from it. Both arrays have language_count
    // entries, so one index fits both.
    for (size_t i = 0; i < switches.size(); ++i) switches[i] = SpriteRef{kSwitchPaths[i]};
    language = engine().prefs().get_int("language");
    // A stored 4 shows switch_INDONESIA; an invalid index leaves the scene's sprite.
    show_on(scene(), "Canvas/Control button/Switch", pick_language(switches));
}

HH_DEFINE_COMPONENT(switchbutton)

}  // namespace hh
