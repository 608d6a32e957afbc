#include "presentation/lamp_switching.h"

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

}  // namespace

bool on_driven_vehicle(Object& o, int levels) {
    Object* a = ancestor(o, levels);
    return a && a == driven_vehicle();
}

void set_child_active(Object& o, const char* name, bool on) {
    if (Object* c = o.find(name)) {
        if (c->active_self() != on) c->set_active(on);
    }
}

}  // namespace hh
