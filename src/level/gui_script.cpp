/*
 * Lays out the level's canvas from the screen size: the control panel and the pause, game over and
 * success menus. on_create makes the one-time changes, and on_frame places the elements again when
 * the screen changes or the last placement no longer holds. For that test the KeptChildren caches
 * note each object they find, remember_placement stores the version of each one's transform, and
 * placement_holds compares them on the next frame. An unchanged frame thus ends before any element
 * is looked up.
 */
#include "level/gui_script.h"

#include <cstring>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace hh {

namespace {

// Anchors (minimum and maximum alike) and pivot of a UI element.
void anchor(Object* o, Vec2 anchors, Vec2 pivot) {
    if (!o) return;
    RectTransform* rt = o->get<RectTransform>();
    if (!rt) return;
    // Equal minimum and maximum anchors pin the element to one point, so its size does not stretch
    // with its parent.
    rt->set_anchors(anchors, anchors);
    rt->set_pivot(pivot);
}
void anchor_top_left(Object* o) { anchor(o, {0, 1}, {0, 1}); }
void anchor_bottom_right(Object* o) { anchor(o, {1, 0}, {0.5f, 0.5f}); }
void anchor_middle_right(Object* o) { anchor(o, {1, 0.5f}, {0.5f, 0.5f}); }

// UI objects' world positions are screen pixels; the depth stays. A position that would
// give the local position already held is not set again: a UI tree told its pose was set
// looks again at its layout.
void place(Object* o, float x, float y) {
    if (!o) return;
    Transform& t = o->transform();
    const Vec3 p = t.position();
    // The target goes through the parent's transform, so the comparison takes in the parent's
    // current position and scale. An object without a parent is set each time.
    if (const Object* parent = o->parent()) {
        const Vec2 xy = parent->transform().inverse_transform_point({x, y});
        const Vec3 local{xy.x, xy.y, p.z - parent->transform().position().z};
        const Vec3 held = t.local_position();
        // The comparison is bit by bit: the slightest difference, even 0 against -0, counts as a
        // move.
        if (std::memcmp(&local, &held, sizeof local) == 0) return;
    }
    t.set_position({x, y, p.z});
}

// Set anew only when it differs: a UI tree told its pose was set looks again at its layout.
void scale(Object* o, Vec3 s) {
    if (!o) return;
    const Vec3 now = o->transform().local_scale();
    if (std::memcmp(&now, &s, sizeof s) != 0) o->transform().set_local_scale(s);
}
void scale(Object* o, float s) { scale(o, Vec3{s, s, s}); }

void set_sprite(Object* o, std::string_view path) {
    if (!o) return;
    if (Image* image = o->get<Image>()) image->sprite = SpriteRef{std::string(path)};
    o->transform().set_rotation(0);
}

}  // namespace

GUI_script::GUI_script() {
    if (Engine::exists()) take_layout_units();
}

// Names are told apart by where their text lies: each call site passes its own literal.
GUI_script::KeptChildren::Kept& GUI_script::KeptChildren::entry(std::string_view name) {
    // Look-ups tend to come in the same order on each pass, so the entry after the last one used
    // is tried first, and only a miss costs a search from the start. An unknown name is appended
    // with no object yet.
    std::size_t i = next_;
    if (i >= kept_.size() || kept_[i].name.data() != name.data()) {
        i = 0;
        while (i < kept_.size() && kept_[i].name.data() != name.data()) ++i;
        if (i == kept_.size()) kept_.push_back(Kept{name, nullptr, 0});
    }
    next_ = i + 1;
    return kept_[i];
}

Object* GUI_script::KeptChildren::find(const Object& parent, std::string_view name) {
    const auto& children = parent.children();
    Kept& k = entry(name);
    // The kept pointer is compared with the child at the kept index before it is followed, so one
    // left over from a removed child is not read. The name is checked too, as a child may have
    // been renamed.
    if (!(k.object && k.index < children.size() && children[k.index].get() == k.object && k.object->name() == name)) {
        k.object = nullptr;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->name() == name) {
                k.object = children[i].get();
                k.index = i;
                break;
            }
    }
    if (k.object) found_.push_back(k.object);
    return k.object;
}

