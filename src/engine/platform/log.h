#pragma once
// The device log: one line per message on stderr ("I/hookhaul: ..." or "E/hookhaul: ..."),
// and the most recent lines kept in memory so a test or the automation dump can read them.
#include <string>
#include <string_view>
#include <vector>

namespace hh {

void log_info(std::string_view message);
void log_error(std::string_view message);

// The last lines written, oldest first, each with its "I/" or "E/" prefix.
std::vector<std::string> recent_log_lines();
void clear_recent_log_lines();

// How many lines recent_log_lines() keeps.
inline constexpr size_t recent_log_capacity = 64;

}  // namespace hh
