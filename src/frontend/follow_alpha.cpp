/*
 * Copies the source sprite's alpha to every graphic on this object each frame; without a source or
 * sprite the graphics keep theirs.
 */
#include "frontend/follow_alpha.h"

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace hh {

void follow_alpha::on_frame() {
    const SpriteRenderer* sprite = source ? source->get<SpriteRenderer>() : nullptr;
    if (!sprite) return;
    for (Graphic* g : object().get_all<Graphic>()) g->color.a = sprite->color.a;
}

HH_DEFINE_COMPONENT(follow_alpha)

}  // namespace hh
