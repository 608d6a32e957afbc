/*
 * Picks a font face and pixel size for a text, measures it and draws it inside its element's rect.
 * draw takes the object's scale as pixels per unit, has fitted_pixel_size find the size, gets an
 * image from the painter and divides it back into the element's units to place it by the
 * alignment. drawn_font_size and text_extent go through the same fitting at scale 1. The last fit
 * is kept with the inputs it came from, and the search runs again only when one of them differs.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/painter.h"
#include "engine/ui/internal/ui_impl.h"
#include "engine/ui/rect_transform.h"

namespace hh {

namespace {

constexpr const char* kCjkFont = "Fonts/NotoSansCJK-Bold";

// -1, 0, 1 across (left, centre, right) and down (lower, middle, upper); upper left when
// the name is not one of the nine.
void parse_alignment(const std::string& a, int& h, int& v) {
    h = -1;
    v = 1;
    const size_t u = a.find('_');
    // With no underscore the whole name is the row and the column stays left. "middle_right" gives
    // h 1 and v 0.
    const std::string row = a.substr(0, u), col = u == std::string::npos ? std::string() : a.substr(u + 1);
    if (row == "middle") v = 0;
    else if (row == "lower") v = -1;
    if (col == "center" || col == "centre") h = 0;
    else if (col == "right") h = 1;
}

const std::string kDefaultFont = "RifficFree-Bold";

const FontFace& face_of(Painter& painter, const Text& t) {
    return painter.face_for(t.text, painter.font_file(t.font.path.empty() ? kDefaultFont : t.font.path));
}

}  // namespace

Text::FontChoice Text::font_choice() const {
    Painter* painter = live_painter();
    const std::string own = font.path.empty() ? "RifficFree-Bold" : font.path;
    if (!painter) return {own, 0};
    const FontFace f = face_of(*painter, *this);
    // The file shows whether the painter kept the text's own font; a face from another file is
    // reported under kCjkFont.
    if (f.file == painter->font_file(own)) return {own, f.face};
    return {kCjkFont, f.face};
}

namespace {

// Characters a line may break after without a space: CJK ideographs, kana and full-width
// forms. Hangul is written with spaces between words and breaks only there.
bool breaks_anywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Reads one UTF-8 character and moves i past it; i must be inside the string.
char32_t decode(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    // The lead byte's top bits tell how many bytes follow. A byte that fits no pattern counts as a
    // character by itself, so i still moves on and the caller's loop ends.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. E4 B8 AD starts
    // as 4 and becomes 0x4E2D.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    // The size test stops a character cut off by the end of the string from reading past it.
    for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

}  // namespace

// Splits a text into the pieces a line break must not cut. White space ends a piece and is
// dropped, and a character that breaks anywhere is a piece alone: "go 中文 now" gives "go", "中", "文"
// and "now".
std::vector<std::string> unbreakable_runs(const std::string& text) {
    std::vector<std::string> runs;
    std::string run;
    auto end_run = [&] {
        if (!run.empty()) runs.push_back(std::move(run));
        // A moved-from string has no promised content, so it is cleared before it is filled again.
        run.clear();
    };
    for (size_t i = 0; i < text.size();) {
        const size_t from = i;
        const char32_t c = decode(text, i);
        if (c == U' ' || c == U'\n' || c == U'\t' || c == U'\r' || c == 0x3000) {
            end_run();
        } else if (breaks_anywhere(c)) {
            end_run();
            runs.push_back(text.substr(from, i - from));
        } else {
            run += text.substr(from, i - from);
        }
    }
    end_run();
    return runs;
}

int Text::fitted_pixel_size(Vec2 ppu) const {
    // Without best_fit the text starts from font_size and may still shrink to min_size. Taking the
    // larger and the smaller of the two limits lets them be given in either order.
    const int top = best_fit ? std::max(min_size, max_size) : font_size;
    const int floor_size = std::max(1, best_fit ? std::min(min_size, max_size) : std::min(min_size, font_size));
    // Sizes become pixels by the vertical scale: a size of 40 at scale 1.5 tries 60 first. Both
    // limits stay at 1 or more, and the lower never passes the upper.
    const int hi_px = std::max(1, static_cast<int>(std::lround(top * ppu.y)));
    const int lo_px = std::min(hi_px, std::max(1, static_cast<int>(std::lround(floor_size * ppu.y))));
    Painter* painter = live_painter();
    const RectTransform* rt = rect_transform();
    // When fit_text_ is set, the size is fitted to it while text is what gets drawn.
    const std::string& shown = fit_text_.empty() ? text : fit_text_;
    if (!painter || !rt || shown.empty()) return hi_px;
    const Vec2 box{rt->rect_size().x * ppu.x, rt->rect_size().y * ppu.y};
    const FontFace& face = painter->face_for(shown, painter->font_file(font.path.empty() ? kDefaultFont : font.path));
    const int wrap_w = wrap ? std::max(1, static_cast<int>(std::floor(box.x))) : 0;
    // Compared in place: a text drawn unchanged frame after frame allocates nothing here.
    const FitInputs& last = fit_inputs_;
    if (last.face == face.face && last.lo_px == lo_px && last.hi_px == hi_px && last.wrap_width == wrap_w &&
        last.box == box && last.font_file == face.file && last.text == shown)
        return fit_size_;
    const std::vector<std::string> runs = wrap ? unbreakable_runs(shown) : std::vector<std::string>{};
    const auto fits = [&](int px) {
        int w = 0, h = 0;
        if (!painter->measure_text(shown, face, px, wrap_w, w, h)) return false;
        // Half a pixel of slack, because the measured size is whole pixels and the box is not.
        if (w > box.x + 0.5f || h > box.y + 0.5f) return false;
        // A word wider than the line would be cut in two.
        for (const std::string& r : runs) {
            int rw = 0, rh = 0;
            if (painter->measure_text(r, face, px, 0, rw, rh) && rw > wrap_w) return false;
        }
        return true;
    };
    // Stays the answer when no size fits, so the text may then overflow its box.
    int best = lo_px;
    if (fits(hi_px)) {
        best = hi_px;
    } else {
        // The largest size that fits.
        int lo = lo_px, hi = hi_px - 1;
        // Halving relies on every size below a fitting one fitting too. From 10 to 59 it tries 34;
        // if that fits, it goes on with 35 to 59 and tries 47.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    fit_inputs_ = {face.file, face.face, lo_px, hi_px, wrap_w, box, shown};
    fit_size_ = best;
    return best;
}

int Text::drawn_font_size() const { return fitted_pixel_size({1, 1}); }

int Text::drawn_pixel_size() const {
    // The magnitude is enough here, since a mirrored object has a negative scale but shows at the
    // same size.
    const Vec3 s = transform().lossy_scale();
    return fitted_pixel_size({std::fabs(s.x), std::fabs(s.y)});
}

Vec2 Text::text_extent() const {
    Painter* painter = live_painter();
    const RectTransform* rt = rect_transform();
    if (!painter || !rt || text.empty()) return {0, 0};
    const Vec2 size = rt->rect_size();
    int h_align = -1, v_align = 1;
    parse_alignment(alignment, h_align, v_align);
    const int wrap_w = wrap ? std::max(1, static_cast<int>(std::floor(size.x))) : 0;
    // Laid out at scale 1, so the image's pixels are the element's own units.
    const Painter::TextImage img = painter->text(text, face_of(*painter, *this), drawn_font_size(), wrap_w, h_align);
    return {static_cast<float>(img.w), static_cast<float>(img.h)};
}

void Text::draw(Painter& painter) const {
    const Color c = drawn_color();
    const RectTransform* rt = rect_transform();
    if (text.empty() || c.a <= 0 || !rt) return;
    const Transform& t = transform();
    const Vec3 s = t.lossy_scale();
    const float sx = std::fabs(s.x), sy = std::fabs(s.y);
    // The scales divide the image size below, and a text this small would not show.
    if (sx < 1e-4f || sy < 1e-4f) return;
    const Rect r = rt->rect();
    int h_align = -1, v_align = 1;
    parse_alignment(alignment, h_align, v_align);
    // Drawn at the pixel size it shows at, so scaled texts stay sharp.
    const int px = fitted_pixel_size({sx, sy});
    if (px < 1) return;
    // The wrap width is in screen pixels, like the font size, so the rect's width is scaled first.
    const int wrap_w = wrap ? std::max(1, static_cast<int>(std::floor(r.size().x * sx))) : 0;
    const Painter::TextImage img = painter.text(text, face_of(painter, *this), px, wrap_w, h_align);
    if (!img.image) return;
    // The block in the element's own units, placed in the rect by the alignment.
    const float bw = img.w / sx, bh = img.h / sy;
    // cx and cy are the block's centre, so it sits half its size in from the aligned edge: in a
    // rect from -50 to 50, a right-aligned block 40 wide is centred at 30.
    const float cx = h_align < 0 ? r.min.x + bw * 0.5f : h_align > 0 ? r.max.x - bw * 0.5f : r.center().x;
    const float cy = v_align > 0 ? r.max.y - bh * 0.5f : v_align < 0 ? r.min.y + bh * 0.5f : r.center().y;
    // The signs that fabs took off the scale are handed on here as flips.
    painter.draw_text(img, t.transform_point({cx, cy}), t.rotation(), s.x < 0, s.y < 0, c);
}

HH_DEFINE_COMPONENT(Text)

}  // namespace hh
