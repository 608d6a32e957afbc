#pragma once
// A vehicle's hook: while a hookable load touches it, jointaction pins the load to the hook
// with a free hinge at the touching point; the next jointaction lets it go. Held loads are
// counted in the level controller's jointcount, loads named "platform" excepted.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace hh {

class Collider;
class HingeJoint;

class hook_script : public Behaviour {
    HH_COMPONENT(hook_script)
public:
    HH_FIELD(bool, connection, false);  // a load hangs on this hook
    HH_FIELD(bool, colliding, false);   // a hookable load touches the hook

    // Toggles: releases a held load, or takes the touching one.
    void jointaction();
    void createhingejoint();
    void destroyhingejoint();

    // Whether a load of this object name can be taken.
    static bool hookable(std::string_view name);

    void on_physics_step() override;
    void on_collision_stay(const Collision& c) override;
    void on_collision_exit(const Collision& c) override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<hook_script>& t);

private:
    Vec3 contactPoint{};
    Object* targetobject = nullptr;
    Collider* collider = nullptr;
    HingeJoint* joint_ = nullptr;  // the hinge this hook made for the held load
    // Whether the held load was counted in jointcount when it was taken. The touching
    // collider changes with every contact, so the release must not ask it again.
    bool counted_ = false;
};

}  // namespace hh
