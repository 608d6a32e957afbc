/*
 * Applies saved progress to a region scene's level buttons when it starts. Flags on the component
 * tell which region the scene shows; for that region the stored status opens the levels up to its
 * number, then each button gets the stars saved for its level.
 */
#include "frontend/preferences_script.h"

#include <algorithm>
#include <array>
#include <string>

#include "controller/regions.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/ui/button.h"

namespace hh {

namespace {

// The stars a level has earned, under its button; a level without any shows none.
void show_stars(Scene& scene, Object& button, int stars) {
    if (stars <= 0) return;
    // An existing row is reused; a new one is built from the template and named "stars" below, so
    // a later call finds it instead of adding a second.
    Object* row = button.find("stars");
    if (!row) row = scene.instantiate("Templates/LevelStars", &button);
    if (!row) return;
    row->set_name("stars");
    // Two stars turn fills 1 and 2 on and 3 off; values above 3 light all three.
    for (int k = 1; k <= 3; ++k)
        if (Object* fill = row->find(std::to_string(k) + "/fill")) fill->set_active(k <= stars);
}

}  // namespace

HH_DEFINE_COMPONENT(Preferences_Script)

void Preferences_Script::on_start() {
    const Prefs& p = engine().prefs();
    citystatus = p.get_int("citylevelstatus");
    nuclearstatus = p.get_int("nuclearlevelstatus");
    docksstatus = p.get_int("dockslevelstatus");
    junglestatus = p.get_int("junglelevelstatus");
    desertstatus = p.get_int("desertlevelstatus");

    // The order must match kRegionWords, whose entry at the same index builds the star keys, and
    // the city must stay first because index 0 gets its special case.
    const std::array<std::pair<bool, int>, 5> regions = {{{cityscene, citystatus},
                                                          {nuclearscene, nuclearstatus},
                                                          {docksscene, docksstatus},
                                                          {junglescene, junglestatus},
                                                          {desertscene, desertstatus}}};
    for (size_t i = 0; i < regions.size(); ++i) {
        if (!regions[i].first) continue;
        unlock(regions[i].second, i == 0);
        // Stars are looked up for all levels, not just the open ones.
        for (int k = 1; k <= kLevelsPerRegion; ++k)
            if (Object* b = object().find("Buttons/" + std::to_string(k)))
                show_stars(scene(), *b, p.get_int(stars_key(level_scene_name(kRegionWords[i], k))));
    }
}

void Preferences_Script::unlock(int status, bool city) {
    // The city's level 1 is always open, stored or not.
    if (city && status == 0) status = 1;
    // A damaged value far past the last level must not spin through billions of lookups.
    const int last = std::min(status, kLevelsPerRegion);
    // A status of 3 opens levels 1 to 3 and pulses 3. Zero or a negative status opens nothing, and
    // buttons past the status keep the state the scene gave them.
    for (int k = 1; k <= last; ++k) {
        Object* b = object().find("Buttons/" + std::to_string(k));
        if (!b) continue;
        if (Object* lock = b->find("lock")) lock->set_active(false);
        if (auto* button = b->get<Button>()) button->interactable = true;
        // Compared with the uncapped status, so a value past the last level opens them all and
        // turns on no pulse.
        if (k == status)
            if (Component* pulse = b->get("growingbutton")) pulse->set_enabled(true);
    }
}

}  // namespace hh
