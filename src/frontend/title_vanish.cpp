/*
 * Waits, then starts one cross fade lasting fadeTime; without an image nothing happens.
 */
#include "frontend/title_vanish.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace hh {

HH_DEFINE_COMPONENT(title_vanish)

void title_vanish::on_start() { start_sequence(titlestart()); }

Sequence title_vanish::titlestart() {
    co_await wait_seconds(1.0f);
    // Replaces whatever colour the field held before.
    colorToFadeTo = Color{1, 1, 1, 0};
    if (title) title->cross_fade_color(colorToFadeTo, fadeTime, true, true);
}

}  // namespace hh
