#pragma once
// The size an SVG file declares for itself, read from its root element's width and height
// (or its viewBox) without drawing it: the size SDL_image rasterises it at when asked for
// none, whole pixels rounded up.
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace hh {

// None when the text has no <svg> root with a size in plain numbers or pixels (percentages
// and other units are the rasteriser's to resolve).
std::optional<Vec2> svg_declared_size(std::string_view text);

}  // namespace hh
