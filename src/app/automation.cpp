/*
 * Connects input scripts to the dump and screenshot writers, whose false result on failure passes
 * back through the player.
 */
#include "app/automation.h"

#include <cstdio>

#include "app/dump.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace hh::app {

ScriptPlayer make_player(InputScript script) {
    return ScriptPlayer(std::move(script), [](Engine& e, const InputCommand& c) {
        return c.verb == "dump" ? write_dump(e, c.text) : take_screenshot(e, c.text);
    }, /*as_device=*/true);
}

bool take_screenshot(Engine& e, const std::string& file) {
    // Draws the current state first, so the picture does not depend on an earlier render.
    e.render();
    if (!e.renderer().screenshot(file)) {
        std::fprintf(stderr, "%s: could not save the screenshot\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace hh::app
