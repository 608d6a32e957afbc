/*
 * Turns the text of an input script into commands sorted by time, and a command back into a line
 * of text. Each line is stripped of its comment, then read word by word, with the verb deciding
 * how the arguments are taken. The first bad line ends the parse with an exception, so a caller
 * gets either a whole script or none.
 */
#include "engine/ui/input_script.h"

#include "engine/platform/key_names.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <set>
#include <sstream>
#include <stdexcept>

namespace hh {

namespace {
// These groups choose how arguments are read: two numbers and an optional finger, or the rest of
// the line as text. `resize` and `key` have branches of their own.
const std::set<std::string> kPointer = {"down", "drag", "up", "tap"};
const std::set<std::string> kPath = {"press", "release", "click"};
const std::set<std::string> kText = {"keydown", "keyup", "dump", "screenshot"};

std::string trim(const std::string& s) {
    // Taking '\r' as a blank lets files with Windows line ends parse like others.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

InputScript parse_input_script(const std::string& text, const std::string& label) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    // This always throws, so the code after a check can rely on what was checked. It captures
    // line_no by reference and so names the line being read.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(label + ":" + std::to_string(line_no) + ": " + why);
    };
    while (std::getline(in, raw)) {
        ++line_no;
        // A '#' cuts the line wherever it stands, even within a path or file name.
        const auto hash = raw.find('#');
        const std::string line = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string at_word;
        InputCommand c;
        c.line = line_no;
        if (!(words >> at_word) || at_word != "at") fail("a command starts with 'at T'");
        // Written as !(at >= 0) rather than at < 0 so that NaN is refused too.
        if (!(words >> c.at) || !(c.at >= 0)) fail("'at' needs a time in seconds");
        if (c.at > kLongestRunSeconds)
            fail("'at' " + (std::ostringstream() << c.at).str() + " is after the longest run (" +
                 std::to_string(static_cast<int>(kLongestRunSeconds)) + " s)");
        if (!(words >> c.verb)) fail("missing command");
        if (kPointer.count(c.verb)) {
            if (!(words >> c.x >> c.y)) fail(c.verb + " needs X Y");
        } else if (kPath.count(c.verb) || kText.count(c.verb)) {
            // The rest of the line is taken whole, so paths, files and key names may contain
            // spaces.
            std::getline(words, c.text);
            c.text = trim(c.text);
            if (c.text.empty()) fail(c.verb + " needs an argument");
            if ((c.verb == "keydown" || c.verb == "keyup") && !known_key_name(c.text))
                fail("unknown key '" + c.text + "' (SDL key names in lower case: left, a, space; pad_ and a controller button; stick_left, stick_up)");
        } else if (c.verb == "resize") {
            if (!(words >> c.x >> c.y) || c.x != std::floor(c.x) || c.y != std::floor(c.y) || c.x < 1 || c.y < 1 ||
                c.x > 16384 || c.y > 16384)
                fail("resize needs W H, whole pixels from 1 to 16384");
            if (std::string more; words >> more) fail("extra words after resize");
        } else if (c.verb == "key") {
            words >> c.text;
            if (c.text != "back") fail("only 'key back' is known");
        } else {
            fail("unknown command '" + c.verb + "'");
        }
        std::string extra;
        if (kPointer.count(c.verb) && (words >> extra)) {
            size_t used = 0;
            try {
                c.finger = std::stoi(extra, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoi stops at the first character it cannot use: "2x" gives 2 with `used` 1 against
            // a size of 2, and is refused. After an exception `used` is 0, which never matches, as
            // the word is not empty.
            if (used != extra.size() || c.finger < 0) fail("after X Y only a finger number may follow");
            if (words >> extra) fail("extra words after " + c.verb);
        }
        script.commands.push_back(std::move(c));
    }
    // The sort must be stable: commands with the same time keep their file order, so a down stays
    // ahead of its up.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.at < b.at; });
    return script;
}

InputScript load_input_script(const std::string& file) {
    // The bytes are read unchanged; parse_input_script() deals with the line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file + ": cannot read the input script");
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse_input_script(ss.str(), file);
}

std::string format_command(const InputCommand& c) {
    std::ostringstream out;
    // With `fixed`, the precision counts decimals: a time of 1.23456 is written as 1.2346, and
    // pointer positions below keep one decimal.
    out << "at " << std::fixed << std::setprecision(4) << c.at << ' ' << c.verb;
    if (kPointer.count(c.verb)) {
        out << ' ' << std::setprecision(1) << c.x << ' ' << c.y;
        // Finger 0 is left out, since the parser takes it as the default.
        if (c.finger != 0) out << ' ' << c.finger;
    } else if (c.verb == "resize") {
        out << ' ' << static_cast<int>(c.x) << ' ' << static_cast<int>(c.y);
    }
    else if (!c.text.empty())
        out << ' ' << c.text;
    return out.str();
}

}  // namespace hh
