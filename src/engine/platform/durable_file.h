#pragma once
// Files that survive a crash or a power cut mid-write.
#include <string>

namespace hh {

// Writes `data` to `file` (inside `dir`) durably: written to `file`.tmp, synced, renamed over
// `file`, and the folder synced so the rename itself survives a power cut. A crash at any
// moment leaves either the old or the new file. False (and a message on stderr) on failure,
// with the old file untouched.
bool replace_file(const std::string& dir, const std::string& file, const std::string& data);

}  // namespace hh
