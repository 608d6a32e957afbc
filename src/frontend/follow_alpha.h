#pragma once
// On the boot scene's splash: keeps a UI text or image at the alpha of a world sprite, so
// the splash's name fades with its logo.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace hh {

class follow_alpha : public Behaviour {
    HH_COMPONENT(follow_alpha)
public:
    HH_FIELD(Object*, source, nullptr);  // holds the sprite renderer whose alpha is followed

    void on_frame() override;
};

}  // namespace hh
