/*
 * Replaces a file by way of a temporary one beside it. The order carries the guarantee: data is
 * written and synced before the rename makes it visible, and the folder is synced last.
 */
#include "engine/platform/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace hh {

namespace {

// write(2) until done; false with errno set on failure.
bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal came before anything was written; try again.
            if (errno == EINTR) continue;
            return false;
        }
        // write() may take fewer bytes than asked, so the loop goes on from there.
        done += static_cast<size_t>(n);
    }
    return true;
}

bool fsync_dir(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool replace_file(const std::string& dir, const std::string& file, const std::string& data) {
    const std::string tmp = file + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", tmp.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = write_all(fd, data) && ::fsync(fd) == 0;
    // Kept because close() may overwrite errno before the message is printed.
    const int saved_errno = errno;
    ::close(fd);
    if (!written || ::rename(tmp.c_str(), file.c_str()) != 0) {
        std::fprintf(stderr, "cannot save %s: %s\n", file.c_str(), std::strerror(written ? errno : saved_errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename has already happened, so a failed folder sync is only logged and the call still
    // returns true.
    if (!fsync_dir(dir)) std::fprintf(stderr, "cannot sync folder %s: %s\n", dir.c_str(), std::strerror(errno));
    return true;
}

}  // namespace hh
