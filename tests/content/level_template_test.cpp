// The level template every level scene includes, seen through its preview scene: it holds
// every object the level scripts look up, its controls are bound the way players expect,
// its keys press the on-screen controls, and its layout keeps controls apart and menus
// over the whole screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_scripts.h"
#include "support/test_engine.h"

namespace {

// Runs the real engine on the shipped preview scene, one instance per test or per menu, so no
// state leaks between them. The error callback captures this, so a Preview has to stay where it
// was constructed and must not be copied or moved.
struct Preview {
    explicit Preview(int w = 1280, int h = 720) : engine(config(w, h)) {
        // Scripts are registered and the error callback is set before the load: the scene's
        // components refer to scripts such as game_script by name, and a content error raised
        // during loading has to land in errors.
        hh::register_game_scripts(engine.registry());
        engine.scenes().on_error = [this](const hh::ContentError& e) { errors.push_back(e.what()); };
        loaded = engine.scenes().load_now("Level_Preview");
        // One frame lets the scripts start and set their first active flags, which the contract
        // test then reads.
        frames(1);
    }
    // Static because the constructor's initialiser list calls it to build engine, before any
    // member exists.
    static hh::EngineConfig config(int w, int h) {
        hh::EngineConfig c = hh::test::shipped_assets_config("level_template");
        // The size is replaced so that the layout tests can run the same scene at several
        // resolutions.
        c.screen_width = w;
        c.screen_height = h;
        return c;
    }
    void frames(int n) {
        // The step is fixed at 1/60 s, so frames(60) is one second of game time however fast the
        // test runs.
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    // A missing path gives null, which the contract test relies on to report it. The other helpers
    // dereference the result directly, so they are for paths the template is known to hold.
    hh::Object* at(const std::string& path) { return engine.scene().find_path(path); }
    hh::game_script& gs() { return *at("Main Camera")->get<hh::game_script>(); }
    // Closes the opening mission text, as the player does, and lets the panel come back.
    void close_mission_box() {
        // Invokes the click bindings directly instead of sending a pointer event, so closing the
        // box does not depend on the screen size or on where the button lies.
        for (const auto& b : at("Canvas/Mission Box/mission box/close")->get<hh::Button>()->on_click) b.invoke();
        frames(2);
    }
    hh::Rect rect(const std::string& path) {
        // Layout is redone before reading, so the rectangle reflects changes made since the last
        // frame.
        hh::layout_ui(engine.scene());
        return at(path)->get<hh::RectTransform>()->screen_rect();
    }

    hh::Engine engine;
    // Messages of the content errors reported through on_error, in the order they came; empty
    // after a clean load.
    std::vector<std::string> errors;
    bool loaded = false;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: x ranges
// 0..10 and 10..20 fail on 10 < 10. Both axes must intersect for a hit.
bool overlaps(const hh::Rect& a, const hh::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// An exact fit passes and so does spilling over the edges: at 1280x720, a rectangle from (-10,
// -10) to (1290, 730) still covers the screen.
bool covers_screen(const hh::Rect& r, float w, float h) { return r.min.x <= 0 && r.min.y <= 0 && r.max.x >= w && r.max.y >= h; }

// ------------------------------------------------------------------ contract ---------------

TEST(LevelTemplate, PreviewLoadsWithEveryContractObjectInItsStartingState) {
    Preview p;
    ASSERT_TRUE(p.loaded) << p.engine.scenes().last_error();
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(p.errors.empty()) << p.errors.front();

    const std::string cb = "Canvas/Control button/";
    // {path, own active flag after the first frame}; the controller shows and hides the
    // vehicle's controls itself.
    enum { kOff, kOn, kAny };
    // The flags are the objects' own, not the effective ones. That is why Pause Menu/resume/child
    // is kOn while Pause Menu itself is kOff: the child appears as soon as its parent is switched
    // on. Entries marked kAny need only exist.
    const std::vector<std::pair<std::string, int>> contract = {
        {"Main Camera", kOn}, {"Canvas", kOn}, {"Canvas/Control button", kAny}, {cb + "head", kAny},
        {cb + "joystick", kAny}, {cb + "Left", kAny}, {cb + "Right", kAny}, {cb + "joint3Up", kAny},
        {cb + "joint3Down", kAny}, {cb + "jointhook", kAny}, {cb + "jointhook/hook", kAny},
        {cb + "jointhook/drop", kAny}, {cb + "jointhook/cone", kAny}, {cb + "joint1Up", kOff},
        {cb + "joint1Down", kOff}, {cb + "jointleftUp", kOff}, {cb + "jointleftDown", kOff},
        {cb + "jointrightUp", kOff}, {cb + "jointrightDown", kOff}, {cb + "joint2Up", kOff},
        {cb + "joint2Down", kOff}, {cb + "Switch", kAny}, {cb + "Switch/Timer/time", kOn},
        {cb + "backbutton", kAny}, {"Canvas/Mission Box", kOn},
        {"Canvas/Mission Box/mission box/mission text", kOn}, {"Canvas/Mission Box/mission box/character", kOn},
        {"Canvas/Mission Box/mission box/close", kOn}, {"Canvas/Pause Menu", kOff},
        {"Canvas/Pause Menu/mainmenu/child", kOn}, {"Canvas/Pause Menu/restart/child", kOn},
        {"Canvas/Pause Menu/resume/child", kOn}, {"Canvas/Pause Menu/music/cancel", kOff},
        {"Canvas/Pause Menu/sound/cancel", kOff}, {"Canvas/Pause Menu/background", kOn},
        {"Canvas/Pause Menu/black_background", kOn}, {"Canvas/Pause Menu/paused_title", kOn},
        {"Canvas/Gameover Menu", kOff}, {"Canvas/Gameover Menu/mainmenu/child", kOn},
        {"Canvas/Gameover Menu/restart/child", kOn}, {"Canvas/Gameover Menu/video", kOn},
        {"Canvas/Gameover Menu/background", kOn}, {"Canvas/Gameover Menu/black_background", kOn},
        {"Canvas/Gameover Menu/gameover_title", kOn}, {"Canvas/Mission Successful Menu", kOff},
        {"Canvas/Mission Successful Menu/mainmenu/child", kOn}, {"Canvas/Mission Successful Menu/restart/child", kOn},
        {"Canvas/Mission Successful Menu/next_level/child", kOn}, {"Canvas/Mission Successful Menu/like", kOn},
        {"Canvas/Mission Successful Menu/background", kOn},
        {"Canvas/Mission Successful Menu/black_background", kOn},
        {"Canvas/Mission Successful Menu/missionsuccessful_title", kOn}, {"Canvas/arrow", kOn},
        {"Canvas/EventSystem", kOn}, {"Boundary/left", kOn}, {"Boundary/right", kOn}, {"click", kOn},
    };
    for (const auto& [path, active] : contract) {
        hh::Object* o = p.at(path);
        // Fatal, because the flag check below dereferences the object.
        ASSERT_NE(o, nullptr) << path;
        if (active != kAny) {
            EXPECT_EQ(o->active_self(), active == kOn) << path;
        }
    }
    // Images the controller and the localisation scripts reach into.
    for (const char* path : {"Canvas/Control button/backbutton", "Canvas/Control button/Switch",
                             "Canvas/Pause Menu/paused_title", "Canvas/Gameover Menu/gameover_title",
                             "Canvas/Mission Successful Menu/missionsuccessful_title", "Canvas/arrow"})
        EXPECT_NE(p.at(path)->get<hh::Image>(), nullptr) << path;
    EXPECT_NE(p.at("Canvas/Mission Box/mission box/mission text")->get<hh::Text>(), nullptr);
    EXPECT_NE(p.at("Canvas/Control button/Switch/Timer/time")->get<hh::Text>(), nullptr);
}

TEST(LevelTemplate, OverlaysInstanceWithTheirNamedParts) {
    Preview p;
    // The overlays are not part of the loaded scene; they are built from their own templates at
    // run time and parented to the canvas, as this test does.
    hh::Object& back = hh::build_template(p.engine.scene(), "back", p.at("Canvas"));
    EXPECT_NE(back.get<hh::Button>(), nullptr);
    EXPECT_NE(back.get<hh::Image>(), nullptr);
    hh::Object& loading = hh::build_template(p.engine.scene(), "loading", p.at("Canvas"));
    // The path is relative to the overlay's root, and a missing part has to stop the test before
    // the next line uses it.
    ASSERT_NE(loading.find("obj/white/green"), nullptr);
    EXPECT_NE(loading.find("obj/white/green")->get("progressbar"), nullptr);
    // The overlay was built after the last layout, and its rectangle is read below without the
    // rect helper, so a frame has to run first.
    p.frames(1);
    // Full screen over everything, so nothing under it takes a touch.
    EXPECT_TRUE(covers_screen(loading.get<hh::RectTransform>()->screen_rect(), 1280, 720));
}

// ------------------------------------------------------------------ bindings ---------------

struct BindingCase {
    std::string control;  // path under Canvas
    std::string event;    // press, release, click
    std::vector<std::pair<std::string, hh::Json>> calls;  // game_script methods in order, argument
};

// Returns a copy of the chosen list. Any event name other than press or release selects the click
// bindings.
std::vector<hh::MethodBinding> bindings(hh::Button& b, const std::string& event) {
    return event == "press" ? b.on_press : event == "release" ? b.on_release : b.on_click;
}

TEST(LevelTemplate, ControlsCallTheControllerInOrder) {
    Preview p;
    // A null argument stands for a binding that passes nothing to its method.
    const hh::Json none;
    const std::vector<BindingCase> cases = {
        // Vehicles face left: +1 drives to the left.
        {"Control button/Left", "press", {{"movevehicle", 1.0}, {"vehiclesound", true}}},
        {"Control button/Left", "release", {{"movevehicle", 0.0}, {"vehiclesound", false}}},
        {"Control button/Right", "press", {{"movevehicle", -1.0}, {"vehiclesound", true}}},
        {"Control button/Right", "release", {{"movevehicle", 0.0}, {"vehiclesound", false}}},
        // +1 reels the cable in: "up" lifts the hook.
        {"Control button/joint3Up", "press", {{"joint3action", 1.0}}},
        {"Control button/joint3Up", "release", {{"joint3action", 0.0}}},
        {"Control button/joint3Down", "press", {{"joint3action", -1.0}}},
        {"Control button/joint3Down", "release", {{"joint3action", 0.0}}},
        {"Control button/jointhook", "click", {{"jointhookaction", none}}},
        {"Control button/Switch", "click", {{"switchvehicle", none}}},
        {"Pause Menu/resume", "click", {{"destroypausemenu", none}}},
        // Leaving a frozen menu restores the time scale first, or the leaving waits never end.
        {"Pause Menu/restart", "click", {{"destroypausemenu", none}, {"restartlevel", none}}},
        {"Pause Menu/mainmenu", "click", {{"destroypausemenu", none}, {"loadlevel", "Main_Menu"}}},
        {"Pause Menu/music", "click", {{"togglemusic", none}}},
        {"Pause Menu/sound", "click", {{"togglesound", none}}},
        {"Gameover Menu/restart", "click", {{"destroygameovermenu", none}, {"restartlevel", none}}},
        {"Gameover Menu/mainmenu", "click", {{"destroygameovermenu", none}, {"loadlevel", "Main_Menu"}}},
        {"Gameover Menu/video", "click", {{"playvideo", none}}},
        {"Mission Successful Menu/next_level", "click",
         {{"destroymissionsuccessfulmenu", none}, {"createloadingscene", none}, {"loadlevelnextbutton", none}}},
        {"Mission Successful Menu/restart", "click", {{"destroymissionsuccessfulmenu", none}, {"restartlevel", none}}},
        {"Mission Successful Menu/mainmenu", "click",
         {{"destroymissionsuccessfulmenu", none}, {"loadlevel", "Main_Menu"}}},
    };
    hh::Object* camera = p.at("Main Camera");
    for (const auto& c : cases) {
        hh::Object* o = p.at("Canvas/" + c.control);
        ASSERT_NE(o, nullptr) << c.control;
        hh::Button* b = o->get<hh::Button>();
        ASSERT_NE(b, nullptr) << c.control;
        std::vector<std::pair<std::string, hh::Json>> got;
        // Bindings to other objects or scripts are skipped, so a button may carry extra ones
        // without failing here. The calls that remain are compared as a list, so a missing,
        // additional or reordered controller call fails: restartlevel before destroypausemenu
        // would not match.
        for (const auto& m : bindings(*b, c.event))
            if (m.object == camera && m.script == "game_script") got.emplace_back(m.method, m.argument);
        EXPECT_EQ(got, c.calls) << c.control << " " << c.event;
    }
    // The close control of the mission box closes it through its typewriter.
    const auto& close = p.at("Canvas/Mission Box/mission box/close")->get<hh::Button>()->on_click;
    // Fatal, since the checks below index the first binding. This button targets the mission text
    // and not the camera, so it cannot be a row in the table above.
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].object, p.at("Canvas/Mission Box/mission box/mission text"));
    EXPECT_EQ(close[0].method, "removemissionbox");
}

// ------------------------------------------------------------------ keys -------------------

TEST(LevelTemplate, KeysDriveAndSwitchThroughTheOnScreenControls) {
    Preview p;
    p.close_mission_box();
    hh::Object* car = p.at("Car/body");
    // Measured after the mission box is closed, so the comparison covers just the time the key is
    // held.
    const float start_x = car->transform().position().x;

    hh::Input& in = p.engine.input();
    in.key_down("left");
    // The key is held for one second, and the car must cover more than half a unit toward smaller
    // x.
    p.frames(60);
    in.key_up("left");
    p.frames(2);
    EXPECT_LT(car->transform().position().x, start_x - 0.5f) << "the left arrow drives the car to the left";

    // The car hides the joint-3 buttons: their keys must not reach the crane's reel either.
    in.key_down("up");
    p.frames(3);
    // Checks the button's own state: a hidden control must not become pressed through its key.
    EXPECT_FALSE(p.at("Canvas/Control button/joint3Up")->get<hh::Button>()->pressed());
    in.key_up("up");

    // Confirms the car is still selected, so the change to 1 below can come only from the tab key.
    EXPECT_EQ(p.gs().vehicleindex, 0);
    // Switch answers to a click, so the key goes down and up again, with frames in between for the
    // engine to see both.
    in.key_down("tab");
    p.frames(2);
    in.key_up("tab");
    p.frames(2);
    EXPECT_EQ(p.gs().vehicleindex, 1) << "tab presses Switch";
}

// ------------------------------------------------------------------ layout -----------------

struct ScreenCase {
    int w, h;
};
// Found by the test framework through the type's namespace; failures then print 1280x720 instead
// of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class LevelTemplateLayout : public testing::TestWithParam<ScreenCase> {};

TEST_P(LevelTemplateLayout, ShownControlsStayOnScreenAndApart) {
    const auto [w, h] = GetParam();
    Preview p(w, h);
    p.close_mission_box();
    for (int vehicle : {0, 1}) {  // the car's controls, then the crane's (every panel control)
        if (vehicle == 1) {
            // The switch moves on from the current vehicle, so the car's pass has to come first.
            // It calls the controller directly because the tab key has its own test.
            p.gs().switchvehicle();
            p.frames(2);
        }
        std::vector<std::pair<std::string, hh::Rect>> shown;
        // Looks at direct children that are effectively active. The head is accepted by name, so
        // it is measured even without a button. The timer lies deeper, under Switch, and is
        // measured separately.
        for (const auto& child : p.at("Canvas/Control button")->children())
            if (child->active() && (child->get<hh::Button>() || child->name() == "head"))
                shown.emplace_back(child->name(), child->get<hh::RectTransform>()->screen_rect());
        // Guards against an empty or short list, with which the checks below would pass without
        // testing much.
        ASSERT_GE(shown.size(), vehicle == 0 ? 3u : 8u);
        const hh::Rect timer = p.rect("Canvas/Control button/Switch/Timer");
        for (size_t i = 0; i < shown.size(); ++i) {
            const hh::Rect& r = shown[i].second;
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= w && r.max.y <= h) << shown[i].first;
            // Starting at i + 1 compares each pair once and never a control with itself; eight
            // controls give 28 pairs.
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(overlaps(r, shown[j].second)) << shown[i].first << " / " << shown[j].first;
            // The timer is a child of Switch and may lie over it, but must not touch the other
            // controls.
            if (shown[i].first != "Switch") {
                EXPECT_FALSE(overlaps(r, timer)) << shown[i].first << " / Timer";
            }
        }
    }
}

TEST_P(LevelTemplateLayout, EachMenuDimsTheWholeScreenAndKeepsItsButtonsApart) {
    const auto [w, h] = GetParam();
    struct MenuCase {
        std::string menu;
        void (hh::game_script::*open)();
        std::vector<std::string> buttons;
    };
    const std::vector<MenuCase> menus = {
        {"Pause Menu", &hh::game_script::createpausemenu, {"resume", "restart", "mainmenu", "music", "sound"}},
        {"Gameover Menu", &hh::game_script::creategameovermenu, {"restart", "mainmenu", "video"}},
        {"Mission Successful Menu", &hh::game_script::createpmissionsuccessfulmenu,
         {"restart", "mainmenu", "next_level"}},
    };
    for (const auto& m : menus) {
        // A fresh scene for each menu, so one that was opened earlier cannot influence the next.
        Preview p(w, h);
        p.close_mission_box();
        (p.gs().*m.open)();
        p.frames(2);
        const std::string root = "Canvas/" + m.menu + "/";
        // Tests the effective state, which also requires the menu's parents to be active.
        ASSERT_TRUE(p.at("Canvas/" + m.menu)->active()) << m.menu;
        EXPECT_TRUE(covers_screen(p.rect(root + "black_background"), w, h)) << m.menu;
        const hh::Rect panel = p.rect(root + "background");
        for (size_t i = 0; i < m.buttons.size(); ++i) {
            const hh::Rect r = p.rect(root + m.buttons[i]);
            // Only the horizontal extent is held to the panel; a button may reach above or below
            // it.
            EXPECT_TRUE(r.min.x >= panel.min.x && r.max.x <= panel.max.x) << m.menu << "/" << m.buttons[i];
            for (size_t j = i + 1; j < m.buttons.size(); ++j)
                EXPECT_FALSE(overlaps(r, p.rect(root + m.buttons[j]))) << m.menu << ": " << m.buttons[i] << " / "
                                                                        << m.buttons[j];
        }
        // Menus are drawn after (over) the panel and the mission box.
        const auto& canvas_children = p.at("Canvas")->children();
        // Gives a child's position among its siblings, or the number of children if the name is
        // absent. A missing Control button or Mission Box therefore fails the comparisons below,
        // since no index exceeds that number. With the order Control button, Mission Box, Pause
        // Menu the indices are 0, 1 and 2, and the menu comes last.
        auto index = [&](const std::string& name) {
            for (size_t i = 0; i < canvas_children.size(); ++i)
                if (canvas_children[i]->name() == name) return i;
            return canvas_children.size();
        };
        EXPECT_GT(index(m.menu), index("Control button"));
        EXPECT_GT(index(m.menu), index("Mission Box"));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelTemplateLayout, testing::Values(ScreenCase{1280, 720}, ScreenCase{1920, 1080}),
                         [](const testing::TestParamInfo<ScreenCase>& i) {
                             // Names the instances by resolution instead of by index; digits and
                             // the letter x are valid in a test name.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
