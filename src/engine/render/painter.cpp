/*
 * Passes the UI's drawing calls on to the render context, which does the rasterising, caching and
 * clipping. The painter holds only a reference to that context, so the context must outlive it.
 * Text takes two steps: text() yields an image, which draw_text() then draws in the same frame.
 */
#include "engine/render/painter.h"

#include <cmath>

#include "engine/render/internal/render_impl.h"

namespace hh {

Vec2 Painter::sprite_size(const std::string& path) { return ctx_.sprite_size(path); }

void Painter::draw_sprite(const std::string& path, Vec2 centre, float w, float h, float degrees, bool flip_x,
                          bool flip_y, Color tint) {
    SDL_Texture* tex = nullptr;
    // The raster size is rounded to whole pixels while the rectangle keeps its fraction: a width
    // of 31.5 asks for a 32 pixel raster drawn 31.5 wide.
    if (!path.empty())
        tex = ctx_.sprite(path, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    // White times the tint is the tint itself, which makes the plain rectangle.
    if (!tex) tex = ctx_.white();
    ctx_.draw_texture(tex, centre, w, h, degrees, flip_x, flip_y, tint);
}

const std::string& Painter::font_file(const std::string& resource_path) { return ctx_.font_file(resource_path); }

const FontFace& Painter::face_for(const std::string& text, const std::string& preferred_file, int preferred_face) {
    return ctx_.face_for(text, preferred_file, preferred_face);
}

bool Painter::measure_text(const std::string& text, const FontFace& face, int pixel_size, int wrap_width, int& w,
                           int& h) {
    return ctx_.measure_text(text, face, pixel_size, wrap_width, w, h);
}

Painter::TextImage Painter::text(const std::string& text, const FontFace& face, int pixel_size, int wrap_width,
                                 int align) {
    const RenderContext::TextImage img = ctx_.text(text, face, pixel_size, wrap_width, align);
    return {img.texture, img.w, img.h};
}

void Painter::draw_text(const TextImage& image, Vec2 centre, float degrees, bool flip_x, bool flip_y, Color tint) {
    // Undoes the conversion to void* made in text(), which keeps SDL types out of the header.
    ctx_.draw_texture(static_cast<SDL_Texture*>(image.image), centre, static_cast<float>(image.w),
                      static_cast<float>(image.h), degrees, flip_x, flip_y, tint);
}

void Painter::set_clip(Vec2 min, Vec2 max) { ctx_.set_clip(min, max); }

void Painter::clear_clip() { ctx_.clear_clip(); }

}  // namespace hh
