#include "presentation/pinch_zoom.h"

namespace hh {

HH_DEFINE_COMPONENT(PinchZoom)

}  // namespace hh
