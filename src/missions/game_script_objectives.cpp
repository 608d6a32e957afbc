#include "level/game_script.h"

// Filled in by its owner; see game_script.h for the split.
namespace hh {

void game_script::movetonextcheckpoint(int) {}
void game_script::gamevictorycheckstate() {}
bool game_script::checkobjectstate() const { return false; }
void game_script::displayintermediatebox() {}
void game_script::run_completion_tests() {}
bool game_script::completion_condition_holds(int) const { return false; }
Sequence game_script::WaitAndsucceed() { co_return; }
void game_script::start_hint_arrow(bool) {}

}  // namespace hh
