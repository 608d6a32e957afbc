#pragma once
// A concrete block that only the "Wrekking Ball" breaks: a collider named "body" hitting it
// while that vehicle is current. A hit above 3.5 world units per second along either axis
// cracks the block (the `broken` sprite), a second such hit smashes it, and one above 6.5
// smashes it at once; a `special` block is smashed by any such hit. Slower knocks above 2
// only sound. Every sound is the crash on `explosion`, muted by the sound switch.
#include "engine/core/behaviour.h"
#include "engine/core/types.h"
#include "engine/physics/collision.h"

namespace hh {

class AudioSource;

class concretesquare : public Behaviour {
    HH_COMPONENT(concretesquare)
public:
    static constexpr float impactvelocity = 3.5f;  // a damaging hit is faster than this
    static constexpr float maxvelocity = 6.5f;     // a smashing hit is faster than this
    static constexpr float knockvelocity = 2.0f;   // a hit at this or slower is silent

    HH_FIELD(SpriteRef, broken, {});
    HH_FIELD(bool, special, false);
    HH_FIELD(AudioSource*, explosion, nullptr);

    void on_collision_enter(const Collision& c) override;
    std::optional<ContentProblem> check_content() const override;
    void dump_state(Json& out) const override;

    // Damaging hits taken so far.
    int hits() const { return spritenumber; }

private:
    // The smash: the block vanishes with the crash and is removed when the sound has played.
    Sequence explosionsound();
    bool struck_by_wrecking_ball(const Collision& c) const;
    void crash();

    int spritenumber = 0;
};

}  // namespace hh
