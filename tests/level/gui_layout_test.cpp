// The level's screen layout by GUI_script on "Canvas": what it sets up on creation and
// where it puts the panel's controls and the three menus every frame, on a screen that
// divides evenly by 20 and on one that does not (odd width and height).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/game_scripts.h"
#include "level/gui_script.h"
#include "level/button_zoom.h"
#include "level/move_button.h"
#include "level/ui_ignore_click.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// Children that the Layout fixture creates under "Control button". The names are half of the
// lookup paths used below ("Control button/Left"), so a name changed here has to change in the
// expected places too.
const char* const kPanel[] = {"Left",          "Right",         "jointhook",     "joint1Up",
                              "joint1Down",    "jointleftUp",   "jointleftDown", "jointrightUp",
                              "jointrightDown", "joint2Up",     "joint2Down",    "joint3Up",
                              "joint3Down",    "Switch",        "joystick"};
const char* const kPause[] = {"background", "paused_title", "resume", "restart", "mainmenu", "sound"};
// The bomb is left out on purpose: GUI_script adds it itself, and the tests look for it as a ninth
// child next to these eight.
const char* const kGameover[] = {"background", "black_background", "gameover_title", "video",
                                 "restart",    "mainmenu",         "reason",         "showme"};
const char* const kSuccess[] = {"background", "black_background", "missionsuccessful_title", "restart",
                                "mainmenu",   "next_level",       "like"};

// A Canvas with every element the layout places, each a small image, then GUI_script.
struct Layout {
    // The order matters. The canvas and its groups come first, then the optional barrel and the
    // two rotations, and GUI_script last, so that the script meets a finished tree when it is
    // created. The single frame at the end lets it place everything, so a test can read positions
    // as soon as the constructor returns.
    explicit Layout(int width, int height, bool with_barrel = false) : t(config(width, height)) {
        Scene& s = t.scene();
        canvas = &s.create("Canvas");
        canvas->add<Canvas>();
        // Taking the children as `const auto&` binds each array with its own length, which lets
        // the inner loop run over 15, 6, 8 or 7 names without passing a count. The group itself is
        // made by element() as well, so the menus carry a RectTransform and an Image like their
        // children.
        auto group = [&](const char* name, const auto& children) {
            Object& g = element(name, canvas);
            for (const char* c : children) element(c, &g);
            return &g;
        };
        group("Control button", kPanel);
        group("Pause Menu", kPause);
        Object* gameover = group("Gameover Menu", kGameover);
        group("Mission Successful Menu", kSuccess);
        if (with_barrel) element("r_barrel", gameover);
        // Starting angles that creation has to take away: CreationAnchorsAddsTheBombAndSetsSprites
        // expects both elements at rotation 0 afterwards, which would prove nothing if they had
        // started there.
        at("Control button/Right")->transform().set_rotation(90);
        at("Control button/joint3Down")->transform().set_rotation(-90);
        canvas->add<GUI_script>();
        t.frames(1);
    }
    // Static because it runs in the initializer of `t`, before the rest of Layout is set up, and
    // because the Ui fixture borrows it without building a Layout.
    static EngineConfig config(int width, int height) {
        EngineConfig c = test::shipped_assets_config("layout");
        c.screen_width = width;
        c.screen_height = height;
        return c;
    }
    // Each element starts at 30 by 30, so a size the script changes stands out from one it leaves
    // alone. ScalesSizesAndDepth relies on both: 53 by 53 for the two resized buttons, 30 by 30
    // for "Left".
    Object& element(const char* name, Object* parent) {
        Object& o = t.scene().create(name, parent);
        o.add<RectTransform>([](RectTransform& r) { r.set_size_delta({30, 30}); });
        o.add<Image>();
        return o;
    }
    // Gives null for a path that does not exist, which the barrel test uses as its result.
    // position() and scale() dereference it unchecked, so call them only for paths known to be
    // there.
    Object* at(const std::string& path) const { return canvas->find(path); }
    Vec3 position(const std::string& path) const { return at(path)->transform().position(); }
    Vec3 scale(const std::string& path) const { return at(path)->transform().local_scale(); }

