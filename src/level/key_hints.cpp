/*
 * Shows which keyboard keys work the panel's controls: for showseconds, once per vehicle name as
 * recorded in the prefs, or as a full list toggled with F1. On creation the player's keys.json is
 * merged into the KeyControls lists, and the rows are later read back from those same lists, so
 * the overlay names the keys really bound. on_frame decides when to show and hide. It shares two
 * pieces of state with show and hide: shown_for_, the hint's timer, negative while no timed hint
 * runs, and all_, set while the full list is open.
 */
#include "level/key_hints.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/key_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace hh {

namespace {

constexpr const char* kOverlay = "Key Hints";
constexpr const char* kShowAllKey = "f1";

// The controls a key map may name: panel buttons by name, then the knob's four ways.
constexpr const char* kButtons[] = {"Left", "Right", "joint3Up", "joint3Down", "jointhook", "Switch"};

// Game-controller inputs are not keys of the keyboard: a key map leaves them and hints skip them.
bool controller_input(const std::string& name) { return name.rfind("pad_", 0) == 0 || name.rfind("stick_", 0) == 0; }

// As printed on the key: arrows for the arrow keys (any language reads them), else the
// name with a capital ("w" -> "W", "space" -> "Space").
std::string key_cap(std::string name) {
    if (name == "left") return "←";
    if (name == "right") return "→";
    if (name == "up") return "↑";
    if (name == "down") return "↓";
    // The cast comes first because toupper is undefined for the negative values a plain char can
    // hold.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// Returns the list itself, so callers edit the binding in place. Null means the name is no stick
// direction, and apply_key_map then looks for a panel control of that name.
std::vector<std::string>* stick_list(KeyControls& k, const std::string& control) {
    if (control == "stick_up") return &k.stick_up;
    if (control == "stick_down") return &k.stick_down;
    if (control == "stick_left") return &k.stick_left;
    if (control == "stick_right") return &k.stick_right;
    return nullptr;
}

Object* panel_control(Object& canvas, const std::string& name) { return canvas.find("Control button/" + name); }

std::string joined(const std::vector<std::string>& keys, const char* between) {
    std::string out;
    for (const std::string& k : keys) {
        if (controller_input(k)) continue;
        // Testing the output rather than the position keeps a skipped controller input from
        // leaving a stray separator: "pad_x", "a", "d" joined with ", " gives "A, D".
        if (!out.empty()) out += between;
        out += key_cap(k);
    }
    return out;
}

}  // namespace

HH_DEFINE_COMPONENT(key_hints)
void key_hints::describe(TypeBuilder<key_hints>&) {}

void key_hints::on_create() {
    // Leaves before the key map is touched, so on Android no file is read or written.
    if (Device::is_android()) {
        set_enabled(false);
        return;
    }
    keys_ = object().get<KeyControls>();
    apply_key_map();
    hide();
}

// Runs once, on creation, so an edited file takes effect the next time this component is created.
// Entries are applied one by one: a bad one is reported and skipped, and controls the file does
// not name keep their keys.
void key_hints::apply_key_map() {
    if (!keys_) return;
    const std::string file = engine().prefs().dir() + "/keys.json";
    std::ifstream in(file);
    if (!in) {
        // Missing: the game's own keys, for the player to edit.
        Json map = Json::object();
        for (const char* b : kButtons) {
            Json list = Json::array();
            Object* target = panel_control(object(), b);
            for (size_t i = 0; i < keys_->keys.size() && i < keys_->targets.size(); ++i)
                if (keys_->targets[i] == target && target && !controller_input(keys_->keys[i])) list.push_back(keys_->keys[i]);
            // A control without a keyboard key still gets its entry, an empty list, so the file
            // shows every name that can be edited.
            map[b] = list;
        }
        for (const char* s : {"stick_up", "stick_down", "stick_left", "stick_right"}) {
            Json list = Json::array();
            for (const std::string& k : *stick_list(*keys_, s))
                if (!controller_input(k)) list.push_back(k);
            map[s] = list;
        }
        // Without a prefs directory no file is written; the game's own keys apply either way, as
        // the lists were only read here.
        if (!engine().prefs().dir().empty()) std::ofstream(file) << map.dump(2) << "\n";
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON yields a discarded value, which is not an object and so
    // takes the same way out as a wrong top-level type.
    const Json map = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!map.is_object()) {
        std::fprintf(stderr, "%s: not a JSON object of controls and keys; the game's own keys stay\n", file.c_str());
        return;
    }
    for (const auto& [control, value] : map.items()) {
        std::vector<std::string> keys;
        if (value.is_string()) keys.push_back(value.get<std::string>());
        else if (value.is_array())
            for (const Json& k : value)
                if (k.is_string() && !k.get<std::string>().empty()) keys.push_back(k.get<std::string>());
        // One unusable element rejects the whole entry: ["a", 5] gives one key against a size of
        // two. A bare number has size 1 and gives no key, so it fails too. An empty list passes
        // and takes the control's keyboard keys away.
        if (keys.size() != (value.is_string() ? 1u : value.size())) {
            std::fprintf(stderr, "%s: '%s': expected key names; left as it was\n", file.c_str(), control.c_str());
            continue;
        }
        for (std::string& k : keys)
            for (char& ch : k) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (std::vector<std::string>* stick = stick_list(*keys_, control)) {
            // The file replaces only keyboard keys, so the direction's controller inputs are
            // carried over behind the new ones.
            std::vector<std::string> kept;
            for (const std::string& k : *stick)
                if (controller_input(k)) kept.push_back(k);
            keys.insert(keys.end(), kept.begin(), kept.end());
            *stick = keys;
            continue;
        }
        Object* target = panel_control(object(), control);
        if (!target) {
            std::fprintf(stderr, "%s: '%s': no such control; ignored\n", file.c_str(), control.c_str());
            continue;
        }
        std::vector<std::string> names;
        std::vector<Object*> targets;
        // keys and targets are parallel lists, with entry i of one belonging to entry i of the
        // other, so both are rebuilt together. Only this control's keyboard entries drop out: with
        // "a" and "pad_x" on Left, a file giving "q" leaves "pad_x" and adds "q" at the end.
        for (size_t i = 0; i < keys_->keys.size() && i < keys_->targets.size(); ++i) {
            if (keys_->targets[i] == target && !controller_input(keys_->keys[i])) continue;
            names.push_back(keys_->keys[i]);
            targets.push_back(keys_->targets[i]);
        }
        for (const std::string& k : keys) {
            names.push_back(k);
            targets.push_back(target);
        }
        keys_->keys = names;
        keys_->targets = targets;
    }
}

// An empty result means the row has nothing to show; show() then hides it, even in the full list.
// That also covers a missing KeyControls and an unknown row name.
std::string key_hints::row_keys(const std::string& row) const {
    if (!keys_) return {};
    auto bound = [&](const char* control) {
        std::vector<std::string> out;
        Object* target = panel_control(const_cast<key_hints*>(this)->object(), control);
        for (size_t i = 0; i < keys_->keys.size() && i < keys_->targets.size(); ++i)
            if (target && keys_->targets[i] == target) out.push_back(keys_->keys[i]);
        return out;
    };
    auto pair = [&](const char* a, const char* b) {
        const std::string first = joined(bound(a), ", "), second = joined(bound(b), ", ");
        // The slash appears only when both sides have keys: "a" and "left" against "d" gives "A, ←
        // / D", while "d" alone gives "D".
        return first.empty() || second.empty() ? first + second : first + " / " + second;
    };
    if (row == "drive") return pair("Left", "Right");
    if (row == "joint3") return pair("joint3Up", "joint3Down");
    if (row == "hook") return joined(bound("jointhook"), ", ");
    if (row == "switch") return joined(bound("Switch"), ", ");
    if (row == "stick") {
        std::string out;
        // Alternatives for one direction are joined by a slash and directions by a space, in the
        // order up, left, down, right: w, a, s, d with "up" as a second key for up reads "W/↑ A S
        // D".
        for (const auto* list : {&keys_->stick_up, &keys_->stick_left, &keys_->stick_down, &keys_->stick_right}) {
            const std::string k = joined(*list, "/");
            if (k.empty()) continue;
            if (!out.empty()) out += ' ';
            out += k;
        }
        return out;
    }
    return {};
}

// A paired row applies as soon as either of its two controls is active.
bool key_hints::row_visible(const std::string& row) const {
    Object& canvas = const_cast<key_hints*>(this)->object();
    auto shown = [&](const char* name) {
        Object* o = panel_control(canvas, name);
        return o && o->active();
    };
    if (row == "drive") return shown("Left") || shown("Right");
    if (row == "joint3") return shown("joint3Up") || shown("joint3Down");
    if (row == "hook") return shown("jointhook");
    if (row == "switch") {
        // A locked or hidden switch (its image off) takes no key either.
        Object* o = panel_control(canvas, "Switch");
        const Image* image = o ? o->get<Image>() : nullptr;
        return o && o->active() && (!image || image->enabled());
    }
    if (row == "stick") return keys_ && keys_->stick_knob && keys_->stick_knob->active();
    return false;
}

// Leaves shown_for_ alone: the caller sets it afterwards, to 0 for a timed hint or -1 for a list
// that stays open.
void key_hints::show(bool all) {
    Object* overlay = object().find(kOverlay);
    if (!overlay) return;
    all_ = all;
    overlay->set_active(true);
    // The rows that apply stack from the top; the rest hide.
    std::vector<Object*> shown;
    for (const char* row : rows) {
        Object* r = overlay->find(row);
        if (!r) continue;
        const bool on = (all || row_visible(row)) && !row_keys(row).empty();
        r->set_active(on);
        if (!on) continue;
        if (Object* k = r->find("keys"))
            if (auto* t = k->get<Text>()) t->text = row_keys(row);
        shown.push_back(r);
    }
    // The foot line belongs to the short form only and takes a slot like any row, so it counts in
    // n below.
    if (Object* foot = overlay->find("all")) {
        foot->set_active(!all);
        if (!all) shown.push_back(foot);
    }
    // At least 1, so the overlay keeps the height of one row when nothing is listed.
    const float n = static_cast<float>(std::max<size_t>(shown.size(), 1));
    // The slots share the middle 0.9 of the overlay, with 0.05 free above and below. With three
    // rows the first spans 0.65 to 0.95 and the last 0.05 to 0.35.
    for (size_t i = 0; i < shown.size(); ++i)
        if (auto* rt = shown[i]->get<RectTransform>())
            rt->set_anchors({0.04f, 1 - (static_cast<float>(i) + 1) / n * 0.9f - 0.05f},
                            {0.96f, 1 - static_cast<float>(i) / n * 0.9f - 0.05f});
    if (auto* rt = overlay->get<RectTransform>()) {
        // About a tenth of the screen's height per row.
        const Vec2 min = rt->anchor_min(), max = rt->anchor_max();
        // Only the bottom edge moves. It is measured from the fixed top edge, so repeated calls
        // with different row counts do not make the box drift.
        rt->set_anchors({min.x, max.y - 0.075f * n}, max);
    }
}

void key_hints::hide() {
    if (Object* overlay = object().find(kOverlay)) overlay->set_active(false);
    all_ = false;
    shown_for_ = -1;
}

void key_hints::on_frame() {
    Engine& e = engine();
    if (e.input().key_pressed(kShowAllKey)) {
        // Opening the full list over a timed hint ends that hint for good, since its kind is
        // already recorded in the prefs.
        if (all_) hide();
        else {
            show(true);
            shown_for_ = -1;
        }
        return;
    }
    Object* box = object().find("Mission Box");
    const bool reading = box && box->active_self();
    if (shown_for_ >= 0) {
        // A message that opens over a kind's hints covers them: they wait under it and come
        // back for the rest of their time once it closes.
        if (Object* overlay = object().find(kOverlay)) overlay->set_active(!reading);
        // Time counts only while the hint can be seen, and unscaled, so a changed time scale does
        // not stretch or freeze it.
        if (!reading) shown_for_ += e.time().unscaled_delta_time;
        if (shown_for_ >= showseconds) hide();
    }
    if (all_) return;
    // A kind's keys matter once the player can work its controls.
    game_script* gs = find_game_script();
    Object* panel = object().find("Control button");
    Object* vehicle = gs ? gs->current_vehicle() : nullptr;
    // Nor while a recorded run is shown: the player is watching, not driving.
    if (!vehicle || !panel || !panel->active() || gs->pausestate || e.input().device_input_held()) return;
    // Leaving before last_kind_ is set only delays the hint: the kind still counts as new on the
    // first frame after the box closes. The checks above work the same way.
    if (reading) return;  // reading first
    if (vehicle->name() == last_kind_) return;
    // Remembering the name even for a kind already hinted limits the prefs lookup to frames where
    // the vehicle's name has changed.
    last_kind_ = vehicle->name();
    const std::string key = "hinted_" + last_kind_;
    if (e.prefs().get_int(key) != 0) {
        // A kind already hinted shows nothing, and the keys of the kind before it, still on
        // their time, are not this one's.
        if (shown_for_ >= 0) hide();
        return;
    }
    e.prefs().set_int(key, 1);
    show(false);
    // Zero starts the timer; the next frames add to it until showseconds is reached and hide()
    // sets it back to -1.
    shown_for_ = 0;
}

void key_hints::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["last_kind"] = last_kind_;
    out["all"] = all_;
    out["shown_for"] = shown_for_;
}

}  // namespace hh
