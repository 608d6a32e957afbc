/*
 * Counts a timer down in scaled time and sends a tumbleweed when it runs out, unless the scene
 * already holds the maximum. The count is taken afresh from the scene each time, so no tally has
 * to be kept as tumbleweeds are removed.
 */
#include "presentation/tumbleweed_spawner.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "presentation/tumbleweed_motion.h"

namespace hh {

HH_DEFINE_COMPONENT(TumbleweedSpawner)

void TumbleweedSpawner::on_frame() {
    timer -= engine().time().delta_time;
    if (timer > 0) return;
    // Rearmed before the checks below, so a full scene skips this turn and waits another random
    // time instead of trying every frame.
    timer = engine().device().random_range(0, max_wait);
    if (tumbleweedPrefab.empty() || tumbleweeds_out() >= max_tumbleweeds) return;
    scene().instantiate(tumbleweedPrefab, transform().position(), 0);
}

std::optional<Component::ContentProblem> TumbleweedSpawner::check_content() const {
    if (tumbleweedPrefab.empty()) return ContentProblem{"tumbleweedPrefab", "a spawner needs the template it sends"};
    return std::nullopt;
}

int TumbleweedSpawner::tumbleweeds_out() const {
    int n = 0;
    // Looks at top-level objects only; one already due for destruction no longer takes up a place.
    for (const auto& root : scene().roots())
        if (!root->destroy_pending() && root->get<TumbleweedMotion>()) ++n;
    return n;
}

}  // namespace hh
