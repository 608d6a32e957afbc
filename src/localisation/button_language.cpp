/*
 * Refreshes a text every frame from the scene's eight variants and shows it on this object.
 */
#include "localisation/button_language.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "localisation/language.h"
#include "localisation/show_on_ui.h"

namespace hh {

void button_language::on_frame() {
    language = engine().prefs().get_int("language");
    // The variants stand in language index order, English first and Japanese last; the language
    // member is not passed along and serves dump_state.
    apply_language(strtext, {&englishtext, &portugesetext, &spanishtext, &germantext, &indonesiantext,
                             &russiantext, &koreantext, &japanesetext});
    show_text(object(), strtext);
}

void button_language::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["language"] = language;
    out["strtext"] = strtext;
}

HH_DEFINE_COMPONENT(button_language)

}  // namespace hh
