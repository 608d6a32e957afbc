#include "presentation/ship_motion.h"

namespace hh {

HH_DEFINE_COMPONENT(ship_motion)

}  // namespace hh
