/*
 * Each press scales from the value kept at the start, so repeated presses do not compound and a
 * release restores it exactly.
 */
#include "level/button_zoom.h"

#include "engine/core/object.h"

namespace hh {

void button_zoom::on_start() { scale = transform().local_scale(); }

void button_zoom::MouseDown() { transform().set_local_scale({scale.x * 1.07f, scale.y * 1.07f, scale.z}); }

void button_zoom::MouseUp() { transform().set_local_scale(scale); }

HH_DEFINE_COMPONENT(button_zoom)

}  // namespace hh
