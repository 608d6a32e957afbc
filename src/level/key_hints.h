#pragma once
// The keyboard's side of the control panel on desktop, on the level's "Canvas" beside its
// KeyControls. On creation it applies the player's key map, the file `keys.json` in the
// per-user folder (written with the game's own keys when it is missing): each entry names a
// control ("Left", "Right", "joint3Up", "joint3Down", "jointhook", "Switch", "stick_up",
// "stick_down", "stick_left", "stick_right") and the keys that work it, and replaces that
// control's keyboard keys (game-controller keys stay).
//
// Then it names the keys in the overlay "Key Hints": the first time a vehicle kind becomes
// current with the control panel shown, its rows for the controls that kind shows, for
// `showseconds` real seconds (remembered under "hinted_<kind>"); F1 shows every row until F1
// again. Each row of "Key Hints" has a localised "label" and a "keys" text it fills from
// the bindings, so the hints follow the key map. Phones have no keys: there it does nothing.
#include <string>

#include "engine/core/behaviour.h"

namespace hh {

class KeyControls;

class key_hints : public Behaviour {
    HH_COMPONENT(key_hints)
public:
    HH_FIELD(float, showseconds, 6);

    // The rows of "Key Hints", in the order they stack.
    static constexpr const char* rows[] = {"drive", "stick", "joint3", "hook", "switch"};

    // The keyboard keys bound to a row, as shown ("Left / Right", "W A S D").
    std::string row_keys(const std::string& row) const;
    bool showing_all() const { return all_; }

    void on_create() override;
    void on_frame() override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<key_hints>& t);

private:
    void apply_key_map();
    void show(bool all);
    void hide();
    bool row_visible(const std::string& row) const;

    KeyControls* keys_ = nullptr;
    std::string last_kind_;
    bool all_ = false;
    float shown_for_ = -1;  // real seconds the kind's hint has shown; -1 while hidden
};

}  // namespace hh
