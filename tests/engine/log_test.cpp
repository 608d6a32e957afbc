// The device log: prefixed lines, and the recent ones kept for readers in the same process.
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <string>

namespace hh {
namespace {

TEST(DeviceLog, KeepsTheLatestLinesInOrderWithTheirLevel) {
    clear_recent_log_lines();
    log_info("first");
    log_error("second: Network error");
    EXPECT_EQ(recent_log_lines(), (std::vector<std::string>{"I/hookhaul: first", "E/hookhaul: second: Network error"}));

    for (size_t i = 0; i < recent_log_capacity + 5; ++i) log_info("line " + std::to_string(i));
    const auto lines = recent_log_lines();
    ASSERT_EQ(lines.size(), recent_log_capacity);
    EXPECT_EQ(lines.front(), "I/hookhaul: line 5");
    EXPECT_EQ(lines.back(), "I/hookhaul: line " + std::to_string(recent_log_capacity + 4));
    clear_recent_log_lines();
    EXPECT_TRUE(recent_log_lines().empty());
}

}  // namespace
}  // namespace hh
