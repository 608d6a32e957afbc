/*
 * Registers the lamp and exposes its inherited `blink` flag by name.
 */
#include "presentation/stopper_light.h"

namespace hh {

HH_DEFINE_COMPONENT(stopper_light)
void stopper_light::describe(TypeBuilder<stopper_light>& t) { t.field<bool>("blink", &stopper_light::blink); }

}  // namespace hh
