/*
 * Runs a level from the camera's object: it finds the current vehicle, keeps the camera on it, has
 * the goals tested and keeps the menus and buttons in step with the game's state. on_create()
 * prepares the scene, on_start() schedules the repeating checks, on_physics_step() moves the
 * camera, and on_frame() handles the interface and the back key. They share fields such as
 * `pausestate`, `levelchanging` and `vehicleindex`. Scene objects are looked up by path and
 * skipped when absent. Lookups that scripts repeat every frame are cached until the object tree
 * changes.
 */
#include "controller/game_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "controller/vehicle_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/ads.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace hh {

HH_DEFINE_COMPONENT(game_script)
void game_script::describe(TypeBuilder<game_script>& t) {

    t.method("followcurrentobject", &game_script::followcurrentobject);
    t.method("pausestopallactions", &game_script::pausestopallactions);
    t.method("preserveaspect", &game_script::preserveaspect);
    t.method("resizeelements", &game_script::resizeelements);
    t.method("createbackbutton", &game_script::createbackbutton);
    t.method("movevehicle", &game_script::movevehicle);
    t.method("switchvehicle", &game_script::switchvehicle);
    t.method("vehiclesound", &game_script::vehiclesound);
    t.method("displaycontrols", &game_script::displaycontrols);
    t.method("joint1action", &game_script::joint1action);
    t.method("joint2action", &game_script::joint2action);
    t.method("joint3action", &game_script::joint3action);
    t.method("jointhookaction", &game_script::jointhookaction);
    t.method("changehookbuttonstate", &game_script::changehookbuttonstate);
    t.method("movetonextcheckpoint", &game_script::movetonextcheckpoint);
    t.method("gamevictorycheckstate", &game_script::gamevictorycheckstate);
    t.method("displayintermediatebox", &game_script::displayintermediatebox);
    t.method("intermediatebox", &game_script::intermediatebox);
    t.method("showmissiontext", &game_script::showmissiontext);
    t.method("gametimerdecrement", &game_script::gametimerdecrement);
    t.method("creategameovermenu", &game_script::creategameovermenu);
    t.method("destroygameovermenu", &game_script::destroygameovermenu);
    t.method("createpausemenu", &game_script::createpausemenu);
    t.method("destroypausemenu", &game_script::destroypausemenu);
    t.method("createpmissionsuccessfulmenu", &game_script::createpmissionsuccessfulmenu);
    t.method("destroymissionsuccessfulmenu", &game_script::destroymissionsuccessfulmenu);
    t.method("restartlevel", &game_script::restartlevel);
    t.method("back", &game_script::back);
    t.method("loadlevel", &game_script::loadlevel);
    t.method("loadlevelnextbutton", &game_script::loadlevelnextbutton);
    t.method("createloadingscene", &game_script::createloadingscene);
    t.method("clicksound", &game_script::clicksound);
    t.method("togglemusic", &game_script::togglemusic);
    t.method("togglesound", &game_script::togglesound);
    t.method("incrementgamecount", &game_script::incrementgamecount);
    t.method("nextlevel", &game_script::nextlevel);
    t.method("videorewardlevel", &game_script::videorewardlevel);
    t.method("LoadRewardedAd", &game_script::LoadRewardedAd);
    t.method("playvideo", &game_script::playvideo);
    t.method("showme", &game_script::showme);
}

// Tries the first root before searching the scene. The shortcut needs that root to be active as
// well as rightly named; otherwise find() decides.
Object* find_main_camera(const Scene& scene) {
    static constexpr std::string_view name = "Main Camera";
    const auto& roots = scene.roots();
    if (!roots.empty() && roots.front()->active() && roots.front()->name() == name) return roots.front().get();
    return scene.find(name);
}

game_script* find_game_script() {
    if (!Engine::exists()) return nullptr;
    // Most scripts ask every frame; the answer holds while the object tree does.
    static const Scene* asked_in = nullptr;
    static std::uint64_t asked_at = 0;
    static game_script* answer = nullptr;
    const Scene& scene = engine().scene();
    // The first call misses because asked_in is still null. A null answer is kept as well, so a
    // scene without a controller is not searched again until the tree changes.
    if (&scene == asked_in && tree_changes() == asked_at) return answer;
    Object* camera = find_main_camera(scene);
    answer = camera ? camera->get<game_script>() : nullptr;
    asked_in = &scene;
    asked_at = tree_changes();
    return answer;
}

