#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/painter.h"
#include "engine/ui/internal/ui_impl.h"

namespace hh {

Rect Image::drawn_rect() const {
    const RectTransform* rt = rect_transform();
    if (!rt) return {};
    Rect r = rt->rect();
    Painter* painter = preserve_aspect && !sprite.empty() ? live_painter() : nullptr;
    if (!painter) return r;
    const Vec2 own = painter->sprite_size(sprite.path);
    const Vec2 size = r.size();
    if (own.x <= 0 || own.y <= 0 || size.x <= 0 || size.y <= 0) return r;
    const float sprite_ratio = own.x / own.y, rect_ratio = size.x / size.y;
    const Vec2 pivot = rt->pivot();
    // The spare room is shared out by the pivot, as the element would grow about it.
    if (sprite_ratio > rect_ratio) {
        const float h = size.x / sprite_ratio;
        r.min.y += (size.y - h) * pivot.y;
        r.max.y = r.min.y + h;
    } else {
        const float w = size.y * sprite_ratio;
        r.min.x += (size.x - w) * pivot.x;
        r.max.x = r.min.x + w;
    }
    return r;
}

void Image::draw(Painter& painter) const {
    const Color c = drawn_color();
    if (c.a <= 0 || !rect_transform()) return;
    const Transform& t = transform();
    const Vec3 s = t.lossy_scale();
    const Rect r = drawn_rect();
    const float w = std::fabs(r.size().x * s.x), h = std::fabs(r.size().y * s.y);
    if (w < 0.5f || h < 0.5f) return;
    // No sprite (or one that cannot be found): a plain rectangle of the colour.
    painter.draw_sprite(sprite.path, t.transform_point(r.center()), w, h, t.rotation(), s.x < 0, s.y < 0, c);
}

HH_DEFINE_COMPONENT(Image)

}  // namespace hh
