#pragma once
// The mission clock's display on "Canvas"/"Control button"/"Switch"/"Timer": minutes,
// seconds and a running hundredths field in its child "time", green while more than half
// of the mission time is left, amber below half, red with a warning sound below a fifth.
#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;
class Text;
class game_script;

class Timer : public Behaviour {
public:
    // One display update (a repeating call of its own, every 0.1 s of scaled time).
    void displaytime();

    void on_create() override;
    void on_start() override;

    HH_COMPONENT(Timer)
    static void describe(TypeBuilder<Timer>& t);

private:
    Text* text = nullptr;
    game_script* gs = nullptr;
    int milliseconds = 100;
    int missiontime = 0;
    AudioSource* warning = nullptr;
};

}  // namespace hh
