#include "level/game_script.h"

// Filled in by its owner; see game_script.h for the split.
namespace hh {

void game_script::gametimerdecrement() {}
void game_script::creategameovermenu() {}
void game_script::destroygameovermenu() {}

}  // namespace hh
