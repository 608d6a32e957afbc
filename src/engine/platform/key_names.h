#pragma once
// The names input scripts and key settings give keys: SDL's key names in lower case ("left",
// "a", "space"), "pad_<button>" for a game controller's buttons and "stick_<direction>" for
// its left stick.
#include <string>

namespace hh {

// The name of an SDL key code.
std::string key_name(int sdl_keycode);
// Whether the name is one of those above, spelled as key_name() writes it.
bool known_key_name(const std::string& name);

}  // namespace hh
