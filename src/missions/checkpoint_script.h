#pragma once
// A checkpoint: a trigger area that the vehicle `target` must reach. Passing it shows the
// next checkpoint with its mission text, and the last one completes the mission. It may
// wait for an objective before it lets the vehicle pass.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/types.h"

namespace hh {

class checkpoint_script : public Behaviour {
public:
    Object* target = nullptr;  // root object of the vehicle; its child parts carry the colliders
    bool visible = false;
    int checkpointnumber = 0;  // index in game_script.checkpoints of the checkpoint that follows
    std::string missionstring;
    std::string englishtext, portugesetext, spanishtext, germantext, indonesiantext,
        russiantext, koreantext, japanesetext;
    bool lastfunction = false;
    bool mayor = false, firefighter = false, construction = false;
    SpriteRef mayor_sprite, firefighter_sprite, construction_sprite;
    SpriteRef character;  // portrait beside this checkpoint's mission text
    bool checkfirestopped = false, checkobjectsfilled = false, checkobjectsarranged = false,
         checkshiphooked = false;
    bool checkfillvehicle = false, movefillvehicle = false;
    bool movevehicle = false;

    // Whether the vehicle may pass now.
    bool checkcondition() const;

    void on_create() override;
    void on_trigger_enter(Collider& other) override;
    void dump_state(Json& out) const override;

    HH_COMPONENT(checkpoint_script)
    static void describe(TypeBuilder<checkpoint_script>& t);

private:
    int language_ = 0;
    bool passed_ = false;
};

}  // namespace hh
