/*
 * Turns a sprite into one textured quad on the screen and gives the same art's outline for
 * colliders. Both outline() and draw() start from drawn_size(), so shape and picture agree; the
 * outline leaves the object's scale out, while drawing multiplies it in. Sizes and hulls come from
 * the engine's render context, with plain shapes to fall back on.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/internal/render_impl.h"
#include "engine/render/renderer.h"

namespace hh {

// With a 200 by 100 sprite the aspect is 2: size {3, 0} gives {3, 1.5}, {0, 3} gives {6, 3} and
// {0, 0} gives {2, 1}. Without a readable sprite the aspect is 1.
Vec2 SpriteRenderer::drawn_size() const {
    if (size.x > 0 && size.y > 0) return size;
    Vec2 own{1, 1};
    if (!sprite.empty() && Engine::exists()) {
        const Vec2 px = engine().renderer().context().sprite_size(sprite.path);
        if (px.x > 0 && px.y > 0) own = px;
    }
    const float aspect = own.x / own.y;
    if (size.x > 0) return {size.x, size.x / aspect};
    if (size.y > 0) return {size.y * aspect, size.y};
    return {aspect, 1};
}

std::vector<Vec2> SpriteRenderer::outline() const {
    const Vec2 s = drawn_size();
    std::vector<Vec2> shares;
    if (!sprite.empty() && Engine::exists()) shares = engine().renderer().context().sprite_hull(sprite.path);
    if (shares.size() < 3) shares = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Flipped art is drawn mirrored; so is its outline (which turns its winding round).
    const bool mirrored = flip_x != flip_y;
    std::vector<Vec2> out;
    out.reserve(shares.size());
    for (const Vec2 f : shares) {
        const float u = flip_x ? 1 - f.x : f.x, v = flip_y ? 1 - f.y : f.y;
        out.push_back({(u - pivot.x) * s.x, (v - pivot.y) * s.y});
    }
    // Two flips amount to a half turn, which keeps the winding, so only a single flip is reversed.
    if (mirrored) std::reverse(out.begin(), out.end());
    return out;
}

void SpriteRenderer::draw(RenderContext& ctx) const {
    if (sprite.empty() || color.a <= 0) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossy_scale();
    const Vec2 s = drawn_size();
    // The sprite's centre in the object's space: the pivot sits at the origin.
    const Vec2 local_centre{(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y};
    const Vec2 centre = ctx.view.to_screen(t.transform_point(local_centre));
    const float ppu = ctx.view.pixels_per_unit;
    const float w = std::fabs(s.x * scale.x) * ppu, h = std::fabs(s.y * scale.y) * ppu;
    // Below half a pixel a side would round to a texture size of 0.
    if (w < 0.5f || h < 0.5f) return;
    const float degrees = t.rotation() - ctx.view.rotation;
    // Off the screen: neither rasterised nor drawn.
    if (!ctx.on_screen(centre, w, h, degrees)) {
        ctx.count_culled();
        return;
    }
    SDL_Texture* tex = ctx.sprite(sprite.path, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    if (!tex) return;
    // The fabs above dropped the scale's sign, so a negative scale returns here as a flip;
    // together with a set flip it cancels out.
    const bool fx = flip_x != (scale.x < 0), fy = flip_y != (scale.y < 0);
    ctx.draw_texture(tex, centre, w, h, degrees, fx, fy, color);
}

HH_DEFINE_COMPONENT(SpriteRenderer)

}  // namespace hh