// Null for an index outside the list: with 3 vehicles only 0 to 2 name one. Callers have to test
// the result.
Object* game_script::current_vehicle() const {
    if (vehicleindex < 0 || vehicleindex >= static_cast<int>(vehicles.size())) return nullptr;
    return vehicles[static_cast<size_t>(vehicleindex)];
}

// Without a current vehicle this still returns a usable kind, so callers need no null test.
const VehicleKind& game_script::current_kind() const {
    Object* v = current_vehicle();
    if (!v) return other_vehicle_kind();
    // An address can be reused once an object is destroyed, so the pointer alone does not prove
    // that it is the same vehicle; the tree's change count is compared as well.
    if (v != kind_of_ || tree_changes() != kind_at_ || !kind_) {
        // Only the address is kept, so the kind returned by vehicle_kind() has to outlive this
        // cache.
        kind_ = &vehicle_kind(v->name());
        kind_of_ = v;
        kind_at_ = tree_changes();
    }
    return *kind_;
}

// Extends the base's dump with the controller's progress flags; `objectstate` becomes an array in
// index order.
void game_script::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    Json states = Json::array();
    for (bool s : objectstate) states.push_back(s);
    out["objectstate"] = states;
    out["fireboxdisplayed"] = fireboxdisplayed;
    out["fillboxdisplayed"] = fillboxdisplayed;
    out["arrangeboxdisplayed"] = arrangeboxdisplayed;
    out["firearrowdisplayed"] = firearrowdisplayed;
    out["fillarrowdisplayed"] = fillarrowdisplayed;
    out["arrangearrowdisplayed"] = arrangearrowdisplayed;
    out["shiparrowdisplayed"] = shiparrowdisplayed;
    out["personalarrowdisplayed"] = personalarrowdisplayed;
    out["anchoredtextxposition"] = anchoredtextxposition;
    out["masterstop"] = masterstop;
    out["displaypausewindow"] = displaypausewindow;
    out["displaygameoverwindow"] = displaygameoverwindow;
    out["displaymissionsuccessfulwindow"] = displaymissionsuccessfulwindow;
    out["loadingdisplayed"] = loadingdisplayed;
    out["levelchanging"] = levelchanging;
    out["gamecount"] = gamecount;
    // can_show() is asked only when an ad object exists; without one the dump says false.
    out["rewarded_ad_ready"] = rewardedAd && rewardedAd->can_show();
    out["videoshown"] = videoshown;
    out["playtime"] = playtime;
    out["resultstars"] = resultstars;
    out["resulttenths"] = resulttenths;
}

namespace {

constexpr const char* kMissionText = "Canvas/Mission Box/mission box/mission text";

Object* at(Scene& scene, std::string_view path) { return scene.find_path(path); }

// Null both when the path leads nowhere and when the object lacks the component, so callers need
// only one test.
template <class T>
T* component_at(Scene& scene, std::string_view path) {
    Object* o = scene.find_path(path);
    return o ? o->get<T>() : nullptr;
}

void set_active_at(Scene& scene, std::string_view path, bool on) {
    if (Object* o = scene.find_path(path)) o->set_active(on);
}

// A switch's cross: shown while the stored value is 1 (off), hidden while it is 0 (on).
void show_switch_mark(Scene& scene, std::string_view path, int stored) {
    // Any other stored value leaves the mark as it is.
    if (stored == 0) set_active_at(scene, path, false);
    else if (stored == 1) set_active_at(scene, path, true);
}

}  // namespace

void game_script::on_create() {
    Engine& e = engine();
    Scene& s = scene();
    camera_ = object().get<Camera>();

    preserveaspect();
    resizeelements();
    e.ads().set_ios_app_pause_on_background(true);
    e.device().set_target_frame_rate(60);
    if (camera_) camera_->size = 7.2f;

    loadedbackgroundmusic = s.find("LoadedMusic");
    if (loadedbackgroundmusic) s.destroy(*loadedbackgroundmusic);

    // The boundary objects stand 25 units outside the camera's limits: an xmin of 0 puts the left
    // one at x = -25. Their y and z are set to 0.
    if (Object* left = at(s, "Boundary/left")) left->transform().set_position({xmin - 25, 0, 0});
    if (Object* right = at(s, "Boundary/right")) right->transform().set_position({xmax + 25, 0, 0});

    createbackbutton();
    fit_mission_box();
    localise_level();
    // Places the camera at once instead of leaving that to the first physics step.
    followcurrentobject();
}

