/*
 * Sets its object's x position to the width of its own rectangle on every frame, and loads the
 * scene whose name is passed to its described method.
 */
#include "frontend/close_button.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace hh {

HH_DEFINE_COMPONENT(close_button)
void close_button::describe(TypeBuilder<close_button>& t) { t.method("loadlevel", &close_button::loadlevel); }

void close_button::on_frame() {
    const auto* rect = object().get<RectTransform>();
    if (!rect) return;
    Vec3 p = object().transform().position();
    p.x = rect->rect_size().x;
    object().transform().set_position(p);
}

void close_button::loadlevel(std::string leveltoload) { engine().scenes().load(leveltoload); }

}  // namespace hh