void GUI_script::take_layout_units() {
    const Device& d = engine().device();
    screen_.changed(d);
    // Whole-number division: a width of 1366 gives a unit of 68, not 68.3, and 1920 gives 96.
    screenwidth = static_cast<float>(d.screen_width() / 20);
    screenheight = static_cast<float>(d.screen_height() / 20);
}

void GUI_script::on_create() {
    Object& canvas = object();
    anchor_top_left(canvas.find("Control button/Switch"));
    anchor_bottom_right(canvas.find("Control button/joystick"));
    anchor_middle_right(canvas.find("Control button/jointhook"));

    if (Object* gameover = canvas.find("Gameover Menu")) {
        Object& bomb = scene().create("bomb");
        bomb.add<RectTransform>();
        bomb.add<Image>().sprite = SpriteRef{"bomb"};
        bomb.set_parent(gameover, true);
        bomb.set_active(true);
        // Set after the parent, so that the local scale under the menu is 1 whatever the change of
        // parent did to it.
        bomb.transform().set_local_scale({1, 1, 1});
    }

    set_sprite(canvas.find("Control button/Right"), "Sprites/GUI/right");
    set_sprite(canvas.find("Control button/joint3Down"), "Sprites/GUI/down");
}

void GUI_script::on_frame() {
    if (screen_.changed(engine().device())) {
        take_layout_units();
    } else if (placement_holds()) {
        return;
    }
    const int W = engine().device().screen_width();
    const int H = engine().device().screen_height();
    found_.clear();
    place_panel();
    place_pause_menu(W, H);
    Object* gameover = menus_.find(object(), "Gameover Menu");
    Object* success = menus_.find(object(), "Mission Successful Menu");
    // The menus are scaled before their children are placed: the children's targets are screen
    // pixels, and scaling a menu afterwards would shift them.
    scale(gameover, 0.85f);
    scale(success, 0.85f);
    place_gameover_menu(gameover, W, H);
    place_mission_successful_menu(success, W, H);
    remember_placement();
}

bool GUI_script::placement_holds() const {
    // The counters are compared before seen_ is walked, so its object pointers are not followed
    // once the tree count has changed.
    if (!placed_ || tree_changes() != seen_tree_ || layout_count() != seen_layout_) return false;
    for (const Seen& s : seen_)
        if (s.object->transform().version() != s.version) return false;
    return true;
}

// Runs after the last move, so the versions include this script's own changes; taken earlier, they
// would make the next frame place everything again.
void GUI_script::remember_placement() {
    seen_.clear();
    for (const Object* o : found_) seen_.push_back({o, o->transform().version()});
    seen_tree_ = tree_changes();
    seen_layout_ = layout_count();
    placed_ = true;
}

void GUI_script::place_panel() {
    Object* panel = menus_.find(object(), "Control button");
    if (!panel) return;
    const float u = screenwidth, v = screenheight;
    const float H = static_cast<float>(engine().device().screen_height());
    auto at = [this, panel](std::string_view name, float x, float y) { place(panel_.find(*panel, name), x, y); };
    auto sized = [this, panel](std::string_view name) {
        if (Object* o = panel_.find(*panel, name))
            if (RectTransform* rt = o->get<RectTransform>()) rt->set_size_delta({53, 53});
    };
    at("Left", u, 2 * v);
    at("Right", 3.5f * u, 2 * v);
    at("jointhook", 17.7f * u, 10 * v);
    // The eight buttons of joints 1 and 2 and the diagonals ring the point (18u, 4v): the straight
    // ones are 3v away, the diagonal ones 2v on each axis, about 2.8v. At 1920 x 1080 that centre
    // is (1728, 216).
    at("joint1Up", 18 * u, 7 * v);
    at("joint1Down", 18 * u, v);
    at("jointleftUp", 18 * u - 2 * v, 6 * v);
    at("jointleftDown", 18 * u - 2 * v, 2 * v);
    at("jointrightUp", 18 * u + 2 * v, 6 * v);
    at("jointrightDown", 18 * u + 2 * v, 2 * v);
    at("joint2Up", 18 * u + 3 * v, 4 * v);
    at("joint2Down", 18 * u - 3 * v, 4 * v);
    sized("joint3Up");
    at("joint3Up", 1.4f * u, 10 * v);
    sized("joint3Down");
    at("joint3Down", 1.4f * u, 6.5f * v);
    // Its pivot is its top left corner, set in on_create, so this leaves a gap of half a unit to
    // the left and top edges: 27 pixels at a height of 1080.
    at("Switch", 0.5f * v, H - 0.5f * v);
    at("joystick", 17.7f * u, 4 * v);
}

