#include "engine/render/svg_size.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace hh {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value of attribute `name` in a tag's text, when present and quoted.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: "width", not "stroke-width".
        if (at == 0 || !is_space(tag[at - 1])) continue;
        size_t i = at + name.size();
        while (i < tag.size() && is_space(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && is_space(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// A length in user units: a number, optionally in "px".
std::optional<float> length(std::string_view v) {
    const std::string s(v);
    char* end = nullptr;
    const float n = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return std::nullopt;
    std::string_view rest(end);
    while (!rest.empty() && is_space(rest.back())) rest.remove_suffix(1);
    if (!rest.empty() && rest != "px") return std::nullopt;
    if (!std::isfinite(n) || n <= 0) return std::nullopt;
    return n;
}

// The width and height of a viewBox "min-x min-y width height".
std::optional<Vec2> view_box_size(std::string_view v) {
    std::string s(v);
    for (char& c : s)
        if (c == ',') c = ' ';
    float n[4];
    const char* p = s.c_str();
    for (float& x : n) {
        char* end = nullptr;
        x = std::strtof(p, &end);
        if (end == p) return std::nullopt;
        p = end;
    }
    if (!std::isfinite(n[2]) || !std::isfinite(n[3]) || n[2] <= 0 || n[3] <= 0) return std::nullopt;
    return Vec2{n[2], n[3]};
}

}  // namespace

std::optional<Vec2> svg_declared_size(std::string_view text) {
    size_t open = text.find("<svg");
    while (open != std::string_view::npos && open + 4 < text.size() && !is_space(text[open + 4]))
        open = text.find("<svg", open + 1);
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(open + 4, close - open - 4);
    std::optional<float> w, h;
    if (auto v = attribute(tag, "width")) w = length(*v);
    if (auto v = attribute(tag, "height")) h = length(*v);
    if ((attribute(tag, "width") && !w) || (attribute(tag, "height") && !h)) return std::nullopt;
    if (!w || !h) {
        const auto box = attribute(tag, "viewBox");
        const std::optional<Vec2> size = box ? view_box_size(*box) : std::nullopt;
        if (!size) return std::nullopt;
        // One side given: the other keeps the viewBox's proportions.
        if (w && !h) h = *w * size->y / size->x;
        if (h && !w) w = *h * size->x / size->y;
        if (!w) w = size->x;
        if (!h) h = size->y;
    }
    return Vec2{std::ceil(*w), std::ceil(*h)};
}

}  // namespace hh
