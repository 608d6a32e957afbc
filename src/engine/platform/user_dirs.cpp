/*
 * Finds the per-user data and cache folders as path strings and creates nothing on desktops. Both
 * public functions share one helper per platform, and an empty result means no base folder was
 * found.
 */
#include "engine/platform/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#ifdef __ANDROID__
#include <SDL.h>
#endif

namespace hh {

namespace {

#ifdef __ANDROID__
std::string app_dir(const char* sub) {
    std::string dir;
    if (char* p = SDL_GetPrefPath("", "hookhaul")) {
        dir = p;
        SDL_free(p);
    }
    // SDL_GetPrefPath ends its path with a separator, so `sub` is appended without one.
    return dir.empty() || !sub ? dir : dir + sub;
}
#else
// `xdg_var` when it holds an absolute path (a relative one is invalid and ignored), else the
// home folder followed by `fallback`.
std::string xdg_dir(const char* xdg_var, const char* fallback) {
    // /data/x in the variable gives /data/x/hookhaul; data/x falls through to the home folder.
    if (const char* xdg = std::getenv(xdg_var); xdg && xdg[0] == '/') return std::string(xdg) + "/hookhaul";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0]) {
        home = h;
    } else {
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* found = nullptr;
        // pw_dir points into `buf`, so it is copied into `home` before `buf` goes out of scope.
        if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) home = found->pw_dir;
    }
    if (home.empty()) return {};
    return home + fallback;
}
#endif

}  // namespace

std::string user_data_dir() {
#ifdef __ANDROID__
    return app_dir(nullptr);
#else
    return xdg_dir("XDG_DATA_HOME", "/.local/share/hookhaul");
#endif
}

std::string user_cache_dir() {
#ifdef __ANDROID__
    return app_dir("cache");
#else
    return xdg_dir("XDG_CACHE_HOME", "/.cache/hookhaul");
#endif
}

}  // namespace hh
