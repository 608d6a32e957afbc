#include "level/game_script.h"

// Filled in by its owner; see game_script.h for the split.
namespace hh {

bool game_script::middleupdatedbvoid() const { return false; }
bool game_script::updatedb() { return false; }
void game_script::nextlevel() {}
void game_script::videorewardlevel() {}
void game_script::LoadRewardedAd() {}
void game_script::playvideo() {}

}  // namespace hh
