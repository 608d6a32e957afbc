#include "audio/gameover_sound.h"

namespace hh {

HH_DEFINE_COMPONENT(gameover_sound)

}  // namespace hh