    // Owns the engine and its scene; `canvas` only points into that scene and must not be used
    // after `t` is gone.
    test::TestEngine t;
    Object* canvas = nullptr;
};

// One expected position in screen pixels, with y counted upwards: the Switch near the top edge of
// a 1080 high screen has y 1053.
struct Place {
    const char* path;
    float x, y;
};

// The ASSERT leaves only this helper, not the calling test: a missing element ends the list there
// and protects the two position() calls below it. The tolerance of 2e-3 absorbs float rounding in
// products such as 17.7f * 96 but is far too small to hide a dropped fraction of a pixel in the
// odd-size test.
void expect_places(const Layout& l, const std::vector<Place>& places) {
    for (const Place& p : places) {
        ASSERT_NE(l.at(p.path), nullptr) << p.path;
        EXPECT_NEAR(l.position(p.path).x, p.x, 2e-3) << p.path;
        EXPECT_NEAR(l.position(p.path).y, p.y, 2e-3) << p.path;
    }
}

TEST(GuiLayout, PlacesEveryElementOnAFullHdScreen) {
    // The panel is laid out in twentieths of the screen: u = 1920 / 20 = 96 and v = 1080 / 20 =
    // 54. "Left" is at 1u, 2v = 96, 108 and "joint1Up" at 18u, 7v = 1728, 378. The buttons around
    // joint 1 are offset sideways in v, not u: "jointleftUp" is 1728 - 2 * 54 = 1620 and
    // "joint2Up" 1728 + 3 * 54 = 1890.
    Layout l(1920, 1080);  // u 96, v 54
    l.at("Gameover Menu/video")->set_active(true);
    expect_places(l, {
        {"Control button/Left", 96, 108},
        {"Control button/Right", 336, 108},
        {"Control button/jointhook", 17.7f * 96, 540},
        {"Control button/joint1Up", 1728, 378},
        {"Control button/joint1Down", 1728, 54},
        {"Control button/jointleftUp", 1620, 324},
        {"Control button/jointleftDown", 1620, 108},
        {"Control button/jointrightUp", 1836, 324},
        {"Control button/jointrightDown", 1836, 108},
        {"Control button/joint2Up", 1890, 216},
        {"Control button/joint2Down", 1566, 216},
        {"Control button/joint3Up", 1.4f * 96, 540},
        {"Control button/joint3Down", 1.4f * 96, 351},
        {"Control button/Switch", 27, 1053},
        {"Control button/joystick", 17.7f * 96, 216},
        {"Pause Menu/background", 960, 540},
        {"Pause Menu/paused_title", 960, 694},
        {"Pause Menu/resume", 1320, 360},
        {"Pause Menu/restart", 960, 360},
        {"Pause Menu/mainmenu", 600, 360},
        {"Pause Menu/sound", 1440, 540},
        {"Gameover Menu/background", 960, 540},
        {"Gameover Menu/gameover_title", 960, 648},
        // the offered video sits left of centre, its label reading to the right; the reason
        // under the title
        {"Gameover Menu/video", 960 - 0.17f * 1920, 405},
        {"Gameover Menu/reason", 960, 0.485f * 1080},
        {"Gameover Menu/showme", 960, 216},  // down between the buttons
        {"Gameover Menu/bomb", 1440, 810},
        {"Gameover Menu/restart", 1176, 216},
        {"Gameover Menu/mainmenu", 744, 216},
        {"Mission Successful Menu/background", 960, 540},
        {"Mission Successful Menu/missionsuccessful_title", 960, 638},
        {"Mission Successful Menu/restart", 640, 216},
        {"Mission Successful Menu/mainmenu", 960, 216},
        {"Mission Successful Menu/next_level", 1280, 216},
        {"Mission Successful Menu/like", 960 + 1080 / 2.5f, 540 + 1080 / 5.5f},
    });
}

