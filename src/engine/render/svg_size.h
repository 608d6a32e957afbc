#pragma once
// The size an SVG file declares for itself, read from its root element's width and height
// (or its viewBox) without drawing it: the size SDL_image rasterises it at when asked for
// none, whole pixels rounded up.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace hh {

// None when the text has no <svg> root with a size in plain numbers or pixels (percentages
// and other units are the rasteriser's to resolve).
std::optional<Vec2> svg_declared_size(std::string_view text);

// What SDL_image makes of an SVG asked for at w x h: it keeps the proportions, so the scale
// is the lesser of the two, and the raster is the declared size times it, rounded up.
struct SvgRaster {
    float scale = 0;
    int w = 0, h = 0;
};

// An SVG whose root says its width and height in plain numbers or pixels, with a viewBox of
// the same proportions or none, can be rasterised a piece at a time: the text of its piece
// at raster pixels (x, y, w, h) of the raster at `scale` is the same drawing with the root's
// size and viewBox narrowed to the piece. None for any other SVG.
class SvgPieces {
public:
    static std::optional<SvgPieces> of(std::string text);
    SvgRaster raster(int w, int h) const;
    std::string piece(float scale, int x, int y, int w, int h) const;

private:
    std::string head_, tail_;  // the root tag up to its end, less the size; what follows
    float width_ = 0, height_ = 0;
    float view_[4] = {0, 0, 0, 0};
};

}  // namespace hh
