/*
 * Fades an image through two repeating calls that both run all the time; `fadein` decides which
 * one acts. They share `transparency`, so flipping `fadein` midway continues from the current
 * alpha.
 */
#include "presentation/blackout.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace hh {

void blackout::on_start() {
    black_cover = logo ? logo->get<Image>() : nullptr;
    invoke_repeating(&blackout::fadeinfunc, 0, 0.01f);
    invoke_repeating(&blackout::fadeoutfunc, 0, 0.01f);
}

void blackout::fadeinfunc() {
    // Tested before the step, so the fade ends on the first value past 1.
    if (!fadein || transparency > 1) return;
    transparency += 0.01f;
    if (black_cover) black_cover->color = Color{1, 1, 1, transparency};
}

void blackout::fadeoutfunc() {
    if (fadein || transparency < 0) return;
    transparency -= 0.01f;
    // Writes white with the new alpha, replacing any tint the image had.
    if (black_cover) black_cover->color = Color{1, 1, 1, transparency};
}

void blackout::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["transparency"] = transparency;
}

HH_DEFINE_COMPONENT(blackout)
void blackout::describe(TypeBuilder<blackout>& t) {
    t.method("fadeinfunc", &blackout::fadeinfunc)
        .method("fadeoutfunc", &blackout::fadeoutfunc);
}

}  // namespace hh
