#pragma once
// A generator of invisible wave bodies that stir the floating objects around it. From the
// first frame on it drops a body `offeset` to its right every 2 seconds and one `offeset` to
// its left every second (the first a second later), at its own height. Each is an instance of
// the template `Brick`, turned 90 degrees from the template's rotation, at half scale, with
// its sprite renderer off, on the physics layer "ship", named "brick", weighing
// 0.5 x 0.5 x 5 = 1.25, and gone 1.4 seconds later: about two exist at a time.
//
// The template must have a sprite renderer and a rigid body on its root, and the layer table
// a layer "ship"; a scene that lacks any of them does not load.
#include "engine/core/behaviour.h"

namespace hh {

class wavecreator : public Behaviour {
    HH_COMPONENT(wavecreator)
public:
    HH_FIELD(TemplateRef, Brick, {});
    HH_FIELD(float, offeset, 0);  // world units along x from the creator to each spawn point

    // One wave body to the right (every 2 s) and one to the left (every 1 s).
    void createbrickleft();
    void createbrickright();

    void on_start() override;
    std::optional<ContentProblem> check_content() const override;
    static void describe(TypeBuilder<wavecreator>& t);

private:
    void spawn(float dx);
};

}  // namespace hh
