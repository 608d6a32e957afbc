/*
 * Polls the controller's fill flag and keeps no flag of its own, so while the objective is met the
 * checkpoint is switched on again every frame.
 */
#include "levels/level_city5.h"

#include "controller/game_script.h"
#include "engine/core/object.h"

namespace hh {

HH_DEFINE_COMPONENT(level_city5)

void level_city5::on_frame() {
    const game_script* gs = level_.controller();
    if (gs && gs->objectsfilled && check) check->set_active(true);
}

std::optional<Component::ContentProblem> level_city5::check_content() const {
    if (!check) return ContentProblem{"check", "no checkpoint set to reveal"};
    return std::nullopt;
}

}  // namespace hh
