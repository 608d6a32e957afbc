#pragma once
// A traffic light ("Props/Lights/Signal"): its lit lamps, the children "red", "yellow" and
// "green", take turns every 18 seconds of scaled time: red for 8 s, yellow for 2 s, green for
// 8 s, and red again as the next cycle starts. A paused level holds the lamp that is lit.
#include "engine/core/behaviour.h"

namespace hh {

class signal : public Behaviour {
public:
    // One cycle, started at once and then every 18 seconds.
    void startsignal();
    Sequence signal_anim();

    void on_start() override;
    std::optional<ContentProblem> check_content() const override;

    HH_COMPONENT(signal)

private:
    void show(bool red, bool yellow, bool green);
};

}  // namespace hh
