/*
 * Makes the switch button usable. Button and image are looked up separately, so lacking one does
 * not keep the other from being switched on.
 */
#include "levels/switch_button.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "levels/level_objects.h"

namespace hh {

void unlock_switch_button(LevelObjects& level) {
    Object* button = level.path("Canvas/Control button/Switch");
    if (!button) return;
    if (auto* b = level.of<Button>(*button)) b->interactable = true;
    if (auto* image = level.of<Image>(*button)) image->set_enabled(true);
}

}  // namespace hh
