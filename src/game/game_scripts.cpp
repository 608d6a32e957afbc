#include "game/game_scripts.h"

#include "demo/sandbox_truck.h"
#include "engine/core/registry.h"

namespace hh {

void register_game_scripts(ComponentRegistry& r) {
    r.add<demo::sandbox_truck>();
    r.add<demo::camera_follow>();
    r.add<demo::cable_line>();
}

}  // namespace hh