// 1285 x 767: u 64, v 38, W div 2 = 642, H div 2 = 383. Integer divisions drop their
// fraction; the terms written with a fraction keep it.
TEST(GuiLayout, OddScreenSizeKeepsIntegerAndFractionalTermsApart) {
    // Worked terms: 1285 / 20 = 64.25 gives u 64 and 767 / 20 = 38.35 gives v 38, so "jointhook"
    // is at y 10 * 38 = 380 and not at the middle, 383. In "paused_title" 767 / 7 = 109.57 counts
    // as 109. "Gameover Menu/restart" shows both kinds in one element: its x offset is 153, its y
    // is 767 / 5.0f = 153.4.
    Layout l(1285, 767);
    // The game over layout depends on whether the video is active, so a frame has to run after the
    // switch before positions are read. The video is still found and placed while inactive: its
    // expected x is then the centre, 642, instead of left of it.
    l.at("Gameover Menu/video")->set_active(false);
    l.t.frames(1);
    expect_places(l, {
        {"Control button/Left", 64, 76},
        {"Control button/Right", 224, 76},
        {"Control button/jointhook", 17.7f * 64, 380},
        {"Control button/joint1Up", 1152, 266},
        {"Control button/joint1Down", 1152, 38},
        {"Control button/jointleftUp", 1076, 228},
        {"Control button/jointrightDown", 1228, 76},
        {"Control button/joint2Up", 1266, 152},
        {"Control button/joint2Down", 1038, 152},
        {"Control button/joint3Down", 1.4f * 64, 247},
        {"Control button/Switch", 19, 748},
        {"Control button/joystick", 17.7f * 64, 152},
        {"Pause Menu/background", 642, 383},
        {"Pause Menu/paused_title", 642, 109 + 383},
        {"Pause Menu/resume", 255 + 642, 383 - 127},
        {"Pause Menu/mainmenu", 642 - 255, 383 - 127},
        {"Pause Menu/sound", 767 / 2.25f + 642, 383},
        // without the video offer the title sits lower
        {"Gameover Menu/gameover_title", 642, 0.5f * 767 + 767 / 15.0f},
        {"Gameover Menu/video", 642, 0.5f * 767 - 0.125f * 767},
        {"Gameover Menu/reason", 642, 0.42f * 767},
        {"Gameover Menu/showme", 642, 0.32f * 767},
        {"Gameover Menu/bomb", 321 + 642, 0.5f * 767 + 0.25f * 767},
        {"Gameover Menu/restart", 153 + 642, 767 / 5.0f},
        {"Gameover Menu/mainmenu", 642 - 153, 767 / 5.0f},
        {"Mission Successful Menu/missionsuccessful_title", 642, 69 + 383},
        {"Mission Successful Menu/restart", 642 - 1285 / 6.0f, 767 / 5.0f},
        {"Mission Successful Menu/next_level", 1285 / 6.0f + 642, 767 / 5.0f},
        {"Mission Successful Menu/like", 767 / 2.5f + 642, 767 / 5.5f + 383},
    });
    // The state of the video is read again each frame and not only at creation: with the offer
    // back, the title rises from 383.5 + 51.13 = 434.6 to 76.7 + 383 = 459.7 on the next frame.
    l.at("Gameover Menu/video")->set_active(true);
    l.t.frames(1);
    expect_places(l, {{"Gameover Menu/gameover_title", 642, 767 / 10.0f + 383}});
}

