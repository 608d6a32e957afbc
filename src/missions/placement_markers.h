#pragma once
// Placement markers: a translucent sprite where an object belongs, white (or red when
// special), turning green while its object rests on the child trigger.
#include <string>

#include "engine/core/behaviour.h"

namespace hh {

// On the marker sprite.
class transparency_script : public Behaviour {
    HH_COMPONENT(transparency_script)
public:
    HH_FIELD(float, transparency, 1);  // alpha, 0..1
    HH_FIELD(bool, special, false);    // tinted red instead of white

    void on_start() override;
};

// On a marker sprite that is always red.
class special_transparency_script : public Behaviour {
    HH_COMPONENT(special_transparency_script)
public:
    HH_FIELD(float, transparency, 1);

    void on_start() override;
};

// On the marker's child trigger: reports whether the object `collisionobject` is on it into
// entry `objectnumber` of game_script.objectstate.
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

// Colours the sprite of a marker object (its sprite renderer, or a UI image).
void set_marker_color(Object& marker, Color c);
// The colour a marker shows now; white when it has nothing to colour.
Color marker_color(const Object& marker);

}  // namespace hh