void game_script::on_start() {
    Engine& e = engine();
    Scene& s = scene();
    if (Text* text = component_at<Text>(s, kMissionText)) text->font = FontRef{"RifficFree-Bold"};
    // The audio system belongs to the engine, so a pause set earlier could outlast the scene that
    // set it.
    e.audio().set_paused(false);
    incrementgamecount();
    e.ads().initialize([] {});
    LoadRewardedAd();
    set_active_at(s, "Canvas/Pause Menu", false);
    // max() keeps a negative count from becoming a huge size_t: an objectcount of -1 gives an
    // empty list.
    objectstate.assign(static_cast<size_t>(std::max(objectcount, 0)), false);
    // Both repeat from a delay of 0: the victory check five times a second, the timer step ten
    // times.
    invoke_repeating(&game_script::gamevictorycheckstate, 0, 0.2f);
    invoke_repeating(&game_script::gametimerdecrement, 0, 0.1f);

    open_mission_box();
    // The UI takes touches only. The engine's event system already does: a desktop mouse
    // arrives as touches, and keys reach the controls by pressing them (KeyControls), so
    // there is no separate mouse-and-keyboard module to remove.
}

void game_script::on_physics_step() {
    // Comes before the camera code, which reads the body's position.
    move_flying_or_floating();

    Vec3 p = transform().position();
    // While switchobj is set the camera glides to the body of `newtransform` instead of jumping to
    // it as followcurrentobject() does.
    if (switchobj) {
        Object* body = newtransform ? newtransform->find("body") : nullptr;
        // With no body the target is the camera's own x, so the gap is 0 and the glide ends in
        // this step.
        const float target = body ? body->transform().position().x : p.x;
        // The glide closes a fixed share of the gap per step, which in floating point can stall
        // an ulp short of the target for good; a gap this small counts as arrived.
        constexpr float arrived = 1e-4f;
        if (std::abs(target - p.x) > arrived) {
            // With a delta_time of 0.02 the share is 0.1, so a gap of 10 units shrinks to 9, then
            // to 8.1. The clamp prevents overshooting when a step is longer than 0.2 seconds.
            const float share = std::clamp(engine().time().delta_time * 5, 0.0f, 1.0f);
            p.x += (target - p.x) * share;
        } else {
            // Lands exactly on the target; from the next step on the camera follows the current
            // vehicle directly.
            p.x = target;
            switchobj = false;
        }
        transform().set_position(p);
    } else {
        followcurrentobject();
    }

    // Read again because followcurrentobject() moves the transform itself and leaves the local
    // copy behind.
    p = transform().position();
    // std::clamp is undefined when its low bound exceeds the high one. The max() turns such limits
    // into a single point: xmin 10 with xmax 4 holds the camera at 10.
    const float clamped = std::clamp(p.x, xmin, std::max(xmin, xmax));
    if (clamped != p.x) transform().set_position({clamped, p.y, p.z});

    // In this method masterstop holds back only the completion tests; the movement above still
    // runs.
    if (!masterstop) run_completion_tests();
}

