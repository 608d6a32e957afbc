#pragma once
// What the screen-space UI draws with: sprites and texts in screen pixels (origin
// bottom-left), the fonts they need, and a clip rectangle. The renderer keeps one over its
// drawing context, so the UI reaches none of the renderer's insides and no SDL type.
#include <string>

#include "engine/core/math.h"

namespace hh {

class RenderContext;

// A font file and the face inside it (a .ttc holds several).
struct FontFace {
    std::string file;
    int face = 0;
    bool operator==(const FontFace&) const = default;
};

class Painter {
public:
    explicit Painter(RenderContext& ctx) : ctx_(ctx) {}

    // --- sprites
    // The sprite's own size in pixels (an SVG's declared size); {0, 0} when absent.
    Vec2 sprite_size(const std::string& path);
    // The sprite rasterised at (about) w x h pixels over a rectangle of that size centred at
    // `centre`, turned by `degrees` anticlockwise, mirrored as asked, tinted by `tint`; a plain
    // rectangle of the tint when the path is empty or the sprite cannot be found.
    void draw_sprite(const std::string& path, Vec2 centre, float w, float h, float degrees, bool flip_x,
                     bool flip_y, Color tint);

    // --- texts
    // The file of a font resource; empty when absent.
    const std::string& font_file(const std::string& resource_path);
    // The face that can show every character of `text`: `preferred` when it covers them,
    // else the CJK collection (Korean face for Hangul, Japanese face otherwise). The face is
    // kept by the painter until its next call.
    const FontFace& face_for(const std::string& text, const std::string& preferred_file, int preferred_face = 0);
    // Size of the text wrapped at wrap_width pixels (0: only at line breaks).
    bool measure_text(const std::string& text, const FontFace& face, int pixel_size, int wrap_width, int& w, int& h);

    // A text rasterised white (tinted when drawn), w x h pixels; `image` is the renderer's
    // own, kept for this frame, and null when there is nothing to draw.
    struct TextImage {
        void* image = nullptr;
        int w = 0, h = 0;
    };
    // `text` wrapped at wrap_width pixels (0: only at line breaks), lines aligned by align
    // (-1 left, 0 centre, 1 right).
    TextImage text(const std::string& text, const FontFace& face, int pixel_size, int wrap_width, int align);
    // The text image at its own size, centred at `centre`, turned, mirrored and tinted as
    // draw_sprite.
    void draw_text(const TextImage& image, Vec2 centre, float degrees, bool flip_x, bool flip_y, Color tint);

    // --- clip
    // Clip to a screen rectangle (origin bottom-left) until cleared.
    void set_clip(Vec2 min, Vec2 max);
    void clear_clip();

private:
    RenderContext& ctx_;
};

}  // namespace hh
