#pragma once
// The blast on a hazard's child "explosion", inactive until the hazard goes off: `explosion`
// ends the mission when it is over, `Level_13_Explosion` does not. The object carries a
// sprite renderer and an animation (a flash growing into smoke) and names the blast sound.
//
// Made live, it takes its mute from the sound switch (unless the game is paused: then the
// mute stays as it was); before its first frame it plays the sound and its animation, hides
// the flash after a 3.5th of the animation's clip and, when the sound's clip has had its
// length, finishes. Every wait is in scaled time: a paused game holds the blast, and a muted
// sound still lasts its clip.
#include "engine/core/behaviour.h"

namespace hh {

class Animation;
class AudioSource;

class blast : public Behaviour {
    HH_FIELDS(blast)
public:
    static constexpr float flash_share = 3.5f;  // the flash lasts the clip's length over this

    HH_FIELD(AudioSource*, explosion_sound, nullptr);

    void on_create() override;
    void on_start() override;
    std::optional<ContentProblem> check_content() const override;

protected:
    // At the end of the blast.
    virtual void finish() = 0;

private:
    Sequence flash();
    Sequence destroygameobj();

    Animation* anim = nullptr;
};

}  // namespace hh
