#include "level/game_script.h"

// Filled in by its owner; see game_script.h for the split.
namespace hh {

void game_script::createpausemenu() {}
void game_script::destroypausemenu() {}
void game_script::createpmissionsuccessfulmenu() {}
void game_script::destroymissionsuccessfulmenu() {}
void game_script::restartlevel() {}
void game_script::back() {}
void game_script::loadlevel(std::string) {}
void game_script::loadlevelnextbutton() {}
void game_script::createloadingscene() {}
void game_script::clicksound() {}
void game_script::togglemusic() {}
void game_script::togglesound() {}
void game_script::incrementgamecount() {}
Sequence game_script::loadlevelsound(std::string) { co_return; }
Sequence game_script::loadnextlevelsound() { co_return; }
Sequence game_script::LevelCoroutine(std::string) { co_return; }

}  // namespace hh
