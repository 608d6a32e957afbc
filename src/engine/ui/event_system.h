#pragma once
// Turns the frame's pointer events into UI events: hit tests against the live images and
// texts that catch hits (topmost first: later siblings and deeper children are on top),
// presses and clicks of buttons, pointer handlers, scroll view drags.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/pointer.h"

namespace hh {

class Scene;
class Input;
class Object;
class Graphic;
class Button;
class ScrollView;
class Component;

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Once per frame, before the scripts' frame hooks.
    void process(Scene& scene, const Input& input);

    // The topmost graphic that takes a hit at a screen point, or nullptr.
    Graphic* hit(Scene& scene, Vec2 screen_point);
    // The object that handles a press on that graphic: the graphic's or its nearest
    // ancestor's that has a button or pointer handler.
    static Object* handler_object(Graphic& g);

    bool pressing() const { return pressing_; }
    Button* pressed_button() const { return button_; }
    // Drags move a scroll view once they go this far from the press (and cancel a click).
    float drag_threshold = 10;

    // Components going away tell the event system to forget them.
    void forget(const void* thing);

private:
    void down(Scene& scene, Vec2 p);
    void drag(Vec2 p);
    void up(Scene& scene, Vec2 p);
    bool pressing_ = false;
    PointerData data_;
    std::vector<PointerHandler*> handlers_;
    Button* button_ = nullptr;
    ScrollView* scroll_ = nullptr;
    bool scrolling_ = false, click_ok_ = false;
    std::vector<Graphic*> candidates_;  // reused
};

}  // namespace hh
