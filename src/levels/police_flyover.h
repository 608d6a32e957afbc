#pragma once
// A flyover that gives way under the police car, on a trigger zone beside the flyover's
// "body": each time a part of the "Police Car" enters, the hinge that holds the body turns
// its motor at 10 degrees per second, and the deck swings down.
#include "engine/core/behaviour.h"

namespace hh {

class police_flyover : public Behaviour {
    HH_COMPONENT(police_flyover)
public:
    static constexpr float collapse_speed = 10;  // degrees per second

    void on_trigger_enter(Collider& other) override;

    std::optional<ContentProblem> check_content() const override;
};

}  // namespace hh
