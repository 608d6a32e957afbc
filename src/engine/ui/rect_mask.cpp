#include "engine/ui/rect_mask.h"

namespace hh {

HH_DEFINE_COMPONENT(RectMask)

}  // namespace hh
