/*
 * Writes and reads a marker's colour by the same choice, sprite renderer first and UI image
 * second, so the colour set is the one read back.
 */
#include "missions/marker_color.h"

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace hh {

void set_marker_color(Object& marker, Color c) {
    if (auto* sprite = marker.get<SpriteRenderer>()) sprite->color = c;
    else if (auto* image = marker.get<Image>()) image->color = c;
}

Color marker_color(const Object& marker) {
    if (auto* sprite = marker.get<SpriteRenderer>()) return sprite->color;
    if (auto* image = marker.get<Image>()) return image->color;
    return Color::white();
}

}  // namespace hh
