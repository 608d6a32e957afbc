#include "props/rope.h"

#include "controller/game_script.h"
#include "controller/vehicle_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/joints.h"
#include "engine/render/line_renderer.h"

namespace hh {

namespace {

Vec2 world_xy(const Object& o) {
    Vec3 p = o.transform().position();
    return {p.x, p.y};
}

}  // namespace

// --- rope ---------------------------------------------------------------------------------

HH_DEFINE_COMPONENT(rope)

void rope::on_start() { linerenderer = object().get<LineRenderer>(); }

void rope::on_frame() {
    // An end that is gone (a hook destroyed with its load) leaves the last drawing.
    if (!linerenderer || !initialpoint || !finalpoint) return;
    linerenderer->use_world_space = true;
    linerenderer->points.resize(2);
    linerenderer->points[0] = world_xy(*initialpoint);
    linerenderer->points[1] = world_xy(*finalpoint);
    linerenderer->sorting_order = defaultorder ? cable_order : order;
}

// --- linerendererclass ----------------------------------------------------------------------

HH_DEFINE_COMPONENT(linerendererclass)
void linerendererclass::describe(TypeBuilder<linerendererclass>& t) {
    t.method("movedirection", &linerendererclass::movedirection);
}

void linerendererclass::on_frame() { movedirection(localdirection); }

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

// --- tower_rope -----------------------------------------------------------------------------

HH_DEFINE_COMPONENT(tower_rope)
void tower_rope::describe(TypeBuilder<tower_rope>& t) {
    t.method("moverrope", &tower_rope::moverrope);
}

void tower_rope::on_frame() { moverrope(); }

void tower_rope::moverrope() {
    Object* hinge = object().find("hinge");
    SliderJoint* slider = hinge ? hinge->get<SliderJoint>() : nullptr;
    if (!slider) return;
    float lower = slider->lower_translation();
    const float upper = slider->upper_translation();
    const float span = upper - lower;
    if (direction == 1 && span > shortest_span)
        lower += step;
    else if (direction == -1 && span < fixeddiff)
        lower -= step;
    else
        return;
    slider->set_limits(lower, upper);
}

// --- selfloading ----------------------------------------------------------------------------

HH_DEFINE_COMPONENT(selfloading)

void selfloading::on_frame() {
    if (!move) return;
    SliderJoint* slider = object().get<SliderJoint>();
    if (!slider) return;
    float lower = slider->lower_translation();
    const float upper = slider->upper_translation();
    if (direction == 1) {
        if (lower < upper - 1) slider->set_limits(lower + step, upper);
    } else if (direction == -1) {
        slider->set_limits(lower - step, upper);
    }
}

}  // namespace hh
