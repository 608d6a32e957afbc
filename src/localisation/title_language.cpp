/*
 * Each frame picks the sprite for the stored language and puts it on the object's own image.
 */
#include "localisation/title_language.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "localisation/language.h"

namespace hh {

void title_language::on_frame() {
    language = engine().prefs().get_int("language");
    // The list must stay in language index order. An invalid index leaves strimage unchanged, and
    // the line below then writes the earlier pick again.
    apply_language(strimage, {&englishimage, &portugeseimage, &spanishimage, &germanimage, &indonesianimage,
                              &russianimage, &koreanimage, &japaneseimage});
    if (Image* image = object().get<Image>()) image->sprite = strimage;
}

void title_language::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["language"] = language;
    out["strimage"] = strimage.path;
}

HH_DEFINE_COMPONENT(title_language)

}  // namespace hh
