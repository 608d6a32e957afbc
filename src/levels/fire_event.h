#pragma once
// The base of the fire events on "Main Camera" beside the level controller: once the fill
// objective is met (and, where the row says so, nothing hangs on a hook), the vehicles
// stop, the fires under "Level_Objects" break out with the event's blast, the mission clock
// starts and the mission box gives the event's message; when the last fire is out, the
// row's follow-up happens once: the mission succeeds, or a last stage opens. Each event is
// one row of data; all of it runs in the physics step, so not while the game is paused.
#include "engine/core/behaviour.h"
#include "engine/core/types.h"
#include "levels/event_message.h"
#include "levels/level_objects.h"

namespace hh {

class game_script;

class fire_event : public Behaviour {
    HH_FIELDS(fire_event)
public:
    HH_FIELD(SpriteRef, fireman, {});  // the portrait beside the messages

    void on_physics_step() override;

    std::optional<ContentProblem> check_content() const override;
    void dump_state(Json& out) const override;

protected:
    enum class Blast {
        none,
        wagon_anywhere,         // "explosion" under the active object named "Wagon"
        wagon_of_level_objects  // "Level_Objects"/"Wagon"/"explosion"
    };
    struct Row {
        bool waits_for_free_hooks;  // the event waits until no load is held
        Blast blast;
        const EventMessage& message;
        bool localised;                  // false: the English text in every language
        const EventMessage* last_stage;  // the message of the stage after the fires; none: the mission succeeds
        const char* follow_up_flag;      // the name the follow-up's flag goes by in the dump
    };
    explicit fire_event(const Row& row) : row_(row) {}

    // Just before the event, for what it takes away.
    virtual void before_event() {}

private:
    void set_off(game_script& gs);
    void follow_up(game_script& gs);
    Object* blast_object();

    const Row row_;
    LevelObjects level_{*this};
    bool missionboxdisplayed = false;  // the event has happened
    bool followed_up = false;          // the follow-up has happened
    int language = 0;                  // read when a message is shown
};

}  // namespace hh
