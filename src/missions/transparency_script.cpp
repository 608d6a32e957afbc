/*
 * Tints the marker sprites once, at start; changing `transparency` or `special` afterwards does
 * not recolour a marker through these scripts.
 */
#include "missions/transparency_script.h"

#include "missions/marker_color.h"

namespace hh {

HH_DEFINE_COMPONENT(transparency_script)

void transparency_script::on_start() {
    set_marker_color(object(), special ? Color{1, 0, 0, transparency} : Color{1, 1, 1, transparency});
}

HH_DEFINE_COMPONENT(special_transparency_script)

void special_transparency_script::on_start() { set_marker_color(object(), Color{1, 0, 0, transparency}); }

}  // namespace hh
