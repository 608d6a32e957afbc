/*
 * Searches the scene every frame and repeats the unlock call while no checkpoint is found.
 */
#include "levels/city_level2.h"

#include "engine/core/scene.h"
#include "levels/switch_button.h"

namespace hh {

HH_DEFINE_COMPONENT(city_level2)

void city_level2::on_frame() {
    if (!scene().find("checkpoint")) unlock_switch_button(level_);
}

}  // namespace hh
