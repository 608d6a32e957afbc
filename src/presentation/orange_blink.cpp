/*
 * Ties a vehicle lamp's blinking to whether that vehicle is being driven, checked again every
 * frame; the always-blinking variant only registers itself and its inherited `blink` field.
 */
#include "presentation/orange_blink.h"

#include "engine/core/object.h"
#include "presentation/lamp_switching.h"

namespace hh {

void orange_blink::on_frame() {
    if (on_driven_vehicle(object(), 2)) {
        blink = true;
    } else {
        blink = false;
        // Driving can end during the lit half of a second, so the lamp is put out as well as
        // stopped.
        set_lit(false);
    }
}

HH_DEFINE_COMPONENT(orange_blink)
void orange_blink::describe(TypeBuilder<orange_blink>& t) { t.field<bool>("blink", &orange_blink::blink); }

HH_DEFINE_COMPONENT(orange_blink_always)
void orange_blink_always::describe(TypeBuilder<orange_blink_always>& t) {
    t.field<bool>("blink", &orange_blink_always::blink);
}

}  // namespace hh
