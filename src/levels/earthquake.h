#pragma once
// The earthquake of a city level, on a trigger zone on the road. The police car driving in
// starts it once: the camera shakes (shake_screen on "Main Camera") and the controls stay
// released for six seconds while the quake rumbles, the screen goes black ("Canvas"/"black")
// with "Canvas"/"minutes" over it, fades back, and the mission box gives the new task.
// Its waits are in scaled time, so a pause stretches the whole sequence.
#include "engine/core/behaviour.h"
#include "engine/core/types.h"
#include "levels/event_message.h"
#include "levels/level_objects.h"

namespace hh {

class earthquake : public Behaviour {
    HH_COMPONENT(earthquake)
public:
    HH_FIELD(SpriteRef, fireman, {});  // the portrait beside the message

    void on_trigger_enter(Collider& other) override;
    void on_frame() override;

    Sequence WaitAndStop();
    Sequence displaymissionbox(float waitTime);

    std::optional<ContentProblem> check_content() const override;
    void dump_state(Json& out) const override;

    static const EventMessage message;

private:
    bool start = false;                // the quake has begun; never cleared
    bool missionboxdisplayed = false;  // the message has been shown
    int language = 0;                  // read when the message is shown
    LevelObjects level_{*this};
};

}  // namespace hh
