// Pointer events through the event system: button press, release and click, what lies on
// top, hit-test filters, pointer handlers, scroll views.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/key_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "render_support.h"

namespace hh {
namespace {

// Shared by all tests in the file: the probe's `note` appends to it and `Events::log` reads it.
// The fixture empties it before each test, and a test that runs several cases has to clear it in
// between.
std::vector<std::string> g_log;

// The target of the buttons' bindings.
class ui_probe : public Behaviour {
public:
    HH_INLINE_COMPONENT(ui_probe)
    static void describe(TypeBuilder<ui_probe>& t) { t.method("note", &ui_probe::note); }
    void note(std::string what) { g_log.push_back(what); }
};

// Lets every hit through.
class pass_through : public Behaviour, public HitTestFilter {
public:
    HH_INLINE_COMPONENT(pass_through)
    static void describe(TypeBuilder<pass_through>&) {}
    bool hit_test(Vec2) const override { return false; }
};

// Records what a pointer handler receives. Each callback adds one entry to `events` and one letter
// to `kinds` (d for down, m for drag, u for up), so the same index in both means the same event.
class knob : public Behaviour, public PointerHandler {
public:
    HH_INLINE_COMPONENT(knob)
    static void describe(TypeBuilder<knob>&) {}
    void on_pointer_down(const PointerData& p) override { events.push_back(p); kinds += "d"; }
    void on_drag(const PointerData& p) override { events.push_back(p); kinds += "m"; }
    void on_pointer_up(const PointerData& p) override { events.push_back(p); kinds += "u"; }
    std::vector<PointerData> events;
    std::string kinds;
};

// The probe sits on the canvas object because the buttons' bindings name that object as their
// target. The canvas does not scale, so positions and sizes in these tests are screen pixels.
struct Events : ::testing::Test {
    Events() {
        g_log.clear();
        canvas = &d.scene().create("Canvas");
        canvas->add<Canvas>();
        probe = &canvas->add<ui_probe>();
    }
    // An image element with its bottom-left corner at `at`.
    Object& element(const std::string& name, Vec2 at, Vec2 size, Object* parent = nullptr) {
        Object& o = d.scene().create(name, parent ? parent : canvas);
        o.add<RectTransform>([&](RectTransform& r) {
            r.set_anchors({0, 0}, {0, 0});
            r.set_pivot({0, 0});
            r.set_anchored_position(at);
            r.set_size_delta(size);
        });
        // The image is what makes the element catch hits; with it disabled, or with
        // `raycast_target` off, pointers pass to whatever lies beneath.
        o.add<Image>();
        return o;
    }
    Button& button(const std::string& name, Vec2 at, Vec2 size = {100, 50}, Object* parent = nullptr) {
        Object& o = element(name, at, size, parent);
        return o.add<Button>([&](Button& b) {
            for (const char* what : {"press", "release", "click"}) {
                // The binding finds its target by component and method name, so both strings must
                // match what `ui_probe` registers. Its argument becomes the log entry: button "B"
                // writes "B:press", "B:release" and "B:click".
                MethodBinding m{canvas, "ui_probe", "note", Json(name + ":" + what)};
                (std::string(what) == "press" ? b.on_press : std::string(what) == "release" ? b.on_release : b.on_click)
                    .push_back(m);
            }
        });
    }
    using K = PointerEvent::Kind;
    // Queues one event and runs a frame so that it has been handled before the test goes on.
    // Events that should arrive in the same frame must be pushed to the input directly instead.
    void pointer(K k, Vec2 p, int finger = 0) {
        d.engine().input().push_pointer({k, p, finger});
        d.frames(1);
    }
    std::string log() const {
        std::string s;
        for (const auto& e : g_log) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    test::DrawEngine d;
    Object* canvas = nullptr;
    ui_probe* probe = nullptr;
};

// `expected` is the full log after the events. An empty `events` list stands for a down and an up
// pushed within a single frame.
struct PressCase {
    const char* what;
    std::vector<std::pair<PointerEvent::Kind, Vec2>> events;
    const char* expected;
};

// Presses are kept per finger: each finger's drags and up go to the control it went down on,
// whatever the other fingers do in the meantime.
TEST_F(Events, FingersHoldTheirOwnPressesAtOnce) {
    button("drive", {0, 0});
    Object& pad = element("pad", {300, 0}, {100, 100});
    knob& k = pad.add<knob>();
    pointer(K::down, {10, 10}, 0);     // a thumb holds the drive button...
    pointer(K::down, {350, 50}, 1);    // ...while another works the joystick
    pointer(K::drag, {380, 60}, 1);
    pointer(K::drag, {500, 300}, 0);   // the thumb slides off the button: still its press
    pointer(K::up, {380, 60}, 1);
    EXPECT_EQ(k.kinds, "dmu");
    EXPECT_EQ(log(), "drive:press") << "the joystick finger leaves the button alone";
    // Finger 1 is already up, but finger 0 still holds the button, so `pressing` must cover every
    // finger and not just the latest event.
    EXPECT_TRUE(d.engine().events().pressing());
    pointer(K::up, {500, 300}, 0);
    EXPECT_EQ(log(), "drive:press drive:release") << "released off the button: no click";
    EXPECT_FALSE(d.engine().events().pressing());

    pointer(K::down, {10, 10}, 3);
    // Finger 3 holds the button here. If an up were matched by position alone, finger 4 would
    // release it; the log must stay the same until finger 3 itself goes up.
    pointer(K::up, {10, 10}, 4);  // an up of a finger that never went down changes nothing
    EXPECT_EQ(log(), "drive:press drive:release drive:press");
    pointer(K::up, {10, 10}, 3);
    EXPECT_EQ(log(), "drive:press drive:release drive:press drive:release drive:click");
}

// Keys act through the same press, drag and release path as fingers, so buttons and knobs need no
// keyboard code of their own. The held key and the stick count as separate pointers.
TEST_F(Events, KeysPressTheirControlsAndPushTheKnob) {
    Button& drive = button("drive", {0, 0});
    Object& pad = element("pad", {300, 0}, {100, 100});
    knob& k = pad.add<knob>();
    Object& keys = d.scene().create("keys");
    keys.add<KeyControls>([&](KeyControls& c) {
        c.keys = {"right"};
        c.targets = {&drive.object()};
        // Each stick direction takes a list of keys, and any one of them pushes that way.
        c.stick_up = {"w", "stick_up"};
        c.stick_right = {"d"};
        c.stick_knob = &pad;
        c.stick_reach = 40;
    });
    Input& in = d.engine().input();
    in.key_down("right");
    d.frames(2);
    EXPECT_EQ(log(), "drive:press");
    in.key_down("w");
    in.key_down("d");
    d.frames(3);
    EXPECT_EQ(log(), "drive:press") << "the stick's pointer leaves the held button alone";
    ASSERT_GE(k.events.size(), 2u);
    EXPECT_EQ(k.kinds.substr(0, 2), "dm");
    // The push is measured from where the stick's pointer went down. Its length stays at the reach
    // of 40 on a diagonal too, which gives 40 / √2, about 28.3, on each axis instead of 40 on
    // both.
    const Vec2 pushed = k.events.back().position - k.events.front().position;
    EXPECT_NEAR(pushed.x, 40 / std::sqrt(2.0f), 0.01f) << "up and right together push diagonally";
    EXPECT_NEAR(pushed.y, 40 / std::sqrt(2.0f), 0.01f);
    in.key_up("w");
    in.key_up("d");
    in.key_up("right");
    d.frames(2);
    EXPECT_EQ(k.kinds.back(), 'u');
    // With the keys up, the pointer returns to its starting point before it lifts, so the knob
    // does not end on a sideways push.
    EXPECT_EQ(k.events.back().position, k.events.front().position) << "let go where it went down";
    EXPECT_EQ(log(), "drive:press drive:release drive:click");

    in.key_down("stick_up");  // a direction's second key
    d.frames(2);
    // Compares the last event with the one just before it, so this relies on the new press having
    // made one down and one drag so far.
    const Vec2 second = k.events.back().position - k.events[k.events.size() - 2].position;
    EXPECT_NEAR(second.y, 40, 0.01f) << "any of a direction's keys pushes the knob";
    in.key_up("stick_up");
    d.frames(2);

    // The key is still bound to the button; only the object is inactive, and that alone must keep
    // the log unchanged.
    drive.object().set_active(false);
    in.key_down("right");
    d.frames(2);
    EXPECT_EQ(log(), "drive:press drive:release drive:click") << "a hidden control is not pressed";
}

TEST_F(Events, PressReleaseAndClick) {
    button("B", {100, 100});  // covers (100..200, 100..150)
    using K = PointerEvent::Kind;
    // The point of the up decides the click: leaving the button and coming back still clicks,
    // while an up outside only releases. A press that began elsewhere never reaches the button,
    // even if it ends there.
    const PressCase cases[] = {
        {"down and up over it", {{K::down, {150, 120}}, {K::up, {150, 120}}}, "B:press B:release B:click"},
        {"up elsewhere: released, no click", {{K::down, {150, 120}}, {K::up, {400, 300}}}, "B:press B:release"},
        {"down elsewhere, up over it", {{K::down, {400, 300}}, {K::up, {150, 120}}}, ""},
        {"dragged out and back", {{K::down, {150, 120}}, {K::drag, {400, 300}}, {K::drag, {160, 130}}, {K::up, {160, 130}}},
         "B:press B:release B:click"},
        {"all in one frame", {}, "B:press B:release B:click"},
    };
    for (const auto& c : cases) {
        g_log.clear();
        // Both events wait in the queue for the same frame. They must be handled one after the
        // other, since keeping only the last state of the pointer would lose the tap.
        if (c.events.empty()) {
            d.engine().input().push_pointer({K::down, {110, 110}});
            d.engine().input().push_pointer({K::up, {110, 110}});
            d.frames(1);
        }
        for (const auto& [k, p] : c.events) pointer(k, p);
        EXPECT_EQ(log(), c.expected) << c.what;
    }
}

TEST_F(Events, NotInteractableButtonsAndPressedTint) {
    Button& b = button("B", {100, 100});
    Image& img = *b.object().get<Image>();
    pointer(K::down, {150, 120});
    EXPECT_TRUE(b.pressed());
    // `drawn_color` is the colour after the button's tint, while `color` keeps the authored value.
    // The button only changes the tint, so the last check still finds white.
    EXPECT_EQ(img.drawn_color(), b.pressed_color);
    pointer(K::up, {150, 120});
    EXPECT_EQ(img.drawn_color(), b.normal_color);
    g_log.clear();
    b.interactable = false;
    pointer(K::down, {150, 120});
    pointer(K::up, {150, 120});
    EXPECT_EQ(log(), "");
    EXPECT_EQ(img.drawn_color(), b.disabled_color);
    EXPECT_EQ(img.color, Color::white()) << "the tint leaves the authored colour alone";
}

TEST_F(Events, TheTopmostElementTakesTheHit) {
    button("Back", {100, 100});
    button("Front", {150, 100});  // a later sibling, overlapping (150..200)
    // Parent covers (300..500, 100..200) and Child (320..370, 120..170). The tap at (330, 130)
    // lies in both and goes to Child alone, without also pressing Parent; (450, 180) lies only in
    // Parent.
    Button& parent = button("Parent", {300, 100}, {200, 100});
    button("Child", {20, 20}, {50, 50}, &parent.object());
    pointer(K::down, {175, 120});
    pointer(K::up, {175, 120});
    pointer(K::down, {330, 130});
    pointer(K::up, {330, 130});
    pointer(K::down, {450, 180});
    pointer(K::up, {450, 180});
    EXPECT_EQ(log(),
              "Front:press Front:release Front:click Child:press Child:release Child:click "
              "Parent:press Parent:release Parent:click");
}

TEST_F(Events, OverlaysSwallowHitsUnlessTheyLetThemThrough) {
    button("B", {100, 100});
    Object& cover = element("Cover", {0, 0}, {640, 360});  // over everything, no handler
    // Clears the log, taps the spot where B lies under the cover and returns what B heard: an
    // empty string means the cover swallowed the tap.
    const auto tap = [&] {
        g_log.clear();
        pointer(K::down, {150, 120});
        pointer(K::up, {150, 120});
        return log();
    };
    EXPECT_EQ(tap(), "") << "the cover is hit and handles nothing";
    auto& filter = cover.add<pass_through>();
    EXPECT_EQ(tap(), "B:press B:release B:click") << "the filter refuses the hit";
    // Each step from here changes one switch and puts it back where needed, so every result has a
    // single cause. The steps depend on each other's state and cannot be reordered freely.
    filter.set_enabled(false);
    EXPECT_EQ(tap(), "") << "a disabled filter is not asked";
    cover.get<Image>()->raycast_target = false;
    EXPECT_EQ(tap(), "B:press B:release B:click");
    cover.get<Image>()->raycast_target = true;
    cover.get<Image>()->set_enabled(false);
    EXPECT_EQ(tap(), "B:press B:release B:click") << "a disabled image catches nothing";
    cover.get<Image>()->set_enabled(true);
    cover.set_active(false);
    EXPECT_EQ(tap(), "B:press B:release B:click");
}

TEST_F(Events, APressedHandlerGetsTheDragsAndTheUpWhereverThePointerGoes) {
    Object& head = element("Head", {100, 100}, {50, 50});
    auto& k = head.add<knob>();
    pointer(K::down, {120, 120});
    pointer(K::drag, {300, 250});
    pointer(K::drag, {310, 240});
    pointer(K::up, {500, 20});
    EXPECT_EQ(k.kinds, "dmmu");
    ASSERT_EQ(k.events.size(), 4u);
    // Each delta is measured from the event before: (300, 250) - (120, 120) = (180, 130), then
    // (310, 240) - (300, 250) = (10, -10). `press_position` stays at the down point to the end.
    EXPECT_EQ(k.events[1].delta, Vec2(180, 130));
    EXPECT_EQ(k.events[2].delta, Vec2(10, -10));
    EXPECT_EQ(k.events[3].position, Vec2(500, 20));
    EXPECT_EQ(k.events[3].press_position, Vec2(120, 120));

    // A press on a child image without handlers goes to the handler above it.
    element("Glyph", {10, 10}, {10, 10}, &head);
    pointer(K::down, {115, 115});
    pointer(K::up, {115, 115});
    EXPECT_EQ(k.kinds, "dmmudu");
    // Drags with nothing pressed go nowhere.
    pointer(K::drag, {120, 120});
    EXPECT_EQ(k.kinds, "dmmudu");
}

// The event system must let go of the handler when its object is destroyed during a press; the
// later drag and up would otherwise reach an object that is gone.
TEST_F(Events, AHandlerDestroyedMidPressIsForgotten) {
    Object& head = element("Head", {100, 100}, {50, 50});
    head.add<knob>();
    pointer(K::down, {120, 120});
    d.scene().destroy(head);
    d.frames(1);
    pointer(K::drag, {130, 130});
    pointer(K::up, {130, 130});
    EXPECT_FALSE(d.engine().events().pressing());
}

// --- scroll views -----------------------------------------------------------------------------

struct Scrolling : Events {
    // The content hangs from the top of the view, so it spans y from 280 down to -320 and Region
    // lands on (270..370, 130..230). The view is 200 high and the content 600, which leaves 400 px
    // to scroll.
    Scrolling() {
        // A 200 x 200 viewport at (220, 80) showing the top of a 200 x 600 column.
        view = &element("Map", {220, 80}, {200, 200});
        Object& c = d.scene().create("Content", view);
        content = &c.add<RectTransform>([](RectTransform& r) {
            r.set_anchors({0.5f, 1}, {0.5f, 1});
            r.set_pivot({0.5f, 1});
            r.set_size_delta({200, 600});
        });
        sv = &view->add<ScrollView>([&](ScrollView& s) { s.content = content; });
        region = &button("Region", {50, 450}, {100, 100}, &c);  // near the column's top
    }
    Object* view = nullptr;
    RectTransform* content = nullptr;
    ScrollView* sv = nullptr;
    Button* region = nullptr;
};

TEST_F(Scrolling, DraggingMovesTheContentAndCancelsTheClick) {
    EXPECT_FLOAT_EQ(sv->normalized_position().y, 1) << "the top is in view";
    pointer(K::down, {320, 130});
    // This first move only turns the press into a drag, and the content is measured from here. The
    // next 50 px scroll 50 of the 400, from 1 to 0.875.
    pointer(K::drag, {320, 180});
    pointer(K::drag, {320, 230});
    EXPECT_NEAR(sv->normalized_position().y, 1 - 50.0f / 400, 1e-4f) << "dragged 50 px from where the drag began";
    pointer(K::up, {320, 230});
    // Region has moved up with the content and still lies under the pointer at the up, so it is
    // the drag, not the position, that rules out the click.
    EXPECT_EQ(log(), "Region:press Region:release") << "a drag is no click";
    EXPECT_GT(sv->velocity().y, 0) << "flung upwards: the content carries on";

    sv->set_normalized_position({0, 0});
    EXPECT_FLOAT_EQ(content->screen_rect().min.y, 80) << "bottom of the column at the bottom of the view";
    sv->set_normalized_position({0, 1});
    EXPECT_FLOAT_EQ(content->screen_rect().max.y, 280);

    // A tap without a drag still clicks through the scroll view.
    g_log.clear();
    pointer(K::down, {320, 200});
    pointer(K::up, {320, 200});
    EXPECT_EQ(log(), "Region:press Region:release Region:click");
}

TEST_F(Scrolling, PullingPastTheEndStretchesAndSpringsBack) {
    pointer(K::down, {320, 200});
    pointer(K::drag, {320, 180});  // past the threshold: the drag starts here
    pointer(K::drag, {320, 80});   // 100 px down, past the top
    // How far the content's top edge has come below the view's top edge at 280. The bounds only
    // ask that it gives way noticeably and by less than the 100 px of the drag.
    const float pulled = 280 - content->screen_rect().max.y;
    EXPECT_GT(pulled, 5);
    EXPECT_LT(pulled, 100) << "the pull gives less than the pointer moved";
    pointer(K::up, {320, 80});
    // Gives the spring time to settle; right after the up the content is still on its way back.
    d.frames(90);
    EXPECT_NEAR(content->screen_rect().max.y, 280, 0.5f) << "back at the top";
}

TEST_F(Scrolling, ContentOutsideTheViewIsNeitherHitNorDrawn) {
    // The column's lower part lies below the view, over (220..420, 0..80): not hit there.
    Button& low = button("Low", {0, 0}, {200, 600}, &content->object());
    g_log.clear();
    pointer(K::down, {320, 40});
    pointer(K::up, {320, 40});
    EXPECT_EQ(log(), "");
    pointer(K::down, {320, 100});
    pointer(K::up, {320, 100});
    EXPECT_EQ(log(), "Low:press Low:release Low:click");

    Image& fill = *low.object().get<Image>();
    fill.color = Color{1, 0, 0, 1};
    d.render();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(320, 100), 255, 0, 0));
    // The same two points as the taps: what cannot be hit must not be drawn either.
    EXPECT_FALSE(test::near_colour(d.renderer().pixel(320, 40), 255, 0, 0)) << "clipped to the view";
}

}  // namespace
}  // namespace hh
