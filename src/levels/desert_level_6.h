#pragma once
// The crate explosion of a desert level: once the fill objective is met and nothing hangs
// on a hook, the explosive crate goes, the wagon's blast sets fires against the clock, and
// dousing the last one opens the last stage: the checkpoint under "Level_Objects" where the
// ambulance saves the truck driver.
#include "levels/fire_event.h"

namespace hh {

class Desert_level_6 : public fire_event {
    HH_COMPONENT(Desert_level_6)
public:
    HH_FIELD(Object*, crate, nullptr);  // the explosive crate, removed when it blows up

    Desert_level_6();

    std::optional<ContentProblem> check_content() const override;

    static const EventMessage message;            // the crate has exploded
    static const EventMessage ambulance_message;  // the last stage

    static void describe(TypeBuilder<Desert_level_6>& t);

protected:
    void before_event() override;
};

}  // namespace hh
