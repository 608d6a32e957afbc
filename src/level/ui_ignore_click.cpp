/*
 * Answers each hit test with false, ignoring the point passed in.
 */
#include "level/ui_ignore_click.h"

namespace hh {

bool UI_ignore_click::hit_test(Vec2) const { return false; }

HH_DEFINE_COMPONENT(UI_ignore_click)

}  // namespace hh
