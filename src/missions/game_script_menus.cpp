/*
 * Opens and closes the pause and win menus by switching canvas objects, and always pairs that with
 * pausestate and the time scale: 0 while a menu is up, 1 once it closes. Restart and next level
 * raise levelchanging and then load from a sequence that first waits out the click. That flag and
 * loadingdisplayed keep back and showme from acting during a change. Showing a solution leaves by
 * another route: a persistent carrier object takes over the click delay and the load.
 */
#include "controller/game_script.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/core/resources.h"
#include "engine/ui/input_script.h"
#include "missions/solution_showing.h"
#include "missions/typewriter.h"

// The pause and mission-successful menus, the sound switches, and the ways out of a level.
namespace hh {

namespace {

void set_active_at(Scene& scene, std::string_view path, bool on) {
    if (Object* o = scene.find_path(path)) o->set_active(on);
}

void set_time_scale(float scale) { engine().time().time_scale = scale; }

std::optional<std::string> solution_file(const std::string& level) {
    return engine().resources().find_asset("solutions/" + level + ".txt");
}

// The pause menu's switches store 0 (on) and 1 (off); any other value is not theirs to change.
void toggle_switch(const char* key, int& last_read) {
    Prefs& prefs = engine().prefs();
    // last_read keeps the value from before the press: a stored 0 leaves 0 in the member and 1 in
    // the store.
    last_read = prefs.get_int(key);
    if (last_read == 0) prefs.set_int(key, 1);
    else if (last_read == 1) prefs.set_int(key, 0);
}

}  // namespace

void game_script::createpausemenu() {
    if (displaymissionsuccessfulwindow && displaygameoverwindow) return;
    // The waits of a level change run on scaled time: a pause would hold them. A showing
    // is not paused: the player's touch ends it.
    if (levelchanging || showing()) return;
    Scene& s = scene();
    set_active_at(s, "Canvas/Pause Menu/showme", hassolution());
    set_active_at(s, "Canvas/Control button", false);
    set_active_at(s, "Canvas/Pause Menu", true);
    pausestate = true;
    set_time_scale(0);
    displaypausewindow = true;
}

void game_script::destroypausemenu() {
    // With no pause window open this does nothing, so showmissiontext can call it without checking
    // first.
    if (!displaypausewindow) return;
    Scene& s = scene();
    // An open mission box keeps the panel hidden until the player closes the box.
    const Object* text = s.find_path("Canvas/Mission Box/mission box/mission text");
    const Typewriter* writer = text ? text->get<Typewriter>() : nullptr;
    if (!writer || !writer->displaymissionbox) set_active_at(s, "Canvas/Control button", true);
    set_active_at(s, "Canvas/Pause Menu", false);
    pausestate = false;
    set_time_scale(1);
    displaypausewindow = false;
    pausestopallactions();
}

void game_script::createpmissionsuccessfulmenu() {
    if (displaygameoverwindow) return;
    masterstop = true;
    pausestopallactions();
    stop_all_sequences();
    // stop_all_sequences has just cancelled any load still waiting on its click, so the flag must
    // drop too, or back and showme would stay blocked.
    levelchanging = false;

    Scene& s = scene();
    set_active_at(s, "Canvas/Control button", false);
    set_active_at(s, "Canvas/Mission Successful Menu", true);
    pausestate = true;
    set_active_at(s, "Canvas/Mission Successful Menu/like", false);
    set_time_scale(0);
    displaymissionsuccessfulwindow = true;

    // A showing only shows: its win is not the player's.
    if (!showing()) nextlevel();
    showresult();
}

void game_script::destroymissionsuccessfulmenu() {
    Scene& s = scene();
    set_active_at(s, "Canvas/Control button", true);
    set_active_at(s, "Canvas/Mission Successful Menu", false);
    pausestate = false;
    set_time_scale(1);
}

void game_script::restartlevel() {
    Prefs& prefs = engine().prefs();
    // With 7 stored, 6 is written back and the reload's own count makes it 7 again, so a restart
    // adds nothing.
    gamecount = prefs.get_int("gamecount");
    // The reloaded level counts itself again.
    prefs.set_int("gamecount", gamecount - 1);
    levelchanging = true;
    start_sequence(loadlevelsound(engine().scenes().active().name()));
}

void game_script::back() {
    if (loadingdisplayed || levelchanging) return;
    clicksound();
    // The win and game-over menus raise pausestate as well; with only one of those open,
    // destroypausemenu returns at its first check and the menu stays.
    if (pausestate) destroypausemenu();
    else createpausemenu();
}

void game_script::loadlevel(std::string level) {
    clicksound();
    engine().scenes().load(level);
}

void game_script::loadlevelnextbutton() {
    levelchanging = true;
    start_sequence(loadnextlevelsound());
}

void game_script::createloadingscene() {
    // Raised before the overlay is created, so back and showme are blocked even if instantiate
    // returns null.
    loadingdisplayed = true;
    Object* canvas = scene().find_path("Canvas");
    loading = scene().instantiate("loading", canvas);
    if (loading)
        if (Object* bar = loading->find("obj")) bar->transform().set_local_scale({0.75f, 0.75f, 0.75f});
}

void game_script::clicksound() {
    // Looked up afresh on each press; a scene without the object leaves click null, and the
    // callers then wait zero seconds.
    Object* o = scene().find("click");
    click = o ? o->get<AudioSource>() : nullptr;
    if (click) click->play();
}

void game_script::togglemusic() {
    clicksound();
    toggle_switch("musicstatus", musicstatus);
}

void game_script::togglesound() {
    clicksound();
    toggle_switch("soundstatus", soundstatus);
}

void game_script::incrementgamecount() {
    Prefs& prefs = engine().prefs();
    gamecount = prefs.get_int("gamecount");
    prefs.set_int("gamecount", gamecount + 1);
}

// Tests only that a solution file is found, not that it parses: showme can still give up on a file
// that hassolution accepts.
bool game_script::hassolution() const { return solution_file(engine().scenes().active().name()).has_value(); }

bool game_script::showing() const { return solution_showing::of(engine().scene()) != nullptr; }

void game_script::showme() {
    if (levelchanging || loadingdisplayed || showing()) return;
    const std::string level = engine().scenes().active().name();
    const auto file = solution_file(level);
    if (!file) return;
    // Everything that can fail comes before the count and levelchanging are touched, so an early
    // return leaves the level playable.
    InputScript solution;
    try {
        solution = load_input_script(*file);
    } catch (const std::exception&) {
        return;  // a damaged solution shows nothing
    }
    Object* carrier = scene().instantiate("Templates/Showing");
    auto* showing = carrier ? carrier->get<solution_showing>() : nullptr;
    if (!showing) return;
    // solution_showing::of finds the carrier by this name, and showing() depends on it.
    carrier->set_name("Showing");
    engine().scenes().make_persistent(*carrier);
    clicksound();
    // As a restart: the shown level counts itself again.
    Prefs& prefs = engine().prefs();
    gamecount = prefs.get_int("gamecount");
    prefs.set_int("gamecount", gamecount - 1);
    levelchanging = true;
    // The click length goes along as a delay because play waits on real time, which runs on while
    // the pause menu holds scaled time at 0.
    showing->begin(level, std::move(solution), click ? click->clip_length() : 0.0f);
}

// The name is taken by value so that the sequence owns its copy across the wait; restartlevel's
// string may be gone by then.
Sequence game_script::loadlevelsound(std::string level) {
    clicksound();
    co_await wait_seconds(click ? click->clip_length() : 0.0f);
    engine().scenes().load(level);
}

Sequence game_script::loadnextlevelsound() {
    clicksound();
    co_await wait_seconds(click ? click->clip_length() : 0.0f);
    start_sequence(LevelCoroutine(leveltoload));
}

Sequence game_script::LevelCoroutine(std::string level) {
    co_await wait_seconds(0.1f);
    engine().scenes().load(level);
}

}  // namespace hh
