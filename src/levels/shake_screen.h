#pragma once
// The camera shake of the earthquake, on "Main Camera": every frame while `shake` is set,
// the camera's x is the police car's plus a random offset of up to `shakeAmount` either
// way. A level gives `shake` false to start with: set, it shakes from the first frame, and
// the earthquake holds the controls released for as long as it does.
#include "engine/core/behaviour.h"

namespace hh {

class shake_screen : public Behaviour {
    HH_COMPONENT(shake_screen)
public:
    HH_FIELD(bool, shake, true);
    HH_FIELD(Object*, policecar, nullptr);  // the camera stays centred on it while it shakes

    void on_frame() override;

    std::optional<ContentProblem> check_content() const override;

    static constexpr float shakeAmount = 0.1f;  // world units
};

}  // namespace hh
