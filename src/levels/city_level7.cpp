/*
 * Polls the controller every frame; without one, or while jointcount is not zero, no unlock is
 * requested.
 */
#include "levels/city_level7.h"

#include "controller/game_script.h"
#include "levels/switch_button.h"

namespace hh {

HH_DEFINE_COMPONENT(city_level7)

void city_level7::on_frame() {
    const game_script* gs = level_.controller();
    if (gs && gs->objectsfilled && gs->jointcount == 0) unlock_switch_button(level_);
}

}  // namespace hh
