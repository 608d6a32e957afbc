// The preference store: durability across a killed process, damaged files, odd keys, and
// where the store lives.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/platform/prefs.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace hh {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

using test::write_file;
// A missing file becomes a visible marker, so a comparison fails with readable output instead of
// on an empty optional.
std::string slurp(const fs::path& file) { return Resources::read_file(file.string()).value_or("<missing>"); }

TEST(PlatformPrefs, OddKeysAndExtremeValuesRoundTrip) {
    const test::TempDir folder("prefs_keys");
    const std::string& dir = folder.path();
    const Values values = {
        {"", 1},
        {" ", 2},
        {"plain_key", INT_MAX},
        {"negative", INT_MIN},
        {"zero", 0},
        {"quote\"inside", 3},
        {"back\\slash", 4},
        {"line\nbreak", 5},
        {"cr\rtab\t", 6},
        {std::string("nul\0byte", 8), 7},
        {"\x01\x1f\x7f", 8},
        {"\"}: 99,\n\"injected\": 1,\n", 9},  // looks like our own layout
        {"{", 10},
        {"}", 11},
        {"ünïcødé", 12},
        {"한국어 키", 13},
        {"トラック 🚜", 14},
        {"\xff\xfe not utf-8", 15},
        {"\xed\xb2\x80", 16},    // the bytes of an encoded surrogate: invalid UTF-8
        {"\xc3", 17},            // a cut-off sequence
        {"\\uDCFF", 18},         // the text of our own escape, literally
        {std::string(5000, 'k'), 19},
    };
    {
        // The first store is gone before the second opens, so what the second holds can only have
        // come through the file.
        Prefs p(dir);
        for (const auto& [k, v] : values) p.set_int(k, v);
        EXPECT_EQ(p.all(), values);
    }
    Prefs again(dir);
    EXPECT_EQ(again.load_warning(), "");
    EXPECT_EQ(again.all(), values);
    // Odd keys must not be mistaken for damage, which would have left this copy behind.
    EXPECT_FALSE(fs::exists(dir + "/prefs.json.damaged"));
}

TEST(PlatformPrefs, EveryChangeIsOnDiskWithoutSave) {
    const test::TempDir folder("prefs_changes");
    const std::string& dir = folder.path();
    Prefs p(dir);
    EXPECT_EQ(p.get_int("missing", -7), -7);
    EXPECT_FALSE(p.has_key("missing"));
    p.set_int("a", 1);
    p.set_int("b", 2);
    p.set_int("c", 3);
    // A second store reads the folder while p is still open and save() has not been called, so the
    // values must have reached the disk inside set_int.
    EXPECT_EQ(Prefs(dir).all(), (Values{{"a", 1}, {"b", 2}, {"c", 3}}));
    p.set_int("a", 10);
    p.delete_key("b");
    // Deleting an absent key must leave the other entries as they are.
    p.delete_key("never_there");
    EXPECT_EQ(Prefs(dir).all(), (Values{{"a", 10}, {"c", 3}}));
    p.delete_all();
    EXPECT_TRUE(Prefs(dir).all().empty());
    EXPECT_FALSE(fs::exists(dir + "/prefs.json.tmp"));
}

TEST(PlatformPrefs, LeftoverTempFileIsNeverTakenAsTruth) {
    const test::TempDir folder("prefs_tmp");
    const std::string& dir = folder.path();
    {
        Prefs p(dir);
        p.set_int("level", 3);
    }
    // The temporary file is well-formed and holds different values, so it has to be ignored
    // because of its name and not because it fails to parse.
    write_file(dir + "/prefs.json.tmp", Prefs::serialize({{"level", 9}, {"extra", 1}}));
    Prefs p(dir);
    EXPECT_EQ(p.load_warning(), "");
    EXPECT_EQ(p.all(), (Values{{"level", 3}}));

    // Killed during the very first save: only the temp file exists.
    const test::TempDir fresh_folder("prefs_tmp_only");
    const std::string& fresh = fresh_folder.path();
    write_file(fresh + "/prefs.json.tmp", Prefs::serialize({{"level", 9}}));
    Prefs first(fresh);
    // Having no prefs.json is a normal first start, not damage, so there is no warning even with a
    // temporary file around.
    EXPECT_EQ(first.load_warning(), "");
    EXPECT_TRUE(first.all().empty());
}

