/*
 * Holds just the component definition, since the class carries one flag.
 */
#include "level/orientation_script.h"

namespace hh {

HH_DEFINE_COMPONENT(Orientation_script)

}  // namespace hh
