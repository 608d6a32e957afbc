#include "presentation/plane_motion.h"

namespace hh {

HH_DEFINE_COMPONENT(plane_motion)

}  // namespace hh
