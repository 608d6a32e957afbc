/*
 * Enlarges the mission box to 1.2 times in width and height at its start, then lets its text fit
 * itself between sizes 10 and 15.
 */
#include "missions/mission_box_resize.h"

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace hh {

HH_DEFINE_COMPONENT(mission_box_resize)
void mission_box_resize::describe(TypeBuilder<mission_box_resize>&) {}

void mission_box_resize::on_start() {
    object().transform().set_local_scale({1.2f, 1.2f, 1});
    if (Object* o = object().find("mission box/mission text")) {
        if (Text* t = o->get<Text>()) {
            t->font_size = 15;
            t->best_fit = true;
            t->max_size = 15;
            t->min_size = 10;
        }
    }
}

}  // namespace hh
