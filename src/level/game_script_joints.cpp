#include "level/game_script.h"

// Filled in by its owner; see game_script.h for the split.
namespace hh {

void game_script::joint1action(float) {}
void game_script::joint2action(float) {}
void game_script::joint3action(float) {}

}  // namespace hh
