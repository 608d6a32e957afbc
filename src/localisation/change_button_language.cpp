/*
 * Picks a label from the table every frame and shows it on this object.
 */
#include "localisation/change_button_language.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "localisation/show_on_ui.h"

namespace hh {

// Position is the language index, in the same order as the event messages, from English to
// Japanese.
const std::array<const char*, language_count> change_button_language::labels = {
    "CHANGE", "ALTERAR", "CAMBIO", "WECHSELN", "GANTI", "ИЗМЕНЕНИЕ", "변경", "変更"};

void change_button_language::on_frame() {
    language = engine().prefs().get_int("language");
    // When no label is picked, strtext keeps the previous one, or stays empty if there was none.
    if (auto label = pick_language(labels)) strtext = *label;
    show_text(object(), strtext);
}

void change_button_language::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["language"] = language;
    out["strtext"] = strtext;
}

HH_DEFINE_COMPONENT(change_button_language)
void change_button_language::describe(TypeBuilder<change_button_language>&) {}

}  // namespace hh
