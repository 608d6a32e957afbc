#pragma once
// What plane_motion, ship_motion and ship_motion2 share: a UI image under a canvas that
// crosses the screen by one step of its anchored position every rendered frame (not scaled
// by time, so it goes on in a paused level), along one of two courses chosen by `dir`, and
// jumps back to where it started once its own reset test holds. The images are scenery: they
// never take a touch (their image's `raycast_target` is cleared before the first frame), so
// one crossing a control leaves the control to the finger.
#include "engine/core/behaviour.h"

namespace hh {

class RectTransform;

class screen_crossing : public Behaviour {
    HH_FIELDS(screen_crossing)
public:
    HH_FIELD(float, speed, 1);  // UI units per frame along each axis
    HH_FIELD(float, dir, 0);    // 0 or 1 picks the course; any other value holds the image still
    HH_FIELD(RectTransform*, rectTransform, nullptr);  // its own placement, taken before the first frame
    HH_FIELD(Vec2, initpos, {});                       // the anchored position before the first frame

    void on_start() override;
    void on_frame() override;

    static void describe(TypeBuilder<screen_crossing>& t);

protected:
    // The unit step of each course (multiplied by `speed`).
    struct Courses {
        Vec2 dir0, dir1;
    };
    virtual Courses courses() const = 0;
    // True when the image at anchored height `y` goes back to `initpos`.
    virtual bool resets(float y) const = 0;
};

}  // namespace hh
