/*
 * Moves a UI image along the course its subclass supplies, and sends it back when the subclass's
 * reset test holds. The start position is taken once, before any movement, and serves as the point
 * of return.
 */
#include "presentation/screen_crossing.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace hh {

HH_DEFINE_FIELDS(screen_crossing)
void screen_crossing::describe(TypeBuilder<screen_crossing>&) {}

void screen_crossing::on_start() {
    // Scenery: a touch on the image goes to whatever lies below it.
    if (auto* image = object().get<Image>()) image->raycast_target = false;
    rectTransform = object().get<RectTransform>();
    if (rectTransform) initpos = rectTransform->anchored_position();
}

void screen_crossing::on_frame() {
    // An object without a RectTransform is left alone.
    if (!rectTransform) return;
    Vec2 p = rectTransform->anchored_position();
    const Courses c = courses();
    if (dir == 0) p += c.dir0 * speed;
    else if (dir == 1) p += c.dir1 * speed;
    // Tested on the new position before it is written, so a place past the limit is never set.
    if (resets(p.y)) p = initpos;
    rectTransform->set_anchored_position(p);
}

}  // namespace hh
