/*
 * Writes each message to stderr and to a bounded in-memory queue under one lock, so both keep the
 * same order across threads.
 */
#include "engine/platform/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace hh {

namespace {

// Ads callbacks and loader threads may log too, so the buffer is locked.
std::mutex& log_mutex() {
    // Built on first use, so logging works even during static initialisation.
    static std::mutex m;
    return m;
}

// Callers must hold log_mutex() while they use the reference.
std::deque<std::string>& recent() {
    static std::deque<std::string> lines;
    return lines;
}

void write_line(char level, std::string_view message) {
    std::string line;
    line.reserve(message.size() + 12);
    line += level;
    line += "/hookhaul: ";
    line += message;
    std::lock_guard lock(log_mutex());
    std::fprintf(stderr, "%s\n", line.c_str());
    auto& lines = recent();
    lines.push_back(std::move(line));
    while (lines.size() > recent_log_capacity) lines.pop_front();
}

}  // namespace

void log_info(std::string_view message) { write_line('I', message); }
void log_error(std::string_view message) { write_line('E', message); }

std::vector<std::string> recent_log_lines() {
    std::lock_guard lock(log_mutex());
    // The copy is complete before the lock is released.
    return {recent().begin(), recent().end()};
}

void clear_recent_log_lines() {
    std::lock_guard lock(log_mutex());
    recent().clear();
}

}  // namespace hh
