#pragma once
// On a placement marker's child trigger: reports whether the object `collisionobject` is on
// it into entry `objectnumber` of game_script.objectstate. The marker, a translucent sprite
// where an object belongs (see transparency_script), turns green while its object rests on
// the trigger.
#include <string>

#include "engine/core/behaviour.h"

namespace hh {

class collision_script : public Behaviour {
    HH_COMPONENT(collision_script)
public:
    HH_FIELD(std::string, collisionobject, {});  // name of the object that belongs on this marker
    HH_FIELD(int, objectnumber, 0);
    bool collisionstate = false;

    void on_trigger_enter(Collider& other) override;
    void on_trigger_stay(Collider& other) override;
    void on_trigger_exit(Collider& other) override;
    void on_frame() override;
    void dump_state(Json& out) const override;
};

}  // namespace hh
