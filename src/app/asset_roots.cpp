/*
 * Finds an installed game's asset folders from the executable's own location.
 */
#include "app/asset_roots.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace hh::app {

std::vector<std::string> installed_asset_roots() {
    char* base = SDL_GetBasePath();  // the executable's folder, with a trailing separator
    if (!base) return {};
    const std::filesystem::path data = (std::filesystem::path(base) / HH_DATA_FROM_BIN).lexically_normal();
    SDL_free(base);
    // The error code overload does not throw; a failed check counts as not installed.
    std::error_code ec;
    if (!std::filesystem::is_directory(data / "assets", ec)) return {};
    return {(data / "assets").string(), (data / "generated").string()};
}

}  // namespace hh::app
