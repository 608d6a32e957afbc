/*
 * Sets one controller flag at start, and does nothing if there is no controller.
 */
#include "levels/city_level_5.h"

#include "controller/game_script.h"

namespace hh {

HH_DEFINE_COMPONENT(city_level_5)

void city_level_5::on_start() {
    if (game_script* gs = level_.controller()) gs->usenocheckpointarrangedetector = true;
}

}  // namespace hh
