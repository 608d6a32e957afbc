/*
 * The button handlers write the music and sound switches to the stored preferences, and on_frame
 * reads them back every frame to set the marks and mute the click. on_frame also hides the main
 * buttons while the exit dialog or language menu is open, and handles the back key. on_create
 * raises a visit counter that the rate-us check reads 1.5 seconds after on_start. UI objects are
 * looked up by path at each use, and a missing one is skipped.
 */
#include "frontend/tilte_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/ui/rect_transform.h"
#include "frontend/carry_music.h"
#include "frontend/open_link.h"
#include "presentation/menu_animation.h"
#include "presentation/ui_anim.h"

namespace hh {

namespace {

// Plays a window's pop-in again the next time it opens.
void reset_popin(Object* window) {
    if (!window) return;
    if (auto* anim = window->get<menu_animation>()) anim->resetstate();
}

void set_active(Object* o, bool on) {
    if (o) o->set_active(on);
}

// A missing object counts as closed.
bool is_active(const Object* o) { return o && o->active(); }

// The mark shown while a switch is off: on for 1, off for 0, any other value leaves it.
void show_switch_mark(Object* mark, int status) {
    if (!mark) return;
    if (status == 1) mark->set_active(true);
    else if (status == 0) mark->set_active(false);
}

// 0 and 1 swap; any other stored value is left for the player to see unchanged.
void toggle_switch(const char* key, int& last_read) {
    Prefs& prefs = engine().prefs();
    // last_read keeps the value from before the swap: a stored 0 leaves 0 here and 1 in the
    // preferences.
    last_read = prefs.get_int(key);
    if (last_read == 0) prefs.set_int(key, 1);
    else if (last_read == 1) prefs.set_int(key, 0);
}

}  // namespace

HH_DEFINE_COMPONENT(tilte_script)
void tilte_script::describe(TypeBuilder<tilte_script>& t) {
    t.method("LoadLevel", &tilte_script::LoadLevel)
        .method("displaysettings", &tilte_script::displaysettings)
        .method("closesettings", &tilte_script::closesettings)
        .method("togglemusic", &tilte_script::togglemusic)
        .method("togglesound", &tilte_script::togglesound)
        .method("displaylanguage", &tilte_script::displaylanguage)
        .method("closelanguage", &tilte_script::closelanguage)
        .method("closeExit", &tilte_script::closeExit)
        .method("quitgame", &tilte_script::quitgame)
        .method("rateus", &tilte_script::rateus)
        .method("vantro", &tilte_script::vantro)
        .method("facebooklink", &tilte_script::facebooklink)
        .method("dontrate", &tilte_script::dontrate)
        .method("showrateuswindow", &tilte_script::showrateuswindow)
        .method("destroyrateuswindow", &tilte_script::destroyrateuswindow)
        .method("clicksound", &tilte_script::clicksound);
}

Object* tilte_script::ui(const char* name) const {
    // The name may itself be a path, so "music/cancel" reaches the mark inside the switch.
    return scene().find_path(std::string("Canvas/") + name);
}

void tilte_script::on_create() {
    Prefs& prefs = engine().prefs();
    // Counts title screen visits, not application starts; showrateuswindow tests this number.
    prefs.set_int("gamemastercount", prefs.get_int("gamemastercount") + 1);
    engine().device().set_target_frame_rate(60);

    // Only one music object plays across the menus: the first one to arrive is kept.
    backgroundmusic = scene().find("Music");
    // Both lookups come before carry_music, so the fields record the scene as it was before that
    // call.
    loadedbackgroundmusic = scene().find("LoadedMusic");
    carry_music(scene());
}

void tilte_script::on_start() {
    start_sequence(title());
    if (Object* o = scene().find("click")) click = o->get<AudioSource>();
}

Sequence tilte_script::title() {
    co_await wait_seconds(1.5f);
    showrateuswindow();
}

void tilte_script::on_frame() {
    Prefs& prefs = engine().prefs();
    const int music = prefs.get_int("musicstatus");
    const int sound = prefs.get_int("soundstatus");
    show_switch_mark(ui("music/cancel"), music);
    show_switch_mark(ui("sound/cancel"), sound);

    // Any value but 0 mutes, so a stored 2 silences the click yet leaves the mark as it was.
    if (click) click->set_mute(sound != 0);

    Object* exit = ui("Exit");
    Object* language_menu = ui("Language Menu");
    // Taken before the back key is handled, so a dialog opened or closed below affects the buttons
    // from the next frame.
    const bool dialog_open = is_active(exit) || is_active(language_menu);
    for (const char* name : {"Buttons", "Language", "facebook", "Settings"}) set_active(ui(name), !dialog_open);
    // On other platforms this button's state is not touched here.
    if (Device::is_android()) set_active(ui("vantro"), !dialog_open);

    if (engine().input().back_pressed()) {
        // Back closes an open exit dialog; otherwise it opens it, first closing the language menu
        // so the two do not overlap.
        if (is_active(exit)) {
            reset_popin(exit);
            exit->set_active(false);
            return;
        }
        if (is_active(language_menu)) closelanguage();
        set_active(exit, true);
    }
}

void tilte_script::LoadLevel(std::string level) {
    clicksound();
    engine().scenes().load(level);
}

void tilte_script::displaysettings() {
    clicksound();
    Object* music = ui("music");
    Object* sound = ui("sound");
    // The same button opens and closes the switches; settingsdisplayed remembers which comes next.
    if (settingsdisplayed) {
        settingsdisplayed = false;
        set_active(music, false);
        set_active(sound, false);
        return;
    }
    settingsdisplayed = true;
    for (Object* sw : {music, sound}) {
        if (!sw) continue;
        // Only x returns to the start of the slide; the switch keeps its own height.
        if (auto* rt = sw->get<RectTransform>()) rt->set_anchored_position({initialsoundmusicx, rt->anchored_position().y});
        sw->set_active(true);
        if (auto* slide = sw->get<UI_Anim>()) slide->reset();
    }
}

void tilte_script::closesettings() {
    clicksound();
    set_active(ui("music"), false);
    set_active(ui("sound"), false);
    settingsdisplayed = false;
}

void tilte_script::togglemusic() {
    clicksound();
    toggle_switch("musicstatus", musicstatus);
}

void tilte_script::togglesound() {
    clicksound();
    toggle_switch("soundstatus", soundstatus);
}

void tilte_script::displaylanguage() {
    Object* menu = ui("Language Menu");
    // Checked before the click, so pressing again while the menu is open makes no sound.
    if (!menu || menu->active()) return;
    clicksound();
    menu->set_active(true);
}

void tilte_script::closelanguage() {
    clicksound();
    Object* menu = ui("Language Menu");
    reset_popin(menu);
    set_active(menu, false);
}

void tilte_script::closeExit() {
    clicksound();
    Object* exit = ui("Exit");
    reset_popin(exit);
    set_active(exit, false);
}

void tilte_script::quitgame() { engine().device().quit(); }

void tilte_script::rateus() { open_link("store_page"); }

void tilte_script::vantro() { open_link("other_app_page"); }

void tilte_script::facebooklink() { open_link("social_page"); }

// Any stored value but 0 keeps the window from opening on later visits.
void tilte_script::dontrate() { engine().prefs().set_int("dontrate", 1); }

void tilte_script::showrateuswindow() {
    const Prefs& prefs = engine().prefs();
    if (prefs.get_int("dontrate") != 0) return;
    // Opens on every fifth visit, such as 10 or 15, and only once "gamecount" has reached 6.
    if (prefs.get_int("gamemastercount") % 5 != 0) return;
    if (prefs.get_int("gamecount") < 6) return;
    set_active(ui("rate_window"), true);
}

void tilte_script::destroyrateuswindow() { set_active(ui("rate_window"), false); }

void tilte_script::clicksound() {
    // Looked up again on each call, replacing the field; with no "click" object the field becomes
    // null and the handlers stay silent.
    Object* o = scene().find("click");
    click = o ? o->get<AudioSource>() : nullptr;
    if (click) click->play();
}

}  // namespace hh
