/*
 * Shows the mission time left and warns as it runs out. on_create finds the text and the level's
 * game_script and stores the starting time as the base of the colour thresholds. The repeating
 * displaytime then reads the live gametime, writes the text and picks the colour.
 */
#include "missions/timer.h"

#include <cstdio>

#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"

namespace hh {

namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kAmber{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr Color kRed{1, 0, 0, 1};

}  // namespace

HH_DEFINE_COMPONENT(Timer)
void Timer::describe(TypeBuilder<Timer>& t) { t.method("displaytime", &Timer::displaytime); }

void Timer::on_create() {
    if (Object* time = object().find("time")) text = time->get<Text>();
    if (text) text->color = kGreen;
    Object* camera = scene().find("Main Camera");
    gs = camera ? camera->get<game_script>() : nullptr;
    if (!gs) return;
    // A level without the clock shows no display.
    object().set_active(gs->usegametimer);
    // Whole seconds, taken once and never updated, so gametime must still hold the full mission
    // time here.
    missiontime = static_cast<int>(gs->gametime);
}

void Timer::on_start() { invoke_repeating(&Timer::displaytime, 0, 0.1f); }

void Timer::displaytime() {
    warning = object().get<AudioSource>();
    if (warning) warning->set_mute(engine().prefs().get_int("soundstatus") != 0);
    // At zero or below, the last text and colour stay on screen.
    if (!gs || !(gs->gametime > 0)) return;

    // Steps 90, 80 down to 0, then 90 again, independent of gametime; ten calls of 0.1 s make one
    // round.
    milliseconds = milliseconds == 0 ? 90 : milliseconds - 10;
    const int s = static_cast<int>(gs->gametime);
    if (text) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", s / 60, s % 60, milliseconds);
        text->text = buffer;
        text->alignment = "middle_left";
    }

    // Exactly at half or a fifth the colour stays as it was.
    const double t = gs->gametime;
    const double m = missiontime;
    Color colour;
    bool change = true;
    // With missiontime 100, 60 s left gives green, 30 amber and 10 red.
    if (0.5 * m < t) {
        colour = kGreen;
    } else if (0.2 * m < t && t < 0.5 * m) {
        colour = kAmber;
    } else if (t < 0.2 * m) {
        colour = kRed;
        // Runs on each call below a fifth, so a sound still playing must not be restarted.
        if (warning && !warning->is_playing()) warning->play();
    } else {
        change = false;
    }
    if (change && text) text->color = colour;
}

}  // namespace hh
