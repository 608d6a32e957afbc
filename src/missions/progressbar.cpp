#include "missions/progressbar.h"

#include <algorithm>

#include "engine/core/object.h"

namespace hh {

namespace {

constexpr float kStep = 0.01875f;  // from half width to full in 27 updates
constexpr float kFull = 1.0f;

}  // namespace

HH_DEFINE_COMPONENT(progressbar)
void progressbar::describe(TypeBuilder<progressbar>& t) {
    t.method("progressbarupdate", &progressbar::progressbarupdate);
}

void progressbar::on_start() { invoke_repeating(&progressbar::progressbarupdate, 0, 0.05f); }

void progressbar::progressbarupdate() {
    if (!start) return;
    // A slow load would otherwise draw the bar far beyond its frame.
    scale = std::min(scale + kStep, kFull);
    transform().set_local_scale({scale, 1, 1});
}

}  // namespace hh
