#pragma once
// The preference store: 32-bit integers by string key, kept in <dir>/prefs.json.
//
// Every change is on disk when the call returns: the whole store is written to
// prefs.json.tmp, flushed and synced, renamed over prefs.json, and the folder synced. A crash
// at any moment leaves either the old or the new file, never a mix; a leftover .tmp is never
// read.
//
// The file is a JSON object with one entry per line. A damaged file (bad JSON, values that
// are not 32-bit integers, a cut-off end) is reported on stderr and by load_warning(); every
// complete, well-formed entry line is kept, the damaged file is copied to prefs.json.damaged,
// and the store is written back clean. Something that is no regular file, or larger than any
// store (1 MiB), is damaged too: it is moved to prefs.json.damaged unread and the store
// starts empty. Temporary files left by a killed save are removed at start.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

namespace hh {

class Prefs {
public:
    // Empty dir: the user's data folder ($XDG_DATA_HOME/hookhaul or ~/.local/share/hookhaul),
    // created if missing. When no folder can be used the store lives in memory only.
    explicit Prefs(std::string dir);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Grows whenever any store is made or a value of any store changes: whoever keeps a value
    // read from a store reads it again once this has moved.
    static std::uint64_t changes() { return changes_.load(std::memory_order_relaxed); }

    int get_int(const std::string& key, int fallback = 0) const;
    // Writes the store at once (an unchanged value writes nothing).
    void set_int(const std::string& key, int value);
    bool has_key(const std::string& key) const;
    void delete_key(const std::string& key);
    void delete_all();
    const std::map<std::string, int>& all() const { return values_; }

    // Writes the store now; false (and a message on stderr) when it could not.
    bool save();
    // Some save of this store failed (a change may be lost).
    bool save_failed() const { return save_failed_; }

    // What was wrong with the file at load; empty when it loaded cleanly or was absent.
    const std::string& load_warning() const { return load_warning_; }
    const std::string& dir() const { return dir_; }
    std::string file() const;

    // The on-disk text for a set of values, and its reading. Parsing never throws: `warning`
    // is set (non-empty) when the text was damaged, and every well-formed entry is returned.
    static std::string serialize(const std::map<std::string, int>& values);
    static std::map<std::string, int> parse(const std::string& text, std::string& warning);

private:
    void load();
    std::string dir_;
    std::map<std::string, int> values_;
    std::string load_warning_;
    bool save_failed_ = false;
    static inline std::atomic<std::uint64_t> changes_{0};
    static void changed() { changes_.fetch_add(1, std::memory_order_relaxed); }
};

}  // namespace hh
