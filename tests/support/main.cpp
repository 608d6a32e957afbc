// The tests' main: GoogleTest, with what each test writes on stderr (the engine's log, the
// content errors a test provokes on purpose, the output of the game binary it runs) held
// back and shown only when that test fails, or when the process dies in the middle of it.
// HH_TEST_LOG=1 in the environment lets everything through as it is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/temp_dir.h"

namespace {

// The capture of the running test: an unlinked temporary file, and where stderr went before.
int capture_fd = -1;
int saved_stderr = -1;

// Copies the capture to the saved stderr; only calls that are safe in a signal handler.
void replay_capture() {
    if (capture_fd < 0 || saved_stderr < 0) return;
    char buffer[4096];
    if (::lseek(capture_fd, 0, SEEK_SET) < 0) return;
    for (ssize_t n; (n = ::read(capture_fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(saved_stderr, buffer + done, static_cast<size_t>(n - done));
            if (w <= 0) return;
            done += w;
        }
    }
}

// A crash, an exit or a sanitizer report in the middle of a test: show what it wrote first.
void release_capture() {
    if (capture_fd < 0) return;
    replay_capture();
    ::dup2(saved_stderr, STDERR_FILENO);
    capture_fd = -1;
}

void on_fatal_signal(int sig) {
    release_capture();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

// Present only in sanitized builds; a sanitizer calls it before it ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

class QuietStderr : public testing::EmptyTestEventListener {
public:
    QuietStderr() {
        saved_stderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, on_fatal_signal);
        std::atexit(release_capture);
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(release_capture);
    }

    void OnTestStart(const testing::TestInfo&) override {
        std::fflush(stderr);
        file_ = std::tmpfile();
        if (!file_) return;
        capture_fd = ::fileno(file_);
        ::fcntl(capture_fd, F_SETFD, FD_CLOEXEC);
        ::dup2(capture_fd, STDERR_FILENO);
    }

    void OnTestEnd(const testing::TestInfo& info) override {
        if (!file_) return;
        std::fflush(stderr);
        ::dup2(saved_stderr, STDERR_FILENO);
        if (info.result()->Failed() && ::lseek(capture_fd, 0, SEEK_END) > 0) {
            // After the failure messages on stdout, before the line that names the test.
            std::fflush(stdout);
            std::fprintf(stderr, "[  STDERR  ] %s.%s wrote:\n", info.test_suite_name(), info.name());
            std::fflush(stderr);
            replay_capture();
        }
        capture_fd = -1;
        std::fclose(file_);
        file_ = nullptr;
    }

private:
    std::FILE* file_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Rasterised sprites go to a cache folder of this process, not the user's: the engines
    // the tests make and the game binaries they start both find it through XDG_CACHE_HOME.
    ::setenv("XDG_CACHE_HOME", (hh::test::process_dir().path() + "/cache").c_str(), 1);
    const char* loud = std::getenv("HH_TEST_LOG");
    if (!loud || std::strcmp(loud, "1") != 0) testing::UnitTest::GetInstance()->listeners().Append(new QuietStderr);
    return RUN_ALL_TESTS();
}
