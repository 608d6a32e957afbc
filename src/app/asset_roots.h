#pragma once
// Where an installed game keeps its assets: beside its own executable, so the installed tree
// can be moved as a whole. `cmake --install` lays out <prefix>/bin/hookhaul and
// <prefix>/share/hookhaul/{assets,generated}.
#include <string>
#include <vector>

namespace hh::app {

// The installed asset folders (authored, then generated) found relative to the running
// executable; empty when the executable is not installed (it runs from the build tree, whose
// folders the engine knows).
std::vector<std::string> installed_asset_roots();

}  // namespace hh::app
