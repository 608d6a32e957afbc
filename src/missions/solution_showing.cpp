#include "missions/solution_showing.h"

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"

namespace hh {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The shown level has ended: won or lost, its menu is up.
bool level_ended(const game_script* gs) {
    return gs && (gs->displaymissionsuccessfulwindow || gs->displaygameoverwindow);
}

}  // namespace

HH_DEFINE_COMPONENT(solution_showing)
void solution_showing::describe(TypeBuilder<solution_showing>&) {}

solution_showing* solution_showing::of(Scene& scene) {
    Object* o = scene.find("Showing");
    auto* s = o ? o->get<solution_showing>() : nullptr;
    return s && !s->shown_.empty() && s->shown_ == scene.name() ? s : nullptr;
}

void solution_showing::begin(std::string level, InputScript solution, float delay) {
    level_ = std::move(level);
    player_.emplace(std::move(solution));
    start_sequence(play(delay));
}

Sequence solution_showing::play(float delay) {
    // The menu the player pressed in is frozen: the click plays out on real time.
    co_await wait_real_seconds(delay);
    Engine& e = engine();
    e.input().hold_device_input(true);
    e.time().fixed_frames = true;
    e.time().time_scale = 1;
    e.device().set_random_seed(Device::default_seed);
    e.restart_scaled_clock();
    e.scenes().load(level_);
    shown_ = level_;
    // Input fed now is the first frame's of the new level, as before a replay's first frame.
    player_->play_due(e, 0);
    double ended_at = -1;
    for (frame_ = 0;; ++frame_) {
        co_await next_frame();
        if (e.input().held_presses() > 0) break;  // the player wants the level
        if (ended_at < 0 && (level_ended(find_game_script()) || player_->finished())) ended_at = e.time().real_time;
        if (ended_at >= 0) {
            if (e.time().real_time - ended_at >= holdseconds) break;
            continue;  // the end stays on screen; nothing more is fed
        }
        player_->play_due(e, (frame_ + 1) * kFrame);
    }
    give_level_back();
}

void solution_showing::give_level_back() {
    if (given_back_) return;
    given_back_ = true;
    Engine& e = engine();
    if (player_) player_->release_keys(e);
    e.input().hold_device_input(false);
    e.time().fixed_frames = false;
    e.time().time_scale = 1;
    shown_.clear();
    // As a restart: the fresh level counts itself again.
    Prefs& prefs = e.prefs();
    prefs.set_int("gamecount", prefs.get_int("gamecount") - 1);
    e.scenes().load(level_);
    scene().destroy(object());
}

void solution_showing::on_destroy() {
    // Gone with its scene (the game closed, another scene loaded): the player's input and
    // the clock are theirs again.
    if (given_back_ || !Engine::exists()) return;
    engine().input().hold_device_input(false);
    engine().time().fixed_frames = false;
}

void solution_showing::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["level"] = level_;
    out["shown"] = shown_;
    out["frame"] = frame_;
}

}  // namespace hh
