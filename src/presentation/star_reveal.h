#pragma once
// The stars of a result landing one after another: its own object has the star slots "1",
// "2" and "3", each with a child "fill" (the gold star over the empty one). reveal(n) hides
// every fill, then shows fill k at k * `interval` real seconds, popping from nothing past its
// size and back, and plays the object's own sound as each lands. It runs on real time,
// since the menu it sits in freezes the level.
#include "engine/core/behaviour.h"

namespace hh {

class star_reveal : public Behaviour {
    HH_COMPONENT(star_reveal)
public:
    HH_FIELD(float, interval, 0.35f);  // real seconds between stars (and before the first)
    HH_FIELD(float, popseconds, 0.25f);  // real seconds of a star's pop

    static constexpr int slots = 3;

    // Starts the stars again with `stars` of the slots to fill (clamped to 0..3).
    void reveal(int stars);
    int stars() const { return stars_; }
    int landed() const { return landed_; }

    void on_frame() override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<star_reveal>& t);

private:
    int stars_ = 0;
    int landed_ = 0;
    float elapsed_ = 0;
};

}  // namespace hh
