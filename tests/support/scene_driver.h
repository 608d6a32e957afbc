#pragma once
// Plays a loaded scene the way a player does: finds its objects by scene path, taps them at
// their centres and presses the back key, a few frames at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/ui/rect_transform.h"
#include "support/test_engine.h"

namespace hh::test {

struct SceneDriver {
    explicit SceneDriver(EngineConfig c) : t(std::move(c)) {}
    static constexpr float kFrame = 1.0f / 60.0f;

    Scene& scene() { return t.engine.scene(); }
    // A missing object fails the test and gives a stand-in, so one typo reports once.
    Object& at(const std::string& path) {
        Object* o = scene().find_path(path);
        if (!o) ADD_FAILURE() << "no " << path;
        return o ? *o : scene().create("missing");
    }
    bool shown(const std::string& path) { return at(path).active(); }
    int pref(const char* key) { return t.engine.prefs().get_int(key); }
    void seconds(float s) { t.frames(static_cast<int>(s / kFrame + 0.5f)); }
    // A finger down and up on the element's centre, then frames to see the result.
    void tap(const std::string& path) {
        ASSERT_TRUE(shown(path)) << path << " is not on screen";
        const Vec2 p = screen_center(at(path));
        t.engine.input().push_pointer({PointerEvent::Kind::down, p});
        t.frames(1);
        t.engine.input().push_pointer({PointerEvent::Kind::up, p});
        t.frames(2);
    }
    void back() {
        t.engine.input().press_back();
        t.frames(2);
    }

    TestEngine t;
};

}  // namespace hh::test
