#include "presentation/ship_motion2.h"

namespace hh {

HH_DEFINE_COMPONENT(ship_motion2)

}  // namespace hh
