#include "presentation/vehicle_lights.h"

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/core/object.h"

namespace hh {

namespace {

// The vehicle the player drives now, or null (no level controller, no vehicles).
Object* driven_vehicle() {
    game_script* g = find_game_script();
    return g ? g->current_vehicle() : nullptr;
}

// `levels` steps up the hierarchy from `o`; null when the chain is shorter.
Object* ancestor(Object& o, int levels) {
    Object* a = &o;
    for (int i = 0; i < levels && a; ++i) a = a->parent();
    return a;
}

// True when the ancestor `levels` up is the driven vehicle. A lamp with no such ancestor is
// never on the driven vehicle, even in a scene with no vehicles at all.
bool on_driven_vehicle(Object& o, int levels) {
    Object* a = ancestor(o, levels);
    return a && a == driven_vehicle();
}

void set_child_active(Object& o, const char* name, bool on) {
    if (Object* c = o.find(name)) {
        if (c->active_self() != on) c->set_active(on);
    }
}

}  // namespace

// --- the blinking lamps -------------------------------------------------------------------

void blinking_lamp::on_start() { invoke_repeating(&blinking_lamp::startblink, 0, 1); }

void blinking_lamp::startblink() {
    if (blink) start_sequence(blink_anim());
}

Sequence blinking_lamp::blink_anim() {
    if (!blink) co_return;
    set_lit(true);
    co_await wait_seconds(0.5f);
    set_lit(false);
    co_await wait_seconds(0.5f);
}

void blinking_lamp::set_lit(bool lit) { set_child_active(object(), "orange_light", lit); }

void blinking_lamp::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["blink"] = blink;
}

void orange_blink::on_frame() {
    if (on_driven_vehicle(object(), 2)) {
        blink = true;
    } else {
        blink = false;
        set_lit(false);
    }
}

HH_DEFINE_COMPONENT(orange_blink)
void orange_blink::describe(TypeBuilder<orange_blink>& t) { t.field<bool>("blink", &orange_blink::blink); }

HH_DEFINE_COMPONENT(orange_blink_always)
void orange_blink_always::describe(TypeBuilder<orange_blink_always>& t) {
    t.field<bool>("blink", &orange_blink_always::blink);
}

HH_DEFINE_COMPONENT(stopper_light)
void stopper_light::describe(TypeBuilder<stopper_light>& t) { t.field<bool>("blink", &stopper_light::blink); }

// --- the stop lights ----------------------------------------------------------------------

void lights_stop_gantry::on_frame() { set_child_active(object(), "Light", on_driven_vehicle(object(), 2)); }

HH_DEFINE_COMPONENT(lights_stop_gantry)
void lights_stop_gantry::describe(TypeBuilder<lights_stop_gantry>&) {}

void lights_stop_police::on_frame() {
    set_child_active(object(), "Light", on_driven_vehicle(object(), special ? 2 : 1));
}

HH_DEFINE_COMPONENT(lights_stop_police)

}  // namespace hh
