/*
 * Defines the mission-successful jingle's component; its base does the muting.
 */
#include "audio/missionsuccessfulsound.h"

namespace hh {

HH_DEFINE_COMPONENT(missionsuccessfulsound)

}  // namespace hh
