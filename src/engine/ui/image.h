#pragma once
// A UI image: a sprite stretched over the element's rect (or a plain colour without one).
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace hh {

class Image : public Graphic {
    HH_COMPONENT(Image)
public:
    HH_FIELD(SpriteRef, sprite, {});
    HH_FIELD(bool, preserve_aspect, false);  // fit the sprite's own aspect inside the rect, placed by the pivot

    // The part of the element's rect (its own space) that the sprite covers.
    Rect drawn_rect() const;
    void draw(Painter& painter) const override;

    static void describe(TypeBuilder<Image>& t) {
        
        describe_graphic(t);
    }
};

}  // namespace hh
