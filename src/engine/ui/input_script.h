#pragma once
// Timed input scripts: what the player did, replayable headless.
//
// One command per line, '#' starts a comment:  at T COMMAND ARGS...
//   down X Y | drag X Y | up X Y | tap X Y       pointer, screen pixels, origin bottom-left;
//                                                an optional FINGER number after X Y holds
//                                                touches at once (default 0, the mouse)
//   press PATH | release PATH | click PATH       pointer at the centre of a UI object
//   key back | keydown NAME | keyup NAME
//   dump FILE | screenshot FILE
//   resize W H                                   the screen takes that size (pixels)
// T is in seconds of run time; commands run before the first frame that starts at or
// after T, in file order.
#include <string>
#include <vector>

namespace hh {

// The longest run, in seconds of run time: a day. Later times are errors of the script.
inline constexpr double kLongestRunSeconds = 24 * 60 * 60;

struct InputCommand {
    double at = 0;
    std::string verb;
    float x = 0, y = 0;  // pointer commands
    int finger = 0;
    std::string text;    // path, key name or file
    int line = 0;
};

struct InputScript {
    std::vector<InputCommand> commands;
};

// Parses a script; throws std::runtime_error naming the line on a bad line (an unknown
// command or key name, a time that is not a number from 0 to kLongestRunSeconds).
InputScript parse_input_script(const std::string& text, const std::string& file_label = "input");
InputScript load_input_script(const std::string& file);

// One line of the format, for the recorder.
std::string format_command(const InputCommand& c);

}  // namespace hh
