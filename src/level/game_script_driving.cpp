#include "level/game_script.h"

// Filled in by its owner; see game_script.h for the split.
namespace hh {

void game_script::movevehicle(float) {}
void game_script::switchvehicle() {}
void game_script::vehiclesound(bool) {}
void game_script::move_flying_or_floating() {}

}  // namespace hh
