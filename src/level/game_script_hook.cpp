#include "level/game_script.h"

// Filled in by its owner; see game_script.h for the split.
namespace hh {

void game_script::jointhookaction() {}
void game_script::changehookbuttonstate() {}

}  // namespace hh
