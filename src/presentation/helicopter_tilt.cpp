/*
 * Defines the component, which only holds two settings.
 */
#include "presentation/helicopter_tilt.h"

namespace hh {

HH_DEFINE_COMPONENT(helicopter_tilt)

}  // namespace hh
