#include "localisation/diff_font.h"

namespace hh {

// 0 keeps the scene's size (Korean and Japanese).
const language_font_size::Sizes diff_font::font_sizes = {55, 45, 45, 55, 45, 50, 0, 0};
const language_font_size::Sizes diff_font1::font_sizes = {40, 37, 32, 32, 37, 35, 0, 0};
const language_font_size::Sizes diff_font2::font_sizes = {39, 30, 30, 30, 30, 30, 0, 0};

HH_DEFINE_COMPONENT(diff_font)
HH_DEFINE_COMPONENT(diff_font1)
HH_DEFINE_COMPONENT(diff_font2)

}  // namespace hh