// Besides the values the script sets, the test holds some it must leave alone: the scale of the
// pause background, the size of "Left" and the z of a placed element.
TEST(GuiLayout, ScalesSizesAndDepth) {
    Layout l(1920, 1080);
    struct Scaled {
        const char* path;
        Vec3 scale;
    };
    // These are local scales, so a menu's own 0.85 does not show in its children: the game over
    // background reads 0.9 in x here, although it appears at 0.85 * 0.9 = 0.765 on screen. The
    // pause background is the counterexample that stays at 1.
    const Scaled scaled[] = {
        {"Gameover Menu", {0.85f, 0.85f, 0.85f}},
        {"Mission Successful Menu", {0.85f, 0.85f, 0.85f}},
        {"Gameover Menu/background", {0.9f, 1, 1}},
        {"Gameover Menu/black_background", {0.9f, 1, 1}},
        {"Gameover Menu/restart", {1.2f, 1.2f, 1.2f}},
        {"Gameover Menu/mainmenu", {1.2f, 1.2f, 1.2f}},
        {"Mission Successful Menu/background", {0.9f, 1, 1}},
        {"Mission Successful Menu/black_background", {0.9f, 1, 1}},
        {"Mission Successful Menu/missionsuccessful_title", {1.1f, 1.1f, 1.1f}},
        {"Mission Successful Menu/restart", {1.2f, 1.2f, 1.2f}},
        {"Mission Successful Menu/next_level", {1.2f, 1.2f, 1.2f}},
        {"Pause Menu/background", {1, 1, 1}},
    };
    for (const Scaled& s : scaled) EXPECT_EQ(l.scale(s.path), s.scale) << s.path;
    // Only these two buttons are resized, from the 30 by 30 that element() gave them; the line
    // after the loop checks that a neighbour keeps its size.
    for (const char* b : {"joint3Up", "joint3Down"})
        EXPECT_EQ(l.at(std::string("Control button/") + b)->get<RectTransform>()->size_delta(), Vec2(53, 53)) << b;
    EXPECT_EQ(l.at("Control button/Left")->get<RectTransform>()->size_delta(), Vec2(30, 30));

    // The depth of a placed element stays.
    Object* left = l.at("Control button/Left");
    // A wrong x and y together with a z that no layout term gives: the next frame must correct the
    // first two and carry the 7 through. A script that wrote a whole new position with z 0 would
    // fail the last check.
    left->transform().set_position({0, 0, 7});
    l.t.frames(1);
    const Vec3 placed = left->transform().position();
    EXPECT_NEAR(placed.x, 96, 1e-3);
    EXPECT_NEAR(placed.y, 108, 1e-3);
    EXPECT_EQ(placed.z, 7);
}

