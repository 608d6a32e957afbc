/*
 * Runs the region map from stored preferences. On start it reads the region locks, picks the
 * newest open region from them, scrolls the map to that button and then decides on the rate-us
 * window; each step uses what the one before left in the fields. Afterwards the frame hook only
 * handles muting and the back key, and the remaining methods answer the map's buttons.
 */
#include "frontend/main_menu.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "frontend/carry_music.h"
#include "frontend/front_end_time.h"
#include "presentation/menu_animation.h"

namespace hh {

namespace {

// Ends in a slash because map_object appends the object's name directly.
constexpr const char* kMapPath = "Canvas/Panel/holder/objects/map/";
constexpr const char* kStoreLink = "store_page";

// The regions that can be locked, in the order they open.
constexpr std::array<const char*, 4> kLockable = {"nuclear", "docks", "jungle", "desert"};
// Includes the city, which has no lock but whose pulse must stop once a later region takes over.
constexpr std::array<const char*, 5> kRegions = {"city", "nuclear", "docks", "jungle", "desert"};

// Takes null, so callers can pass a lookup's result unchecked.
void set_active(Object* o, bool on) {
    if (o) o->set_active(on);
}

void set_pulse(Object* button, bool on) {
    if (!button) return;
    if (Component* pulse = button->get("growingbutton")) pulse->set_enabled(on);
}

AudioSource* find_click(Scene& s) {
    Object* o = s.find("click");
    return o ? o->get<AudioSource>() : nullptr;
}

}  // namespace

HH_DEFINE_COMPONENT(Main_Menu)
void Main_Menu::describe(TypeBuilder<Main_Menu>& t) {
    t.method("openlevels", &Main_Menu::openlevels)
        .method("closelevels", &Main_Menu::closelevels)
        .method("LoadLevel", &Main_Menu::LoadLevel)
        .method("clicksound", &Main_Menu::clicksound)
        .method("checkscenelockstate", &Main_Menu::checkscenelockstate)
        .method("setbuttonflash", &Main_Menu::setbuttonflash)
        .method("displayrateuswindow", &Main_Menu::displayrateuswindow)
        .method("rateus", &Main_Menu::rateus)
        .method("destroyrateuswindow", &Main_Menu::destroyrateuswindow)
        .method("nevershowrateuswindow", &Main_Menu::nevershowrateuswindow);
}

Object* Main_Menu::map_object(const std::string& name) const {
    return scene().find_path(kMapPath + name);
}

void Main_Menu::on_create() {
    engine().device().set_target_frame_rate(60);
    reset_front_end_time();
    // Both lookups come before carry_music, so the fields record what the scene held on creation.
    backgroundmusic = scene().find("Music");
    loadedbackgroundmusic = scene().find("LoadedMusic");
    carry_music(scene());
}

void Main_Menu::on_start() {
    click = find_click(scene());
    // The order matters: setbuttonflash reads the lock fields filled here and sets the target that
    // SnapTo scrolls to.
    checkscenelockstate();
    setbuttonflash();
    SnapTo(target ? target->get<RectTransform>() : nullptr);
    displayrateuswindow();
}

void Main_Menu::on_frame() {
    if (click) click->set_mute(engine().prefs().get_int("soundstatus") != 0);
    if (engine().input().back_pressed()) engine().scenes().load("Title");
}

void Main_Menu::checkscenelockstate() {
    const Prefs& prefs = engine().prefs();
    // Must stay in the order of kLockable, since one index walks both arrays.
    std::array<int*, 4> fields = {&nuclearlockstatus, &dockslockstatus, &junglelockstatus, &desertlockstatus};
    for (size_t i = 0; i < kLockable.size(); ++i) {
        const std::string region = kLockable[i];
        const int status = prefs.get_int(region + "lockstatus");
        *fields[i] = status;
        // Anything but 0 or 1 is not ours to interpret: the scene's own display stays.
        if (status != 0 && status != 1) continue;
        // The open button and its lock picture are separate objects, and exactly one of them is
        // shown.
        set_active(map_object(region), status == 1);
        set_active(map_object(region + "lock"), status == 0);
    }
}

void Main_Menu::pulse(const std::string& region) {
    for (const char* r : kRegions) set_pulse(map_object(r), region == r);
    // Moves the scroll target along with the pulse, so the map opens on the pulsing button.
    target = map_object(region);
}

void Main_Menu::setbuttonflash() {
    target = map_object("city");
    // Each later test overrides the one before: the newest open region wins.
    const char* newest = nullptr;
    // With nuclear and docks open and jungle locked, this test fails and only the next one holds,
    // giving "docks". With all four locked nothing is chosen: the city stays the target and no
    // pulse is changed.
    if (nuclearlockstatus == 1 && dockslockstatus == 0) newest = "nuclear";
    if (dockslockstatus == 1 && junglelockstatus == 0) newest = "docks";
    if (junglelockstatus == 1 && desertlockstatus == 0) newest = "jungle";
    if (desertlockstatus == 1) newest = "desert";
    if (newest) pulse(newest);
}

void Main_Menu::SnapTo(RectTransform* to) {
    if (!to || !contentPanel || !scrollRect) return;
    // The layout has to be up to date before world positions are read, or the offset would come
    // from stale places.
    layout_ui(scene());
    const Transform& view = scrollRect->object().transform();
    const Vec3 content_world = contentPanel->object().transform().position();
    const Vec3 target_world = to->object().transform().position();
    const Vec2 a = view.inverse_transform_point({content_world.x, content_world.y});
    const Vec2 b = view.inverse_transform_point({target_world.x, target_world.y});
    // Content and button move together, so their difference doesn't depend on the current scroll.
    // With the content's origin at 0 and the button at -300 in view space, y becomes 300 and the
    // content is set there.
    localvar = a - b;
    contentPanel->set_anchored_position({contentPanel->anchored_position().x, localvar.y});
}

void Main_Menu::displayrateuswindow() {
    Prefs& prefs = engine().prefs();
    const int starts = prefs.get_int("MasterGameCount");
    // Checked before anything is stored, so an offline visit doesn't use up the one showing.
    if (!InternetStatus()) return;
    // Passes at 8, 12, 16 and so on; 4 is a multiple too but falls below 6.
    if (starts % 4 != 0 || starts < 6) return;
    // "onceshown" records that the window has opened, "rateusshown" that the player chose to rate
    // or never to be asked.
    if (prefs.get_int("onceshown") == 1 || prefs.get_int("rateusshown") == 1) return;
    prefs.set_int("onceshown", 1);
    set_active(scene().find_path("Canvas/rate_window"), true);
}

bool Main_Menu::InternetStatus() { return engine().device().network_reachable(); }

void Main_Menu::rateus() {
    // Stored before the link is looked up, so the choice counts even when there is no address to
    // open.
    engine().prefs().set_int("rateusshown", 1);
    Device& d = engine().device();
    const std::string url = d.link(kStoreLink);
    if (!url.empty()) d.open_url(url);
}

// Only hides the window; the object stays in the scene and can be shown again.
void Main_Menu::destroyrateuswindow() { set_active(scene().find_path("Canvas/rate_window"), false); }

void Main_Menu::nevershowrateuswindow() {
    engine().prefs().set_int("rateusshown", 1);
    destroyrateuswindow();
}

void Main_Menu::openlevels(std::string levelholder) {
    set_active(scene().find_path("Canvas/" + levelholder), true);
}

void Main_Menu::closelevels(std::string levelholder) {
    Object* holder = scene().find_path("Canvas/" + levelholder);
    // Nothing to close, and no animation to rewind, when the name matches no holder.
    if (!holder) return;
    // The pop-in plays again the next time the holder opens.
    if (Object* anim_object = holder->find("holder_anim"))
        if (auto* anim = anim_object->get<menu_animation>()) {
            anim->firstgrow = true;
            anim->firstskrink = false;
            anim->secondgrow = false;
        }
    holder->set_active(false);
}

void Main_Menu::LoadLevel(std::string level) {
    clicksound();
    // The load is requested straight after the click starts, without waiting for its clip to end.
    engine().scenes().load(level);
}

void Main_Menu::clicksound() {
    // Also refreshes the field that on_frame mutes.
    click = find_click(scene());
    if (click) click->play();
}

}  // namespace hh
