#include "presentation/rotating_button.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace hh {

namespace {

float frame_time() { return engine().time().delta_time; }

}  // namespace

void rotating_button::on_frame() {
    Transform& t = transform();
    t.set_local_rotation(t.local_rotation() - factor * frame_time());
}

HH_DEFINE_COMPONENT(rotating_button)

}  // namespace hh
