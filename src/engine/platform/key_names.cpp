/*
 * Turns SDL key codes into lower-case names and checks names by a round trip through SDL.
 */
#include "engine/platform/key_names.h"

#include <SDL.h>

#include <cctype>

namespace hh {

std::string key_name(int sdl_keycode) {
    std::string n = SDL_GetKeyName(static_cast<SDL_Keycode>(sdl_keycode));
    for (char& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return n;
}

bool known_key_name(const std::string& name) {
    if (name.rfind("pad_", 0) == 0) {
        const std::string button = name.substr(4);
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(button.c_str());
        // SDL's lookup ignores case, so the name is converted back and compared: only the exact
        // spelling passes.
        return b != SDL_CONTROLLER_BUTTON_INVALID && button == SDL_GameControllerGetStringForButton(b);
    }
    if (name == "stick_left" || name == "stick_right" || name == "stick_up" || name == "stick_down") return true;
    const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    // Likewise "Left" finds a key, but key_name() gives "left", so it is refused.
    return k != SDLK_UNKNOWN && key_name(k) == name;
}

}  // namespace hh
