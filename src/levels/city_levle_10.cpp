/*
 * Rewrites the object's name every frame from the controller's firedoused flag, so the name
 * follows the flag in both directions.
 */
#include "levels/city_levle_10.h"

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "levels/burning_load.h"

namespace hh {

HH_DEFINE_COMPONENT(city_levle_10)

void city_levle_10::on_frame() {
    if (const game_script* gs = level_.controller()) object().set_name(burning_load_name(gs->firedoused));
}

}  // namespace hh
