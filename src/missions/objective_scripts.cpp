/*
 * Registers the components behind a level's objectives: checkpoints, fill detection, placement
 * markers, the hint arrow, and the mission box's typewriter and resize, along with the tutorial.
 */
#include "game/script_groups.h"

#include "engine/core/registry.h"
#include "missions/arrow.h"
#include "missions/checkpoint_script.h"
#include "missions/fill_detector.h"
#include "missions/placement_markers.h"
#include "missions/typewriter.h"

namespace hh {

void register_objective_scripts(ComponentRegistry& r) {
    r.add<checkpoint_script>();
    r.add<fill_detector>();
    r.add<transparency_script>();
    r.add<special_transparency_script>();
    r.add<collision_script>();
    r.add<arrow>();
    r.add<Typewriter>();
    r.add<mission_box_resize>();
    r.add<tutorial>();
}

}  // namespace hh
