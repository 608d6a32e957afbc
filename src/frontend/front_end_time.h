#pragma once
// The time scale of the front-end scenes, set by the level loader, the region map and the
// region scenes on creation.

namespace hh {

// Every front-end scene starts at time scale 1: a level left from a frozen menu would
// otherwise carry time scale 0 into the menus and stop every scaled wait there.
void reset_front_end_time();

}  // namespace hh
