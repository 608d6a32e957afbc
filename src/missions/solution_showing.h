#pragma once
// "Show me how": a level's recorded solution played on screen. The object that carries it
// (an instance of "Templates/Showing", with a banner saying what is going on) survives the
// change to the level it shows: it waits for the click, starts the level afresh as a
// headless run starts it (scaled clock, physics phase and random numbers from their
// beginnings, exact 1/60 s frames), and feeds it the solution's input at the very frames a
// replay of the solution meets it. Meanwhile the player's own input is held back; their
// first touch or key, the level's end (held a moment on screen) or the end of the solution
// gives the level back fresh. A shown level writes no progress, stars or times.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/script_player.h"

namespace hh {

class Scene;

class solution_showing : public Behaviour {
    HH_COMPONENT(solution_showing)
public:
    HH_FIELD(float, holdseconds, 3);  // real seconds an ended level stays on screen

    // Starts the showing of `level` with its solution, after `delay` real seconds.
    void begin(std::string level, InputScript solution, float delay);
    // The level shown now, or empty.
    const std::string& shown_level() const { return shown_; }

    // The showing that plays the live scene's level, or null.
    static solution_showing* of(Scene& scene);

    void on_destroy() override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<solution_showing>& t);

private:
    Sequence play(float delay);
    // Ends the showing: the level again, fresh, for the player.
    void give_level_back();

    std::string level_, shown_;
    std::optional<ScriptPlayer> player_;
    int frame_ = 0;  // frames of the shown level so far
    bool given_back_ = false;
};

}  // namespace hh
