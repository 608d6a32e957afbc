#pragma once
// The name a burning load goes by: "transformer" while any fire burns, which keeps it off
// the hook's list of loads, and "log" once the last fire is out, which puts it on.
namespace hh {

inline const char* burning_load_name(bool fires_out) { return fires_out ? "log" : "transformer"; }

}  // namespace hh