struct DamagedCase {
    const char* name;
    std::string text;
    Values recovered;
};

TEST(PlatformPrefs, DamagedFilesAreReportedCopiedAndSalvaged) {
    // Salvage keeps the whole entries and drops the rest. A number that runs into the end of the
    // text is dropped, but one ended by a line break counts even without its comma. Values must be
    // integers that fit an int: 2147483648 is one too many, 2147483647 is kept. Texts with NUL
    // bytes carry an explicit length, such as 10 bytes of text plus 6 zeros for the zero-filled
    // tail. "\x7f" stands apart from "ELF" because E is a hex digit and would join the escape.
    const DamagedCase cases[] = {
        {"not json", "this is not a preference file", {}},
        {"empty file", "", {}},
        {"cut in a number", "{\n\"a\": 1,\n\"b\": 12", {{"a", 1}}},  // "b" may have been 123: dropped
        {"cut in a key", "{\n\"a\": 1,\n\"long_ke", {{"a", 1}}},
        {"cut after a line", "{\n\"a\": 1,\n\"b\": 2,\n", {{"a", 1}, {"b", 2}}},
        {"zero-filled tail", std::string("{\n\"a\": 1,\n\0\0\0\0\0\0", 16), {{"a", 1}}},
        {"garbage line", "{\n\"a\": 1,\n#@!~ garbage\n\"b\": -2\n}\n", {{"a", 1}, {"b", -2}}},
        {"missing comma", "{\n\"a\": 1\n\"b\": 2\n}\n", {{"a", 1}, {"b", 2}}},
        {"wrong types", "{\n\"a\": 1,\n\"s\": \"text\",\n\"f\": 2.5,\n\"t\": true,\n\"n\": null,\n\"o\": {},\n\"e\": 3\n}\n",
         {{"a", 1}, {"e", 3}}},
        {"out of range", "{\n\"big\": 2147483648,\n\"small\": -2147483649,\n\"huge\": 99999999999999999999,\n\"max\": 2147483647\n}\n",
         {{"max", 2147483647}}},
        {"array", "[1, 2, 3]\n", {}},
        {"bare number", "42\n", {}},
        {"binary junk", std::string("\x7f" "ELF\0\xff\xfe\x01\n\n", 10), {}},
        {"bad escape", "{\n\"bad\\q\": 1,\n\"good\": 2\n}\n", {{"good", 2}}},
        {"lone high surrogate", "{\n\"\\uD800\": 1,\n\"good\": 2\n}\n", {{"good", 2}}},
        {"leading zero", "{\n\"a\": 01,\n\"b\": 2\n}\n", {{"b", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir folder("prefs_damaged");
        const std::string& dir = folder.path();
        write_file(dir + "/prefs.json", c.text);
        Prefs p(dir);
        // Damage is reported even when no entry was lost, as with the missing comma, and even for
        // an empty file.
        EXPECT_NE(p.load_warning(), "");
        EXPECT_EQ(p.all(), c.recovered);
        // The copy must equal the original byte for byte, including the parts that could not be
        // salvaged.
        EXPECT_EQ(slurp(dir + "/prefs.json.damaged"), c.text);
        // The store was written back clean and keeps working.
        Prefs again(dir);
        EXPECT_EQ(again.load_warning(), "");
        EXPECT_EQ(again.all(), c.recovered);
        again.set_int("after", 1);
        EXPECT_EQ(Prefs(dir).get_int("after"), 1);
    }
}

TEST(PlatformPrefs, StandardJsonInOtherLayoutsIsClean) {
    const std::pair<std::string, Values> cases[] = {
        {"{}", {}},
        {"{\n}\n", {}},
        {"{\"a\": 1, \"b\": -2}", {{"a", 1}, {"b", -2}}},
        {"  {\r\n  \"a\" :  1 ,\r\n  \"b\":2\r\n}", {{"a", 1}, {"b", 2}}},
        {"{\"\\u00fc\\ud83d\\ude9c\": 5}", {{"ü🚜", 5}}},
    };
    for (const auto& [text, values] : cases) {
        std::string warning;
        EXPECT_EQ(Prefs::parse(text, warning), values) << text;
        EXPECT_EQ(warning, "") << text;
    }
}

TEST(PlatformPrefs, UnusableFolderKeepsValuesInMemory) {
    const test::TempDir folder("prefs_unusable");
    const std::string& base = folder.path();
    write_file(base + "/file", "x");
    Prefs p(base + "/file/sub");  // under a regular file: cannot be created
    // The constructor reports the problem and leaves a usable object: values can be set and read
    // back, and only save() tells that they are not kept.
    EXPECT_NE(p.load_warning(), "");
    p.set_int("a", 5);
    EXPECT_EQ(p.get_int("a"), 5);
    EXPECT_FALSE(p.save());
}

// Sets an environment variable for the scope, restoring the old value after.
class ScopedEnv {
public:
    // The old value is copied into a string because the pointer from getenv may go stale once the
    // variable is changed. A null value unsets the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    // Empty optional means the variable did not exist, which differs from existing with an empty
    // value.
    std::optional<std::string> old_;
};

TEST(PlatformPrefs, DefaultFolderFollowsXdgDataHome) {
    const test::TempDir folder("prefs_home");
    const std::string& base = folder.path();
    const std::string home = base + "/home", xdg = base + "/xdg";
    ScopedEnv h("HOME", home.c_str());
    struct Case {
        const char* xdg;
        std::string expected;
    };
    // Only an absolute path is taken from XDG_DATA_HOME. Relative, empty and unset all fall back
    // to the folder under HOME, which is why HOME is redirected first.
    const Case cases[] = {
        {xdg.c_str(), xdg + "/hookhaul"},
        {"relative/data", home + "/.local/share/hookhaul"},  // a relative XDG_DATA_HOME is ignored
        {"", home + "/.local/share/hookhaul"},
        {nullptr, home + "/.local/share/hookhaul"},
    };
    for (const auto& c : cases) {
        ScopedEnv x("XDG_DATA_HOME", c.xdg);
        // An empty argument asks for the default folder. The variable must already be set at this
        // point, so x is declared before p.
        Prefs p("");
        EXPECT_EQ(p.dir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_TRUE(fs::is_directory(c.expected));
        p.set_int("k", 1);
        EXPECT_TRUE(fs::exists(c.expected + "/prefs.json"));
    }
}

// A child process writes a growing counter as fast as it can and reports each value once
// set_int has returned; it is killed at some point. The file must then load cleanly with the
// last reported value or the one being written, and every other key intact.
TEST(PlatformPrefs, SurvivesProcessKilledMidWrite) {
    constexpr int kFiller = 300;  // a larger file makes a kill inside a write more likely
    for (int kill_after : {1, 2, 3, 7, 19, 50, 120}) {
        SCOPED_TRACE("killed after " + std::to_string(kill_after) + " reported writes");
        const test::TempDir folder("prefs_kill");
        const std::string& dir = folder.path();
        Values filler;
        // These entries are never changed by the child, so a missing one afterwards would show a
        // torn or partial file.
        for (int i = 0; i < kFiller; ++i) filler["filler_" + std::to_string(i)] = i;
        write_file(dir + "/prefs.json", Prefs::serialize(filler));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must leave through _exit: returning would run the remaining tests a second
        // time, and the destructors of its copied objects, such as folder, would act on the
        // parent's files.
        if (pid == 0) {
            ::close(fds[0]);
            Prefs p(dir);
            // The bound lets the child end by itself if the kill never comes.
            for (int i = 1; i < 1000000; ++i) {
                p.set_int("counter", i);
                // Reported only after set_int returned, so a number in the pipe is a promise that
                // this value is on disk. A write this small to a pipe is atomic, so the reader
                // does not get half an int.
                if (::write(fds[1], &i, sizeof i) != sizeof i) break;
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has closed its own write end just above; otherwise the draining loop further
        // down would wait for ever instead of seeing end of file. The pause before the kill varies
        // with the case: 19 * 37 = 703, and 703 % 400 gives 303 microseconds.
        int last = 0, v = 0;
        while (last < kill_after && ::read(fds[0], &v, sizeof v) == sizeof v) last = v;
        // Land at varying points of the next write.
        ::usleep(static_cast<useconds_t>((kill_after * 37) % 400));
        ::kill(pid, SIGKILL);
        // Waiting comes before draining, because only a dead child can add no more reports. The
        // drain then moves last on to the final value reported, which may be well past kill_after.
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (::read(fds[0], &v, sizeof v) == sizeof v) last = v;
        ::close(fds[0]);
        ASSERT_GE(last, kill_after);

        Prefs p(dir);
        EXPECT_EQ(p.load_warning(), "");
        const int counter = p.get_int("counter", -1);
        // If the child dies after saving 8 but before reporting it, last is 7 and the file holds
        // 8. Anything lower than last would be a lost write.
        EXPECT_TRUE(counter == last || counter == last + 1) << "counter " << counter << ", last reported " << last;
        EXPECT_EQ(p.all().size(), static_cast<size_t>(kFiller) + 1);
        EXPECT_EQ(p.get_int("filler_" + std::to_string(kFiller - 1), -1), kFiller - 1);
    }
}

// What cannot be a store is set aside unread: reading a FIFO would wait for ever, reading a
// huge file would hold all of it in memory.
TEST(PlatformPrefs, NonRegularAndOversizedFilesAreDamagedAndSetAsideUnread) {
    Values many;
    // The fixed part of the key is 35 characters, so 60000 keys alone take about 2.1 million
    // bytes, well over the 1048576 checked below.
    for (int i = 0; i < 60000; ++i) many["a_key_long_enough_to_fill_the_file_" + std::to_string(i)] = i;
    const std::string huge = Prefs::serialize(many);  // well-formed, and larger than any store
    ASSERT_GT(huge.size(), 1u << 20);
    const struct {
        const char* name;
        std::function<void(const std::string& file)> make;
        // The type expected under the .damaged name. A FIFO that is still a FIFO there was moved,
        // not read and copied.
        fs::file_type kept_as;
    } cases[] = {
        {"fifo", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"folder", [](const std::string& f) { fs::create_directories(f + "/inside"); }, fs::file_type::directory},
        {"huge", [&](const std::string& f) { write_file(f, huge); }, fs::file_type::regular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir folder("prefs_odd");
        const std::string& dir = folder.path();
        c.make(dir + "/prefs.json");
        Prefs p(dir);
        EXPECT_NE(p.load_warning(), "");
        // Even the huge file, which is well-formed, gives no values: nothing is salvaged from what
        // is not read.
        EXPECT_TRUE(p.all().empty());
        // symlink_status looks at the entry without opening it or following links, so checking the
        // FIFO cannot block.
        EXPECT_EQ(fs::symlink_status(dir + "/prefs.json.damaged").type(), c.kept_as);
        p.set_int("after", 1);
        // Moving the odd entry away frees the name, so the next save can put a regular file there.
        EXPECT_FALSE(p.save_failed());
        Prefs again(dir);
        EXPECT_EQ(again.load_warning(), "");
        EXPECT_EQ(again.all(), (Values{{"after", 1}}));
    }
}

TEST(PlatformPrefs, TemporariesOfKilledSavesAreRemovedAtStart) {
    const test::TempDir folder("prefs_stale");
    const std::string& dir = folder.path();
    write_file(dir + "/prefs.json", Prefs::serialize({{"level", 3}}));
    write_file(dir + "/prefs.json.tmp", Prefs::serialize({{"level", 9}}));
    write_file(dir + "/prefs.json.damaged.tmp", "half a copy");
    Prefs p(dir);
    // Opening the store is enough to clear both leftovers; no value is set here. The value 9 from
    // the temporary file must not slip in on the way.
    EXPECT_EQ(p.all(), (Values{{"level", 3}}));
    EXPECT_FALSE(fs::exists(dir + "/prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir + "/prefs.json.damaged.tmp"));
}

TEST(PlatformPrefs, AFailedSaveIsRemembered) {
    const test::TempDir folder("prefs_fail");
    const std::string& dir = folder.path();
    Prefs p(dir);
    p.set_int("a", 1);
    EXPECT_FALSE(p.save_failed());
    // Where the temporary file must go there is a folder: no write gets through, even as root.
    fs::create_directories(dir + "/prefs.json.tmp/in_the_way");
    p.set_int("a", 2);
    // set_int gives no result that is checked here, so this flag is how a caller learns that the
    // change did not reach the disk.
    EXPECT_TRUE(p.save_failed());
    fs::remove_all(dir + "/prefs.json.tmp");
    // With the folder gone this save succeeds, as the last check shows by reading 3 from disk. The
    // flag therefore tells that some save has failed, not that the file is out of date now.
    p.set_int("a", 3);
    EXPECT_TRUE(p.save_failed()) << "a lost change stays reported";
    EXPECT_EQ(Prefs(dir).get_int("a"), 3);
}

}  // namespace
}  // namespace hh