// Covers what is set up once, when GUI_script is created, as opposed to the positions renewed
// every frame.
TEST(GuiLayout, CreationAnchorsAddsTheBombAndSetsSprites) {
    Layout l(1280, 720);
    // One `anchor` serves for both anchor_min and anchor_max. With the two equal the element hangs
    // on a point and does not stretch with its parent.
    struct Anchored {
        const char* path;
        Vec2 anchor, pivot;
    };
    // Anchors are fractions of the parent with y upwards: {0, 1} is the upper left corner, {1, 0}
    // the lower right one and {1, 0.5} the middle of the right edge. The Switch also has its pivot
    // in its corner, while the other two turn about their centre.
    const Anchored anchored[] = {{"Control button/Switch", {0, 1}, {0, 1}},
                                 {"Control button/joystick", {1, 0}, {0.5f, 0.5f}},
                                 {"Control button/jointhook", {1, 0.5f}, {0.5f, 0.5f}}};
    for (const Anchored& a : anchored) {
        const RectTransform* rt = l.at(a.path)->get<RectTransform>();
        EXPECT_EQ(rt->anchor_min(), a.anchor) << a.path;
        EXPECT_EQ(rt->anchor_max(), a.anchor) << a.path;
        EXPECT_EQ(rt->pivot(), a.pivot) << a.path;
    }

    // The fixture never makes a bomb, so finding one proves that the script added it. The ASSERT
    // comes first because the checks after it dereference the pointer.
    Object* bomb = l.at("Gameover Menu/bomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->active_self());
    EXPECT_EQ(bomb->transform().local_scale(), Vec3(1, 1, 1));
    ASSERT_NE(bomb->get<Image>(), nullptr);
    EXPECT_EQ(bomb->get<Image>()->sprite.path, "bomb");
    // Half plus a quarter of the screen in both directions: 640 + 320 = 960 and 360 + 180 = 540.
    EXPECT_NEAR(bomb->transform().position().x, 640 + 320, 1e-3);
    EXPECT_NEAR(bomb->transform().position().y, 540, 1e-3);

    // The fixture turned these two by 90 and -90 degrees. Expecting a new sprite together with
    // rotation 0 catches a script that does only one of the two, which would leave the arrow
    // turned a second time.
    for (auto [path, sprite] : {std::pair{"Control button/Right", "Sprites/GUI/right"},
                                std::pair{"Control button/joint3Down", "Sprites/GUI/down"}}) {
        EXPECT_EQ(l.at(path)->get<Image>()->sprite.path, sprite) << path;
        EXPECT_EQ(l.at(path)->transform().rotation(), 0) << path;
    }
}

TEST(GuiLayout, RemovesTheBarrelFromTheGameoverMenuOnly) {
    {
        // The inner block ends the first engine before the second is built, so the two layouts
        // never exist side by side.
        Layout with(1280, 720, true);
        EXPECT_EQ(with.at("Gameover Menu/r_barrel"), nullptr);
        EXPECT_NE(with.at("Gameover Menu/bomb"), nullptr);
    }
    Layout without(1280, 720);
    // Its own six children and the bomb, all kept.
    EXPECT_EQ(without.at("Gameover Menu")->child_count(), std::size(kGameover) + 1);
}

TEST(GuiLayout, MenusFollowAScreenSizeChangeAtTheNextFrame) {
    Layout l(1280, 720);
    // The layout was first placed for 1280 x 720, where u is 64 and v is 36. Units kept from
    // creation would leave "Left" at 64, 72 instead of 96, 108, so the expected values tell fresh
    // units from stale ones.
    l.t.engine.device().set_screen_size(1920, 1080);
    l.t.frames(1);
    // The menus read the screen anew, and so does the panel: its units are taken again
    // (96 and 54 here), as a desktop window that is resized needs.
    expect_places(l, {{"Pause Menu/background", 960, 540},
                      {"Pause Menu/sound", 1440, 540},
                      {"Control button/Left", 96, 108},
                      {"Control button/joint3Up", 1.4f * 96, 540},
                      {"Control button/joystick", 17.7f * 96, 216},
                      {"Control button/Switch", 27, 1080 - 27}});
}

// An element found once keeps being placed while it stays; one moved away by another script
// is put back, and one that was replaced (the old one gone, a new one of that name made) is
// the one placed from then on, a whole menu as well as a single control.
TEST(GuiLayout, KeepsPlacingElementsThatWereMovedOrReplaced) {
    Layout l(1920, 1080);
    l.at("Pause Menu/resume")->transform().set_position({5, 5, 0});
    l.t.scene().destroy(*l.at("Control button/Left"));
    l.t.scene().destroy(*l.at("Mission Successful Menu"));
    // A frame with the control and the whole menu missing. The script has to get through it
    // without touching the destroyed objects, and it must not hold on to them when new ones of the
    // same name appear below.
    l.t.frames(1);
    l.element("Left", l.at("Control button"));
    // The new menu gets its full set of children before the next frame, since expect_places looks
    // up "restart" and "like" inside it.
    Object& success = l.element("Mission Successful Menu", l.canvas);
    for (const char* c : kSuccess) l.element(c, &success);
    l.t.frames(1);
    expect_places(l, {{"Pause Menu/resume", 1320, 360},
                      {"Control button/Left", 96, 108},
                      {"Control button/Right", 336, 108},
                      {"Mission Successful Menu/restart", 640, 216},
                      {"Mission Successful Menu/like", 960 + 1080 / 2.5f, 540 + 1080 / 5.5f}});
    // The new menu was made long after GUI_script was created, so its 0.85 shows that the scale of
    // a menu is also applied to a replacement and not just once at creation.
    EXPECT_FLOAT_EQ(l.scale("Mission Successful Menu").x, 0.85f);
}

// --- the small panel scripts ---------------------------------------------------------------

struct Ui {
    // The button events in the first test name their script and method as text ("button_zoom",
    // "MouseDown"), so the game scripts are registered before any element is made. No GUI_script
    // is added here; elements stay where the test puts them.
    Ui() : t(Layout::config(1280, 720)) {
        register_game_scripts(t.engine.registry());
        canvas = &t.scene().create("Canvas");
        canvas->add<Canvas>();
    }
    // Both anchors sit in the lower left corner of the canvas, which makes `centre` a plain screen
    // position: the same {200, 100} can be given to element() and to tap().
    Object& element(const char* name, Vec2 centre, Vec2 size) {
        Object& o = t.scene().create(name, canvas);
        o.add<RectTransform>([&](RectTransform& r) {
            r.set_anchors({0, 0}, {0, 0});
            r.set_anchored_position(centre);
            r.set_size_delta(size);
        });
        o.add<Image>();
        return o;
    }
    // Events are only queued here and take effect in the frame that follows. With `release` false
    // pointer 0 stays down, and the caller has to push the matching up event before the next tap.
    void tap(Vec2 p, bool release = true) {
        t.engine.input().push_pointer({PointerEvent::Kind::down, p, 0});
        if (release) t.engine.input().push_pointer({PointerEvent::Kind::up, p, 0});
        t.frames(1);
    }
    test::TestEngine t;
    Object* canvas = nullptr;
};

TEST(PanelButtons, PressGrowsThroughADecorationThatIgnoresTouches) {
    Ui ui;
    Object& button = ui.element("Right", {200, 100}, {80, 80});
    // Uneven on purpose: growth must multiply x and y by their own starting values and leave z
    // alone, which equal scales of 1 could not show.
    button.transform().set_local_scale({2, 0.5f, 3});
    button.add<button_zoom>();
    button.add<Button>([&](Button& b) {
        b.on_press.push_back({&button, "button_zoom", "MouseDown", Json()});
        b.on_release.push_back({&button, "button_zoom", "MouseUp", Json()});
    });
    // A decorative image on top of the button.
    Object& cover = ui.element("glow", {200, 100}, {120, 120});
    ui.t.frames(1);

    ui.tap({200, 100}, false);
    EXPECT_EQ(button.transform().local_scale(), Vec3(2, 0.5f, 3)) << "the cover caught the touch";
    // Ends the first touch, which tap() left down, so that the second one starts as a new press.
    ui.t.engine.input().push_pointer({PointerEvent::Kind::up, {200, 100}, 0});
    ui.t.frames(1);

    // The only change between the two taps. The same touch now reaches the button, which grows to
    // 2 * 1.07 = 2.14 and 0.5 * 1.07 = 0.535.
    cover.add<UI_ignore_click>();
    ui.tap({200, 100}, false);
    const Vec3 pressed = button.transform().local_scale();
    EXPECT_FLOAT_EQ(pressed.x, 2 * 1.07f);
    EXPECT_FLOAT_EQ(pressed.y, 0.5f * 1.07f);
    EXPECT_EQ(pressed.z, 3);
    ui.t.engine.input().push_pointer({PointerEvent::Kind::up, {200, 100}, 0});
    ui.t.frames(1);
    // An exact comparison: the release must bring back the very scale from before the press, with
    // no rounding left over that would add up over many presses.
    EXPECT_EQ(button.transform().local_scale(), Vec3(2, 0.5f, 3));
}

TEST(PanelButtons, SlideInStopsForGoodPastASixthOfTheWidth) {
    // The limit is 1280 / 6 = 213.33. After 8 steps the button is at 204.8, still short of it; the
    // 9th takes it to 230.4 and ends the slide. It therefore rests one part-step past the limit,
    // and the remaining 11 of the 20 frames must not move it.
    Ui ui;  // 1280 wide: stops past 213.33, moves 25.6 per frame
    Object& idle = ui.element("idle", {0, 300}, {50, 50});
    idle.add<move_button>();
    Object& sliding = ui.element("sliding", {0, 100}, {50, 50});
    // `start` is set in the initializer passed to add(), so the script already has it when it
    // first runs. The idle button leaves it at its default and must stay at x 0.
    move_button& m = sliding.add<move_button>([](move_button& b) { b.start = true; });
    ui.t.frames(20);
    EXPECT_NEAR(sliding.transform().position().x, 9 * 25.6f, 1e-3);
    EXPECT_FALSE(m.move);
    EXPECT_NEAR(idle.transform().position().x, 0, 1e-6);

    // Back before the limit, a script that only compared positions would slide again and reach 5 *
    // 25.6 = 128. Staying at 0 shows that the stop is remembered.
    sliding.transform().set_position({0, 100, 0});
    ui.t.frames(5);
    EXPECT_NEAR(sliding.transform().position().x, 0, 1e-6);
}

}  // namespace
}  // namespace hh
