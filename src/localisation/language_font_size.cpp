/*
 * Applies the chosen language's font size to the object's text every frame.
 */
#include "localisation/language_font_size.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"

namespace hh {

void language_font_size::on_frame() {
    language = engine().prefs().get_int("language");
    const auto size = pick_language(sizes());
    // A size of 0 is a marker for no override and must not reach font_size.
    if (!size || *size <= 0) return;
    if (Text* t = object().get<Text>()) t->font_size = *size;
}

}  // namespace hh