// Below, integer divisions (W / 2, H / 7...) are meant: they drop the fraction before the
// sum, while the terms written with a fraction (H / 2.25f) keep it.
void GUI_script::place_pause_menu(int W, int H) {
    Object* menu = menus_.find(object(), "Pause Menu");
    if (!menu) return;
    const float h = static_cast<float>(H);
    auto at = [this, menu](std::string_view name, float x, float y) { place(pause_.find(*menu, name), x, y); };
    at("background", W / 2, H / 2);
    at("paused_title", W / 2, H / 7 + H / 2);
    at("resume", H / 3 + W / 2, H / 2 - H / 6);
    at("restart", W / 2, H / 2 - H / 6);
    at("mainmenu", W / 2 - H / 3, H / 2 - H / 6);
    at("sound", h / 2.25f + W / 2, H / 2);
}

void GUI_script::place_gameover_menu(Object* menu, int W, int H) {
    if (!menu) return;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    auto child = [this, menu](std::string_view name) { return gameover_.find(*menu, name); };
    // An object awaiting destruction can still be found, so the test keeps destroy from being
    // asked for twice.
    if (Object* barrel = child("r_barrel"); barrel && !barrel->destroy_pending()) scene().destroy(*barrel);
    auto at = [&child](std::string_view name, float x, float y) { place(child(name), x, y); };

    scale(child("background"), Vec3{0.9f, 1, 1});
    at("background", W / 2, H / 2);
    scale(child("black_background"), Vec3{0.9f, 1, 1});

    Object* video = child("video");
    // The flag is the button's own, so the choice of layout does not depend on whether the menu is
    // showing.
    const bool offered = video && video->active_self();
    if (offered)
        at("gameover_title", W / 2, h / 10 + H / 2);
    else
        at("gameover_title", W / 2, 0.5f * h + h / 15);
    // The reason sits under the title; the video's label reads to the right of its button.
    at("reason", W / 2, offered ? 0.485f * h : 0.42f * h);
    // At 1920 x 1080 the button is at x 633.6 with the video offered, else at 960; y is 405 in
    // both cases.
    at("video", offered ? W / 2 - 0.17f * w : W / 2, 0.5f * h - 0.125f * h);
    // "Show me how" takes the middle; with the video offered it goes down between the buttons.
    at("showme", W / 2, offered ? 0.2f * h : 0.32f * h);
    at("bomb", W / 4 + W / 2, 0.5f * h + 0.25f * h);

    scale(child("restart"), 1.2f);
    at("restart", H / 5 + W / 2, h / 5);
    scale(child("mainmenu"), 1.2f);
    at("mainmenu", W / 2 - H / 5, h / 5);
}

void GUI_script::place_mission_successful_menu(Object* menu, int W, int H) {
    if (!menu) return;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    auto child = [this, menu](std::string_view name) { return success_.find(*menu, name); };
    auto at = [&child](std::string_view name, float x, float y) { place(child(name), x, y); };

    scale(child("background"), Vec3{0.9f, 1, 1});
    at("background", W / 2, H / 2);
    scale(child("black_background"), Vec3{0.9f, 1, 1});

    scale(child("missionsuccessful_title"), 1.1f);
    at("missionsuccessful_title", W / 2, H / 11 + H / 2);
    scale(child("restart"), 1.2f);
    // The three buttons sit a sixth of the width apart: x is 640, 960 and 1280 on a screen 1920
    // wide.
    at("restart", W / 2 - w / 6, h / 5);
    scale(child("mainmenu"), 1.2f);
    at("mainmenu", W / 2, h / 5);
    scale(child("next_level"), 1.2f);
    at("next_level", w / 6 + W / 2, h / 5);
    at("like", h / 2.5f + W / 2, h / 5.5f + H / 2);
}

HH_DEFINE_COMPONENT(GUI_script)

}  // namespace hh
