#pragma once
// A UI text in its element's rect: a font by resource path, a size in UI units, an alignment,
// wrapping at the rect's width and best fit between two sizes. Every text fits its rect: one
// that would overflow it, or break a word over two lines, is drawn smaller, down to
// min_size (best fit takes the largest size from min_size to max_size that fits). Words
// break only at spaces and line breaks; Chinese and Japanese characters may break anywhere. A string with characters the
// font lacks is drawn with the CJK collection instead (Korean face when it holds Hangul,
// Japanese face otherwise), since the text library does not fall back by itself.
#include <string>
#include <vector>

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
    // The size the text is drawn at (fitted to its rect), in the element's own units.
    int drawn_font_size() const;
    // The pixel size it is drawn at on screen, at the element's scale there.
    int drawn_pixel_size() const;
    // The largest pixel size, from min_size to font_size (best fit: max_size) at
    // `pixels_per_unit`, at which the text fits its rect; min_size when none does.
    int fitted_pixel_size(Vec2 pixels_per_unit) const;
    // Fits by `text` instead of the shown text (a message being typed keeps the size of
    // the whole message); empty: by the shown text.
    void set_fit_text(std::string text) { fit_text_ = std::move(text); }
    // Size in pixels of the laid-out text at the element's own scale; {0, 0} without a font.
    Vec2 text_extent() const;

    void draw(Painter& painter) const override;

    static void describe(TypeBuilder<Text>& t) {
        
        describe_graphic(t);
    }

private:
    // The last best fit, by what it depends on.
    struct FitInputs {
        std::string font_file;
        int face = 0, lo_px = 0, hi_px = 0, wrap_width = 0;
        Vec2 box;
        std::string text;
    };
    mutable FitInputs fit_inputs_;
    mutable int fit_size_ = 0;
    std::string fit_text_;
};

// The pieces of `text` a line never breaks inside: words between spaces and line breaks,
// and single Chinese and Japanese characters.
std::vector<std::string> unbreakable_runs(const std::string& text);

}  // namespace hh
