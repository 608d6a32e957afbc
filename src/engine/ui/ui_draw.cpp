/*
 * Walks the object tree of each live canvas depth first, giving the painter an object's images,
 * then its texts, then its children. The clip rectangle travels down the recursion by value: an
 * object with a live clipping component narrows it for its children, and the painter's clip is put
 * back before the walk returns to the parent.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_impl.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace hh {

// Null while no engine exists, so a caller has to check the result before using it.
Painter* live_painter() { return Engine::exists() ? &engine().renderer().painter() : nullptr; }

namespace {

struct Clip {
    bool on = false;
    Rect r;
};

void apply(Painter& painter, const Clip& c) {
    if (c.on)
        painter.set_clip(c.r.min, c.r.max);
    else
        painter.clear_clip();
}

// Images, then texts, then the children over them.
void draw_tree(const Object& o, Painter& painter, const Clip& clip) {
    // An inactive object hides its whole subtree, since its children are reached only through this
    // call.
    if (!o.active()) return;
    const auto& comps = o.components();
    for (const auto& c : comps)
        if (c->live_state())
            if (auto* img = component_cast<const Image>(c.get())) img->draw(painter);
    for (const auto& c : comps)
        if (c->live_state())
            if (auto* txt = component_cast<const Text>(c.get())) txt->draw(painter);
    if (o.children().empty()) return;
    Clip inner = clip;
    const ScrollView* sv = o.get<ScrollView>();
    const RectMask* mask = o.get<RectMask>();
    const RectTransform* rt = o.get<RectTransform>();
    // The object's own images and texts are already drawn under the parent's clip; its own clip
    // affects its children alone.
    const bool clips = (sv && sv->live_state() && sv->clip) || (mask && mask->live_state());
    if (clips && rt) {
        const Rect r = rt->screen_rect();
        // Nested clips intersect: a parent spanning x 0 to 100 and an object spanning 50 to 150
        // leave 50 to 100.
        inner.r = clip.on ? Rect{{std::max(r.min.x, clip.r.min.x), std::max(r.min.y, clip.r.min.y)},
                                 {std::min(r.max.x, clip.r.max.x), std::min(r.max.y, clip.r.max.y)}}
                          : r;
        inner.on = true;
        apply(painter, inner);
    }
    for (const auto& ch : o.children()) draw_tree(*ch, painter, inner);
    // The painter holds one clip at a time, so without this step the next sibling would be drawn
    // inside the clip meant for these children.
    if (inner.on != clip.on || !(inner.r == clip.r)) apply(painter, clip);
}

}  // namespace

void draw_ui(Scene& scene, Painter& painter) {
    static std::vector<Canvas*> canvases;
    Canvas::live_canvases(scene, canvases);
    for (Canvas* c : canvases) draw_tree(c->object(), painter, Clip{});
    painter.clear_clip();
}

}  // namespace hh
