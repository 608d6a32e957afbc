#include "props/mine_script.h"

#include "engine/core/object.h"
#include "engine/physics/rigid_body.h"
#include "props/hazard.h"

namespace hh {

HH_DEFINE_COMPONENT(mine_script)

void mine_script::on_collision_enter(const Collision& c) {
    // What touched it is the other side's body object; a collider fixed in the world has none.
    const Object* other = c.other_body ? &c.other_body->object() : c.other_object;
    if (!target || other != target) return;
    set_off(object());
}

std::optional<Component::ContentProblem> mine_script::check_content() const { return lacks_blast(object(), type_name()); }

}  // namespace hh
