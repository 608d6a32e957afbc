#pragma once
// Sends tumbleweeds across the scenery: a copy of `tumbleweedPrefab` at the spawner's place
// in the first frame, then another after a random wait of up to 5 seconds of scaled time
// each time. Tumbleweeds go once they blow past x = 30 (TumbleweedMotion); should they pile
// up short of it, no more than `max_tumbleweeds` are out at once.
#include "engine/core/behaviour.h"
#include "engine/core/types.h"

namespace hh {

class TumbleweedSpawner : public Behaviour {
    HH_COMPONENT(TumbleweedSpawner)
public:
    HH_FIELD(TemplateRef, tumbleweedPrefab, {});
    HH_FIELD(float, timer, 0);  // seconds to the next tumbleweed

    static constexpr float max_wait = 5;       // seconds between two tumbleweeds, at most
    static constexpr int max_tumbleweeds = 12;  // out in the scene at once

    void on_frame() override;
    std::optional<ContentProblem> check_content() const override;

    // The tumbleweeds of the scene still out (top-level objects carrying TumbleweedMotion).
    int tumbleweeds_out() const;
};

}  // namespace hh
