#pragma once
// The sound of a stream: on an object that carries a particle emitter (a water cannon's
// spray, a mixer's pour) and an audio source, it plays the source while the emitter emits and
// stops it when the flow stops. Like the vehicles' own sounds it is heard only while the game
// runs and the sound switch is on.
#include "engine/core/behaviour.h"

namespace hh {

class flow_sound : public Behaviour {
public:
    void on_frame() override;

    HH_COMPONENT(flow_sound)
    static void describe(TypeBuilder<flow_sound>& t);
};

}  // namespace hh
