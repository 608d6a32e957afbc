/*
 * Translates SDL events into engine input and, when a recording stream is set, writes the same
 * input as script lines. Each event goes through handle, which converts pointer positions to
 * screen pixels with the origin at the bottom left and turns keys, buttons and stick motion into
 * named keys. The run time must be set before a frame's events are handled, because recorded lines
 * are stamped with it. Held mouse, finger and key state carries over from one event to the next.
 */
#include "app/window_input.h"

#include <SDL.h>

#include <cctype>

#include "engine/ui/input_script.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/key_names.h"
#include "engine/render/renderer.h"

namespace hh::app {

int WindowInput::finger_number(std::int64_t sdl_finger) {
    // The size is read before the insertion, so the first finger gets 1, the next new one 2. An id
    // already in the map keeps its number, and entries are never removed, so numbers are not
    // reused for other ids.
    auto [it, added] = fingers_.emplace(sdl_finger, 1 + static_cast<int>(fingers_.size()));
    return it->second;
}

void WindowInput::note(const std::string& verb, float x, float y, const std::string& text, int finger) {
    if (!record_) return;
    InputCommand c;
    // Events handled between two calls of set_run_time share one time, so a replay plays them in
    // the same frame.
    c.at = run_time_;
    c.verb = verb;
    c.x = x;
    c.y = y;
    c.text = text;
    c.finger = finger;
    *record_ << format_command(c) << '\n';
}

void WindowInput::set_key(Engine& e, const std::string& name, bool down) {
    Input& in = e.input();
    // Compares with the engine's own key state, so only a change reaches the engine and the
    // recording.
    if (down == in.key(name)) return;  // a stick held past half way sends many motions
    if (down) {
        in.key_down(name);
        note("keydown", 0, 0, name);
    } else {
        in.key_up(name);
        note("keyup", 0, 0, name);
    }
}

bool WindowInput::is_fullscreen_toggle(const SDL_Event& ev) {
    const SDL_Keycode k = ev.key.keysym.sym;
    // Enter counts only with Alt held; otherwise it stays an ordinary game key.
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT));
}

void WindowInput::toggle_fullscreen(Engine& e) {
    // A window manager that refuses leaves the window as it was; the game goes on.
    if (!e.renderer().set_fullscreen(!e.renderer().fullscreen())) return;
    // Pointer positions are scaled and flipped with the device's screen size, so it must follow
    // the renderer's new size.
    e.device().set_screen_size(e.renderer().width(), e.renderer().height());
}

