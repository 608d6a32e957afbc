#pragma once
// Opens one of the settings' links by name; the title screen and its cross-promotion button
// share it.

namespace hh {

// A link with no address in the settings opens nothing.
void open_link(const char* name);

}  // namespace hh
