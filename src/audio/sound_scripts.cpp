/*
 * Adds the level's sound components to the registry it is given. The shared bases are not added
 * themselves, only classes built on them.
 */
#include "game/script_groups.h"

#include "audio/flow_sound.h"
#include "audio/pitch_ramp.h"
#include "audio/vehicle_sounds.h"
#include "engine/core/registry.h"

namespace hh {

void register_sound_scripts(ComponentRegistry& r) {
    r.add<EngineSound>();
    r.add<joint_sound1>();
    r.add<joint_sound2>();
    r.add<joint_sound3>();
    r.add<police_sound>();
    r.add<locomotive>();
    r.add<gameover_sound>();
    r.add<missionsuccessfulsound>();
    r.add<eartquake_sound>();
    r.add<flow_sound>();
}

}  // namespace hh
