#pragma once
// A checkpoint: a trigger area that the vehicle `target` must reach. Passing it shows the
// next checkpoint with its mission text, and the last one completes the mission. It may
// wait for an objective before it lets the vehicle pass.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/types.h"

namespace hh {

class checkpoint_script : public Behaviour {
    HH_COMPONENT(checkpoint_script)
public:
    HH_FIELD(Object*, target, nullptr);  // root object of the vehicle; its child parts carry the colliders
    HH_FIELD(bool, visible, false);
    HH_FIELD(int, checkpointnumber, 0);  // index in game_script.checkpoints of the checkpoint that follows
    HH_FIELD(std::string, missionstring, {});
    HH_FIELD(std::string, englishtext, {});
    HH_FIELD(std::string, portugesetext, {});
    HH_FIELD(std::string, spanishtext, {});
    HH_FIELD(std::string, germantext, {});
    HH_FIELD(std::string, indonesiantext, {});
    HH_FIELD(std::string, russiantext, {});
    HH_FIELD(std::string, koreantext, {});
    HH_FIELD(std::string, japanesetext, {});
    HH_FIELD(bool, lastfunction, false);
    HH_FIELD(bool, mayor, false);
    HH_FIELD(bool, firefighter, false);
    HH_FIELD(bool, construction, false);
    HH_FIELD(SpriteRef, mayor_sprite, {});
    HH_FIELD(SpriteRef, firefighter_sprite, {});
    HH_FIELD(SpriteRef, construction_sprite, {});
    HH_FIELD(SpriteRef, character, {});  // portrait beside this checkpoint's mission text
    HH_FIELD(bool, checkfirestopped, false);
    HH_FIELD(bool, checkobjectsfilled, false);
    HH_FIELD(bool, checkobjectsarranged, false);
    HH_FIELD(bool, checkshiphooked, false);
    HH_FIELD(bool, checkfillvehicle, false);
    HH_FIELD(bool, movefillvehicle, false);
    HH_FIELD(bool, movevehicle, false);

    // Whether the vehicle may pass now.
    bool checkcondition() const;

    void on_create() override;
    void on_trigger_enter(Collider& other) override;
    void dump_state(Json& out) const override;

private:
    int language_ = 0;
    bool passed_ = false;
};

}  // namespace hh
