#include "level/game_script.h"

// Filled in by its owner; see game_script.h for the split.
namespace hh {

void game_script::intermediatebox(std::string) {}

}  // namespace hh
