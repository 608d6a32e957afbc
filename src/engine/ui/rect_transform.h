#pragma once
// Placement of a UI element in screen pixels (origin bottom-left), inside its parent's rect.
//
// The rect is the parent rect lerped by the anchors and grown by size_delta; its pivot sits
// at anchored_position from the anchors' reference point (the anchor box lerped by the
// pivot). The element's object transform holds the pivot's place in the parent's space, so
// the object's scale and rotation act about the pivot, and world positions of UI objects are
// screen pixels. A script may move a UI object through its transform: the move is taken into
// anchored_position at the next layout.
//
// Layout is kept, not redone: a count goes up whenever something layout reads may have
// changed (an element's fields through its setters, a place set through an element's
// transform, an element moved under another rect, an element or canvas made, removed,
// brought alive or put away, the screen size), and a layout that finds the count where it
// left it has nothing to do. Layout runs from each canvas down, each element handing its
// rect to its children.
#include <cstdint>

#include "engine/core/component.h"

namespace hh {

class Scene;

struct Rect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 size_delta() const { return size_delta_; }
    // Includes a move of the object's transform not yet laid out.
    Vec2 anchored_position() const;

    void set_anchors(Vec2 min, Vec2 max);
    void set_pivot(Vec2 p);
    void set_anchored_position(Vec2 p);
    void set_size_delta(Vec2 s);

    // Width and height in the element's own (unscaled) units.
    Vec2 rect_size() const;
    // The rect in the element's own space: the pivot at the origin.
    Rect rect() const;
    // The screen pixels the element covers (bounding box when turned).
    Rect screen_rect() const;
    bool contains(Vec2 screen_point) const;
    // A screen point in the element's own space (the space of rect()).
    Vec2 screen_to_local(Vec2 screen_point) const;

    // Writes the pivot's place into the object's transform, first taking in any move a
    // script made through the transform. Children keep their own places.
    void sync();
    // sync() for this element and every RectTransform below it.
    void sync_tree();

    ~RectTransform() override;
    void awake() override;
    int awake_order() const override { return 100; }
    void on_transform_set() override;
    void dump_state(Json& out) const override;

    HH_COMPONENT(RectTransform)
    static void describe(TypeBuilder<RectTransform>& t) {
        t.field("anchor_min", &RectTransform::anchor_min_)
            .field("anchor_max", &RectTransform::anchor_max_)
            .field("pivot", &RectTransform::pivot_)
            .field("anchored_position", &RectTransform::anchored_position_)
            .field("size_delta", &RectTransform::size_delta_);
    }

    // The rect children of an element lay out in: its size and its pivot, and the object
    // it is the rect of (the nearest canvas or element above; none: the screen).
    struct Frame {
        Vec2 size, pivot;
        const Object* owner = nullptr;
    };
    // sync_tree() with the parent's frame known, laying the tree out from the top down.
    void sync_tree_in(const Frame& parent);

private:
    // The pivot's place in a parent of that frame for the current fields.
    Vec2 laid_out_position(const Frame& parent) const;
    Vec2 rect_size_in(const Frame& parent) const;
    void sync_in(const Frame& parent);
    void adopt_script_move();
    // Nothing layout reads has changed since this element and those below were laid out.
    bool settled() const;
    Vec2 anchor_min_{0.5f, 0.5f}, anchor_max_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchored_position_{0, 0}, size_delta_{100, 100};
    Vec2 written_{0, 0};  // what the last sync wrote into the transform
    bool has_written_ = false;
    const Object* laid_out_in_ = nullptr;  // the owner of the frame of the last sync
    std::uint64_t settled_at_ = 0;  // the layout count when sync_tree last finished
};

// The count of changes layout depends on (see above); reading it first takes in a new
// screen size.
std::uint64_t layout_count();
// Something layout reads may have changed.
void layout_changed();

// The screen point at the centre of a UI element (its rect's centre); for an object without
// a RectTransform, where the main camera shows its position.
Vec2 screen_center(Object& ui_object);

// Lays out every canvas of the scene when something changed since its last layout (the
// event system does before hit tests, the renderer before drawing).
void layout_ui(Scene& scene);

}  // namespace hh
