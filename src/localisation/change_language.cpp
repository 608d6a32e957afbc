/*
 * Writes a language index to the preferences, where button_language and change_button_language
 * read it on their next frame.
 */
#include "localisation/change_language.h"

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"

namespace hh {

void change_language::changelanguage(int lang) { engine().prefs().set_int("language", lang); }

HH_DEFINE_COMPONENT(change_language)
void change_language::describe(TypeBuilder<change_language>& t) {
    // The registered name is a string of its own and does not follow a rename of the method.
    t.method("changelanguage", &change_language::changelanguage);
}

}  // namespace hh
