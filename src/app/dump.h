#pragma once
// The scene as JSON, for tests and outside checks.
#include <string>

#include "engine/core/fields.h"

namespace hh {
class Engine;
}

namespace hh::app {

Json dump_scene(Engine& e);
// Writes the dump; false (and a message on stderr) when the file cannot be written.
bool write_dump(Engine& e, const std::string& file);

}  // namespace hh::app