void game_script::on_frame() {
    Engine& e = engine();
    Scene& s = scene();
    Prefs& prefs = e.prefs();

    // The flag is cleared first so that one video is handled once. Setting levelchanging makes the
    // back key below do nothing while the new level is on its way.
    if (videoshown) {
        videoshown = false;
        destroygameovermenu();
        videorewardlevel();
        levelchanging = true;
        start_sequence(LevelCoroutine(leveltoload));
    }

    if (Object* panel = at(s, "Canvas/Control button")) {
        if (Object* back_button = panel->find("backbutton")) {
            const bool shown = panel->active_self();
            if (auto* image = back_button->get<Image>()) image->set_enabled(shown);
            back_button->set_active(shown);
        }
    }
    // The switch button shows only with several vehicles. Its child "Timer" is the clock's
    // display, so a single vehicle against the clock keeps the object and hides the button.
    if (Object* switch_button = at(s, "Canvas/Control button/Switch")) {
        // With one vehicle and no clock the whole object goes inactive; with several, its image
        // and button are left as they are.
        const bool several = vehicles.size() > 1;
        switch_button->set_active(several || usegametimer);
        if (!several && usegametimer) {
            if (auto* image = switch_button->get<Image>()) image->set_enabled(false);
            if (auto* button = switch_button->get<Button>()) button->interactable = false;
        }
    }

    displaycontrols();
    changehookbuttonstate();

    // Both marks are set from the store every frame, so a changed switch shows without its toggle
    // having to update them.
    show_switch_mark(s, "Canvas/Pause Menu/music/cancel", prefs.get_int("musicstatus"));
    show_switch_mark(s, "Canvas/Pause Menu/sound/cancel", prefs.get_int("soundstatus"));

    // Back opens or closes the pause menu, and is ignored during loading or a level change so that
    // no menu opens over it.
    if (e.input().back_pressed() && !loadingdisplayed && !levelchanging) {
        clicksound();
        if (pausestate) destroypausemenu();
        else createpausemenu();
    }

    if (explosionoccured) creategameovermenu();
    // This does not ask usegametimer, so a level without a clock also needs a gametime above 0.
    // The call repeats on each frame while the condition holds, so creategameovermenu() has to
    // tolerate being called again.
    if (gametime <= 0) creategameovermenu();
    if (displaygameoverwindow && at(s, "Canvas/Gameover Menu") && at(s, "Canvas/Gameover Menu")->active_self())
        showvideooffer();

    const int sound = prefs.get_int("soundstatus");
    if (Object* click_object = s.find("click")) {
        click = click_object->get<AudioSource>();
        // Any value but 0 mutes the click, the same reading as sound_switch_on().
        if (click) click->set_mute(sound != 0);
    }

    if (!pausestate) show_mission_box_while_writing();
    // Called on paused frames too, so any exception for a pause has to be made inside it.
    countplaytime();

    displayintermediatebox();

    // The displayed flags let each of the two arrows start once rather than on every frame its
    // conditions hold; the ship's arrow also waits for `shiphooked`.
    if (shiphooked && useintermediateshiparrow && !shiparrowdisplayed) {
        start_hint_arrow(shipdirection);
        shiparrowdisplayed = true;
    }
    if (useintermediatepersonalarrow && !personalarrowdisplayed) {
        start_hint_arrow(personaldirection);
        personalarrowdisplayed = true;
    }
}

// Only going to the background acts: on return the menu stays open, and a game already paused is
// not given a second one.
void game_script::on_application_pause(bool paused) {
    if (paused && !pausestate) createpausemenu();
}

void game_script::followcurrentobject() {
    if (!followvehiclescript) return;
    Object* vehicle = current_vehicle();
    Object* body = vehicle ? vehicle->find("body") : nullptr;
    // Stored before the null test, so a vehicle without a body clears the field instead of leaving
    // the previous body in it.
    currentobjecttransform = body;
    if (!body) return;
    Vec3 p = transform().position();
    // Only x is taken over; the camera keeps its own y and z.
    p.x = body->transform().position().x;
    transform().set_position(p);
}

void game_script::preserveaspect() {
    static constexpr const char* kImages[] = {
        "Canvas/Pause Menu/mainmenu/child",           "Canvas/Pause Menu/restart/child",
        "Canvas/Pause Menu/resume/child",             "Canvas/Gameover Menu/restart/child",
        "Canvas/Gameover Menu/mainmenu/child",        "Canvas/Mission Successful Menu/mainmenu/child",
        "Canvas/Mission Successful Menu/restart/child", "Canvas/Mission Successful Menu/next_level/child"};
    for (const char* path : kImages)
        if (auto* image = component_at<Image>(scene(), path)) image->preserve_aspect = true;
}

// The scale is set, not multiplied, so a second call still gives 0.8.
void game_script::resizeelements() {
    for (const char* path : {"Canvas/Pause Menu/black_background", "Canvas/Pause Menu/background"})
        if (Object* o = at(scene(), path)) o->transform().set_local_scale({0.8f, 0.8f, 0.8f});
}

// Nothing here looks for an existing button, so a second call would add another.
void game_script::createbackbutton() {
    Object* panel = at(scene(), "Canvas/Control button");
    if (!panel) return;
    // on_frame() finds the button under the panel by this new name; without the renaming it would
    // not follow the panel's visibility.
    if (Object* button = scene().instantiate("back", panel)) button->set_name("backbutton");
}

}  // namespace hh
