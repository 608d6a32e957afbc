#pragma once
// The automation's side of input scripts: a player whose "dump" and "screenshot" commands
// write the dump and the PNG, and the screenshot itself.
#include <string>

#include "engine/ui/script_player.h"

namespace hh {
class Engine;
}

namespace hh::app {

// A player for --input, with the dump and screenshot commands.
ScriptPlayer make_player(InputScript script);

// Renders the live scene and saves it as PNG.
bool take_screenshot(Engine& e, const std::string& file);

}  // namespace hh::app
