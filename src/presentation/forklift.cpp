/*
 * Supplies the forklift's turning points and step to shuttle.
 */
#include "presentation/forklift.h"

namespace hh {

HH_DEFINE_COMPONENT(forklift)

shuttle::Bounds forklift::bounds(int w) const {
    const float width = static_cast<float>(w);
    // At width 1200: 1320, 950 and 0.6.
    return {static_cast<float>(w + w / 10), width - width / 4.8f, width / 2000};
}

}  // namespace hh
