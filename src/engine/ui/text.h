#pragma once
// A UI text in its element's rect: a font by resource path, a size in pixels, an alignment,
// wrapping at the rect's width and best fit between two sizes. A string with characters the
// font lacks is drawn with the CJK collection instead (Korean face when it holds Hangul,
// Japanese face otherwise), since the text library does not fall back by itself.
#include <string>

#include "engine/ui/graphic.h"

namespace hh {

class Text : public Graphic {
    HH_COMPONENT(Text)
public:
    HH_FIELD(std::string, text, {});
    HH_FIELD(FontRef, font, {"RifficFree-Bold"});
    HH_FIELD(int, font_size, 24);
    // "upper_left", "upper_center", "upper_right", "middle_left", "middle_center",
    // "middle_right", "lower_left", "lower_center", "lower_right".
    HH_FIELD(std::string, alignment, "upper_left");
    HH_FIELD(bool, best_fit, false);
    HH_FIELD(int, min_size, 10);
    HH_FIELD(int, max_size, 40);
    HH_FIELD(bool, wrap, true);  // at the rect's width; false: only at line breaks

    // The font resource and face that draw the current text.
    struct FontChoice {
        std::string path;  // resource path
        int face = 0;
        bool operator==(const FontChoice&) const = default;
    };
    FontChoice font_choice() const;
    // The size the text is drawn at (best fit applied), in the element's own units.
    int drawn_font_size() const;
    // Size in pixels of the laid-out text at the element's own scale; {0, 0} without a font.
    Vec2 text_extent() const;

    void draw(Painter& painter) const override;

    static void describe(TypeBuilder<Text>& t) {
        
        describe_graphic(t);
    }

private:
    // The last best fit, by what it depends on.
    mutable std::string fit_key_;
    mutable int fit_size_ = 0;
};

}  // namespace hh
