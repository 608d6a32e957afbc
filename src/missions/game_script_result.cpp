// The result of a win: the play time, its stars, the best result per level in the preference
// store, and the stars and times on the mission-successful menu.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "controller/game_script.h"
#include "controller/regions.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"
#include "presentation/star_reveal.h"

namespace hh {

namespace {

constexpr const char* kMenu = "Canvas/Mission Successful Menu";

// "1:05.3" from tenths of a second.
std::string format_tenths(int tenths) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return buf;
}

void set_text(Scene& s, const std::string& path, const std::string& value) {
    if (Object* o = s.find_path(path))
        if (auto* t = o->get<Text>()) t->text = value;
}

}  // namespace

void game_script::countplaytime() {
    if (pausestate || masterstop) return;
    // Reading a message is not play: the mission clock stands still for it too.
    if (Object* box = scene().find_path("Canvas/Mission Box"); box && box->active_self()) return;
    playtime += engine().time().delta_time;
}

int game_script::ratestars(int tenths) const {
    const auto within = [&](float seconds) { return seconds > 0 && tenths <= std::lround(seconds * 10); };
    if (threestartime <= 0 && twostartime <= 0) return 3;
    if (within(threestartime)) return 3;
    if (within(twostartime)) return 2;
    return 1;
}

void game_script::showresult() {
    Scene& s = scene();
    if (!resultshown) {
        resultshown = true;
        // At least a tenth: a stored 0 means "never won".
        resulttenths = std::max(1, static_cast<int>(std::lround(playtime * 10)));
        resultstars = ratestars(resulttenths);
        const std::string level = engine().scenes().active().name();
        Prefs& prefs = engine().prefs();
        if (!showing()) {
            if (prefs.get_int(stars_key(level)) < resultstars) prefs.set_int(stars_key(level), resultstars);
            const int best = prefs.get_int(best_key(level));
            if (best <= 0 || resulttenths < best) prefs.set_int(best_key(level), resulttenths);
        }
    }
    const int best = engine().prefs().get_int(best_key(engine().scenes().active().name()));
    set_text(s, std::string(kMenu) + "/result/time/value", format_tenths(resulttenths));
    set_text(s, std::string(kMenu) + "/result/best/value", format_tenths(best > 0 ? best : resulttenths));
    if (Object* stars = s.find_path(std::string(kMenu) + "/result/stars"))
        if (auto* reveal = stars->get<star_reveal>()) reveal->reveal(resultstars);
}

}  // namespace hh
