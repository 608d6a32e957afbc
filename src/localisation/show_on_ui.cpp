/*
 * Writes a picked sprite or a string to a UI element.
 */
#include "localisation/show_on_ui.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace hh {

void show_on(Scene& scene, const char* path, const std::optional<SpriteRef>& sprite) {
    if (!sprite) return;
    Object* o = scene.find_path(path);
    // A missing object and an object without an Image both end as a null pointer here, so one test
    // covers them.
    if (Image* image = o ? o->get<Image>() : nullptr) image->sprite = *sprite;
}

void show_text(Object& o, const std::string& s) {
    if (Text* t = o.get<Text>()) t->text = s;
}

}  // namespace hh
