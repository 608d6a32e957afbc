/*
 * Each frame adds scaled time and turns it into the cover's alpha.
 */
#include "frontend/scene_entry.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "frontend/fade_phase.h"

namespace hh {

void scene_Entry::on_start() { black_cover = logo ? logo->get<Image>() : nullptr; }

void scene_Entry::on_frame() {
    currentTime += engine().time().delta_time;
    // Past the fade the last colour stays; a length of zero or less never takes this exit.
    if (timeItTakesToFade > 0 && currentTime > timeItTakesToFade) return;
    const float alpha = phase_alpha(currentTime, timeItTakesToFade, true);
    if (black_cover) black_cover->color = {1, 1, 1, alpha};
    fadeValue = alpha;
}

HH_DEFINE_COMPONENT(scene_Entry)

}  // namespace hh
