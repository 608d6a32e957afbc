/*
 * Puts the engine's shared time scale back to 1.
 */
#include "frontend/front_end_time.h"

#include "engine/core/engine.h"

namespace hh {

void reset_front_end_time() { engine().time().time_scale = 1; }

}  // namespace hh
