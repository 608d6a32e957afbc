// Window events become the engine's input, and a recording replays as the same commands.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "engine/ui/input_script.h"
#include "app/window_input.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "support/test_engine.h"

namespace {

// Feeds hand-made SDL events to WindowInput and looks at both of its outputs: the engine's Input,
// and the recording it writes as script text. Key state can be asked as soon as handle returns,
// while the tests call begin_frame before they look at pointer events and the back key. Parsing
// the recording again, or comparing its text, shows that a replay would carry the same commands.
// SDL counts y from the top and the engine from the bottom, so expected heights are the screen
// height minus the event's y.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    // Motion and button data share the same memory in SDL_Event, so only the part that belongs to
    // the type may be filled in.
    if (type == SDL_MOUSEMOTION) {
        ev.motion.x = x;
        ev.motion.y = y;
    } else {
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x;
        ev.button.y = y;
    }
    return ev;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.keysym.sym = k;
    return ev;
}

TEST(WindowInput, MouseIsTouchFromTheBottomLeftEscapeIsBackAndARecordingReplays) {
    hh::test::TestEngine t;  // screen 640x360
    std::ostringstream rec;
    hh::app::WindowInput in(&rec);
    // The run time set here is the stamp of the commands recorded until it is set again.
    in.set_run_time(0.5);
    EXPECT_TRUE(in.handle(mouse(SDL_MOUSEMOTION, 5, 5), t.engine)) << "moves without a press are not touches";
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 60), t.engine);
    in.handle(mouse(SDL_MOUSEMOTION, 120, 70), t.engine);
    in.set_run_time(0.75);
    in.handle(mouse(SDL_MOUSEBUTTONUP, 130, 80), t.engine);
    in.handle(key(SDL_KEYDOWN, SDLK_LEFT), t.engine);
    in.handle(key(SDL_KEYUP, SDLK_LEFT), t.engine);
    in.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), t.engine);
    in.handle(key(SDL_KEYUP, SDLK_ESCAPE), t.engine);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False asks the caller to stop; ordinary events return true.
    EXPECT_FALSE(in.handle(quit, t.engine));

    hh::Input& input = t.engine.input();
    input.begin_frame();
    // Down, drag and up are the three; the move before the press left nothing behind.
    ASSERT_EQ(input.pointer_events().size(), 3u);
    EXPECT_EQ(input.pointer_events()[0].position, hh::Vec2(100, 300)) << "y counts from the bottom";
    EXPECT_EQ(input.pointer_events()[2].kind, hh::PointerEvent::Kind::up);
    EXPECT_TRUE(input.back_pressed());
    // The key went down and up within one frame, and the release is still seen.
    EXPECT_TRUE(input.key_released("left"));

    const auto script = hh::parse_input_script(rec.str());
    std::vector<std::string> verbs;
    for (const auto& c : script.commands) verbs.push_back(c.verb);
    // Escape leaves a single key command for its press and release together, while the arrow key
    // leaves one for each.
    EXPECT_EQ(verbs, (std::vector<std::string>{"down", "drag", "up", "keydown", "keyup", "key"}));
    EXPECT_DOUBLE_EQ(script.commands[0].at, 0.5);
    EXPECT_DOUBLE_EQ(script.commands[2].at, 0.75);
    // The drag was at 70 from the top of 360, so 360 - 70 = 290.
    EXPECT_FLOAT_EQ(script.commands[1].y, 290);
    EXPECT_EQ(script.commands[3].text, "left");
}

TEST(WindowInput, AControllerStickAndButtonsHoldKeysThatRecord) {
    hh::test::TestEngine t;
    std::ostringstream rec;
    hh::app::WindowInput in(&rec);
    auto axis = [&](Uint8 which, Sint16 value) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERAXISMOTION;
        ev.caxis.axis = which;
        ev.caxis.value = value;
        in.handle(ev, t.engine);
    };
    hh::Input& input = t.engine.input();
    axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 31000);  // still pushed: no second key press
    // SDL's stick axes are negative towards the top, so this pushes the stick up.
    axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    EXPECT_TRUE(input.key("stick_right"));
    EXPECT_TRUE(input.key("stick_up"));
    axis(SDL_CONTROLLER_AXIS_LEFTX, 1000);  // back near the middle
    EXPECT_FALSE(input.key("stick_right"));
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    in.handle(b, t.engine);
    EXPECT_TRUE(input.key("pad_a"));
    // Start counts twice: it is held as pad_start and also gives the back key, so the recording
    // has two lines for it.
    b.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    in.handle(b, t.engine);
    t.engine.input().begin_frame();
    EXPECT_TRUE(input.back_pressed()) << "Start is the back key";
    // No run time was set, so every stamp is 0. The push from 30000 to 31000 adds no line, and
    // stick_up has no keyup because that axis never came back.
    EXPECT_EQ(rec.str(),
              "at 0.0000 keydown stick_right\nat 0.0000 keydown stick_up\nat 0.0000 keyup stick_right\n"
              "at 0.0000 keydown pad_a\nat 0.0000 keydown pad_start\nat 0.0000 key back\n");
}

TEST(WindowInput, FingersAreNumberedAndTheirMouseCopiesIgnored) {
    hh::test::TestEngine t;  // screen 640x360
    std::ostringstream rec;
    hh::app::WindowInput in(&rec);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 * 640 = 320 across and 0.25 * 360
    // = 90 down, which is 360 - 90 = 270 from the bottom.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    in.handle(f, t.engine);
    SDL_Event copy = mouse(SDL_MOUSEBUTTONDOWN, 320, 90);
    // SDL marks the mouse events it makes out of touches with this id. Without the check for it,
    // one finger would count as two pointers.
    copy.button.which = SDL_TOUCH_MOUSEID;
    in.handle(copy, t.engine);
    // The first finger has not been lifted, so this one is a second touch. Ids are handed out in
    // order of arrival: 77 became 1 and 12 becomes 2.
    f.tfinger.fingerId = 12;
    in.handle(f, t.engine);
    t.engine.input().begin_frame();
    const auto& events = t.engine.input().pointer_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].position, hh::Vec2(320, 270));
    EXPECT_EQ(events[0].id, 1);
    EXPECT_EQ(events[1].id, 2) << "a second finger gets its own number";
    const auto script = hh::parse_input_script(rec.str());
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[1].finger, 2);
}

}  // namespace
