#include "props/linerendererclass.h"

#include "controller/game_script.h"
#include "controller/vehicle_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/joints.h"

namespace hh {

HH_DEFINE_COMPONENT(linerendererclass)
void linerendererclass::describe(TypeBuilder<linerendererclass>& t) {
    t.method("movedirection", &linerendererclass::movedirection);
}

void linerendererclass::on_frame() {
    // A frozen level (a menu open) holds the cable: a reel button held as the menu opened
    // must not go on reeling behind it.
    if (engine().time().time_scale == 0) return;
    movedirection(localdirection);
}

void linerendererclass::movedirection(int direction) {
    game_script* gs = find_game_script();
    if (!gs) return;
    Object* vehicle = gs->current_vehicle();
    if (!vehicle) return;
    const VehicleKind& kind = vehicle_kind(vehicle->name());
    if (kind.cable.empty()) return;
    Object* part = vehicle->find(kind.cable);
    DistanceJoint* joint = part ? part->get<DistanceJoint>() : nullptr;
    if (!joint) return;

    const float d = joint->distance();
    if (direction == -1) {
        if (d < static_cast<float>(maxlength)) joint->set_distance(d + step);
    } else if (direction == 1) {
        if (d > shortest) joint->set_distance(d - step);
    }
    // Any other command holds the cable where it is.
}

}  // namespace hh
