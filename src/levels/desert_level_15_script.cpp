/*
 * Copies the controller's objectsplaced flag to the checkpoint's active state every frame, so it
 * can appear and disappear repeatedly.
 */
#include "levels/desert_level_15_script.h"

#include "controller/game_script.h"
#include "engine/core/object.h"

namespace hh {

HH_DEFINE_COMPONENT(desert_Level_15_script)

void desert_Level_15_script::on_frame() {
    const game_script* gs = level_.controller();
    // Without a controller the checkpoint keeps its last state.
    if (gs && checkpoint) checkpoint->set_active(gs->objectsplaced);
}

std::optional<Component::ContentProblem> desert_Level_15_script::check_content() const {
    if (!checkpoint) return ContentProblem{"checkpoint", "no checkpoint set to show and hide"};
    return std::nullopt;
}

}  // namespace hh
