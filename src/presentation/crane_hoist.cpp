/*
 * Supplies the hoist's turning points and step to shuttle.
 */
#include "presentation/crane_hoist.h"

namespace hh {

HH_DEFINE_COMPONENT(crane_hoist)

shuttle::Bounds crane_hoist::bounds(int w) const {
    const float width = static_cast<float>(w);
    // At width 1200: 800, 400 and 0.15.
    return {width - width / 3, width - width / 1.5f, width / 8000};
}

}  // namespace hh
