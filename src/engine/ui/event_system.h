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

    // Some pointer is pressed; the button the oldest press holds, if any.
    bool pressing() const { return !presses_.empty(); }
    // Drags move a scroll view once they go this far from the press (and cancel a click).
    float drag_threshold = 10;

    // Components going away tell the event system to forget them.
    void forget(const void* thing);

private:
    // One held pointer (a finger, or the mouse): each goes to the element it went down on,
    // so a drive button can be held while another finger works the joystick.
    struct Press {
        int id = 0;
        PointerData data;
        std::vector<PointerHandler*> handlers;
        Button* button = nullptr;
        ScrollView* scroll = nullptr;
        bool scrolling = false, click_ok = false;
    };
    Press* find_press(int id);
    void down(Scene& scene, int id, Vec2 p);
    void drag(Press& press, Vec2 p);
    void up(Scene& scene, Press& press, Vec2 p);
    std::vector<Press> presses_;
    Press* releasing_ = nullptr;  // the press whose up is being delivered
    std::vector<Graphic*> candidates_;  // reused
};

}  // namespace hh
