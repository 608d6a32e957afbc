#pragma once
// The table of the game's script types by the names scene files use.
namespace hh {
class ComponentRegistry;
void register_game_scripts(ComponentRegistry& r);
}  // namespace hh
