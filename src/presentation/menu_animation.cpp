/*
 * Plays a window's pop-in as three phases kept in flags: grow, dip, grow back. Each frame makes
 * one pass, which compares the local x scale with the current phase's bound and either adds a step
 * or hands over to the next phase.
 */
#include "presentation/menu_animation.h"

#include "engine/core/object.h"
#include "presentation/scale_steps.h"

namespace hh {

void menu_animation::startanimation() {
    Transform& t = transform();
    if (firstgrow) {
        if (t.local_scale().x < actualscale) add_scale(t, firstfactor, true);
        else { firstgrow = false; firstskrink = true; }
    } else if (firstskrink) {
        if (t.local_scale().x > minscale) add_scale(t, -secondfactor, true);
        else { firstskrink = false; secondgrow = true; }
    }
    // Stands outside the chain above, so the pass that ends the dip also takes the first step back
    // up. The flag stays set afterwards; reaching `actualscale` is what ends the growth.
    if (secondgrow && t.local_scale().x < actualscale) add_scale(t, firstfactor, true);
}

void menu_animation::resetstate() {
    // Only the phase is rewound, not the scale: a window still at `actualscale` goes straight on
    // to the dip.
    firstgrow = true;
    firstskrink = false;
    secondgrow = false;
}

void menu_animation::on_frame() { startanimation(); }

HH_DEFINE_COMPONENT(menu_animation)
void menu_animation::describe(TypeBuilder<menu_animation>& t) {
    t.method("startanimation", &menu_animation::startanimation)
        .method("resetstate", &menu_animation::resetstate);
}

}  // namespace hh