bool WindowInput::handle(const SDL_Event& ev, Engine& e) {
    Input& in = e.input();
    // The guard lives until handle returns, so it covers whatever input this event produces.
    const Input::DeviceFeed device(in);  // the player's own input, held back while a run is shown
    const float h = static_cast<float>(e.device().screen_height());
    // Mouse positions come in window points; a high-DPI screen has more pixels than points.
    const float ppp = e.renderer().pixels_per_point();
    // Scales points to pixels, then flips y. With a screen 720 pixels high and 2 pixels per point,
    // a click at (100, 50) becomes (200, 620).
    auto at = [h, ppp](int x, int y) { return Vec2{static_cast<float>(x) * ppp, h - static_cast<float>(y) * ppp}; };
    auto is_back = [](SDL_Keycode k) { return k == SDLK_ESCAPE || k == SDLK_AC_BACK; };
    auto touch = [&](PointerEvent::Kind kind, const char* verb) {
        const int finger = finger_number(static_cast<std::int64_t>(ev.tfinger.fingerId));
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // pixel size and need no points conversion. On a 1280x720 screen, (0.25, 0.25) becomes
        // (320, 540).
        const Vec2 p{ev.tfinger.x * static_cast<float>(e.device().screen_width()), h - ev.tfinger.y * h};
        in.push_pointer({kind, p, finger});
        note(verb, p.x, p.y, "", finger);
    };
    // Touch screens send fingers, and SDL also makes mouse events of them: take the fingers.
    const bool mouse_from_touch = (ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP) ? ev.button.which == SDL_TOUCH_MOUSEID
                                  : ev.type == SDL_MOUSEMOTION ? ev.motion.which == SDL_TOUCH_MOUSEID
                                                               : false;
    // True means only that the run goes on; the matching finger event does the work.
    if (mouse_from_touch) return true;
    switch (ev.type) {
        case SDL_QUIT: return false;
        case SDL_FINGERDOWN: touch(PointerEvent::Kind::down, "down"); break;
        case SDL_FINGERMOTION: touch(PointerEvent::Kind::drag, "drag"); break;
        case SDL_FINGERUP: touch(PointerEvent::Kind::up, "up"); break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            mouse_down_ = true;
            in.push_pointer({PointerEvent::Kind::down, at(ev.button.x, ev.button.y)});
            note("down", at(ev.button.x, ev.button.y).x, at(ev.button.x, ev.button.y).y, "");
            break;
        case SDL_MOUSEMOTION:
            // Moving the mouse with no button held is no touch, so it is neither sent nor
            // recorded.
            if (!mouse_down_) break;
            in.push_pointer({PointerEvent::Kind::drag, at(ev.motion.x, ev.motion.y)});
            note("drag", at(ev.motion.x, ev.motion.y).x, at(ev.motion.x, ev.motion.y).y, "");
            break;
        case SDL_MOUSEBUTTONUP:
            // An up is sent only after a down seen here, so each release ends a touch that was
            // begun.
            if (ev.button.button != SDL_BUTTON_LEFT || !mouse_down_) break;
            mouse_down_ = false;
            in.push_pointer({PointerEvent::Kind::up, at(ev.button.x, ev.button.y)});
            note("up", at(ev.button.x, ev.button.y).x, at(ev.button.x, ev.button.y).y, "");
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Kept open for the run; SDL closes controllers at shutdown.
            SDL_GameControllerOpen(ev.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL returns null for a button it has no name for; such a button sets no key.
            if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button)))
                set_key(e, std::string("pad_") + name, ev.type == SDL_CONTROLLERBUTTONDOWN);
            // The controller's Back and Start buttons act as the device's back key.
            if (ev.type == SDL_CONTROLLERBUTTONDOWN && (ev.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
                                                        ev.cbutton.button == SDL_CONTROLLER_BUTTON_START)) {
                // This comes on top of the pad key set above, and on the press alone, as a back
                // press has no release.
                in.press_back();
                note("key", 0, 0, "back");
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            constexpr int kHalfWay = 16384;
            const int v = ev.caxis.value;
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // Both directions are updated on each motion, the left one first. At -20000 left
                // is held and right is not; a jump to 20000 releases left, then presses right.
                // Exactly 16384 either way holds neither.
                set_key(e, "stick_left", v < -kHalfWay);
                set_key(e, "stick_right", v > kHalfWay);
            } else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {  // SDL's y grows downwards
                set_key(e, "stick_up", v < -kHalfWay);
                set_key(e, "stick_down", v > kHalfWay);
            }
            break;
        }
        case SDL_KEYDOWN:
            // The system repeats a held key; only the first press counts, so one hold records one
            // keydown and fullscreen does not flip back and forth.
            if (ev.key.repeat) break;
            if (is_fullscreen_toggle(ev)) {
                toggle_fullscreen(e);
                break;
            }
            if (is_back(ev.key.keysym.sym)) {
                in.press_back();
                note("key", 0, 0, "back");
            } else {
                in.key_down(key_name(ev.key.keysym.sym));
                note("keydown", 0, 0, key_name(ev.key.keysym.sym));
            }
            break;
        case SDL_KEYUP:
            // Back was sent as a single press when the key went down, so its release has nothing
            // to send.
            if (is_back(ev.key.keysym.sym) || is_fullscreen_toggle(ev)) break;
            in.key_up(key_name(ev.key.keysym.sym));
            note("keyup", 0, 0, key_name(ev.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The event gives points; the screen is the window's pixels.
                    e.renderer().resize(ev.window.data1, ev.window.data2);
                    e.device().set_screen_size(e.renderer().width(), e.renderer().height());
                    // A recorded run replays at the sizes it was played at.
                    note("resize", static_cast<float>(e.renderer().width()), static_cast<float>(e.renderer().height()), "");
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                // Minimizing can also take the focus away, so the engine may be told of the same
                // pause twice.
                case SDL_WINDOWEVENT_MINIMIZED: e.notify_application_pause(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: e.notify_application_pause(false); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: e.notify_application_pause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: e.notify_application_pause(false); break;
        default: break;
    }
    return true;
}

}  // namespace hh::app
