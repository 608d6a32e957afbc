#pragma once
// A scroll view: dragging over it moves its content element; past the ends the content
// stretches elastically and springs back when released; a fling carries on and slows down.
// Its own rect is the viewport, and the content is drawn clipped to it.
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace hh {

class RectTransform;

class ScrollView : public Component {
    HH_COMPONENT(ScrollView)
public:
    HH_FIELD(RectTransform*, content, nullptr);
    HH_FIELD(bool, horizontal, false);
    HH_FIELD(bool, vertical, true);
    HH_FIELD(float, elasticity, 0.1f);           // seconds to spring back
    HH_FIELD(bool, inertia, true);
    HH_FIELD(float, deceleration_rate, 0.135f);  // velocity kept per second
    HH_FIELD(bool, clip, true);

    // 0..1 per axis: 0 shows the content's left / bottom end, 1 its right / top end.
    Vec2 normalized_position() const;
    void set_normalized_position(Vec2 p);
    Vec2 velocity() const { return velocity_; }

    // Called by the event system, in screen pixels.
    void begin_drag(Vec2 p);
    void drag(Vec2 p);
    void end_drag();

    void awake() override;
    void engine_frame() override;
    void on_remove() override;
    void dump_state(Json& out) const override;
    int awake_order() const override { return 100; }

private:
    // The content's bounds and the viewport's, in the viewport's own space.
    bool bounds(Rect& view, Rect& content_rect) const;
    // How far the content lies outside the viewport (0 when within).
    Vec2 offset_outside() const;
    void move_content(Vec2 delta_view);
    // A viewport that took a new size keeps the content point that was at its centre.
    void follow_view_size();
    void mark_view();
    Vec2 seen_view_{0, 0};  // the viewport's size at the last frame
    Vec2 view_mark_{0.5f, 0.5f};  // where the view's centre was, as a share of the content
    Vec2 velocity_{0, 0};
    Vec2 drag_offset_{0, 0};    // where the drag began, in the viewport's space
    Vec2 content_start_{0, 0};  // the content's pivot then, in the viewport's space
    Vec2 last_position_{0, 0};
    bool dragging_ = false;
};

}  // namespace hh
