#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/durable_file.h"
#include "engine/platform/user_dirs.h"

namespace hh {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.json";
// Far above any real store; a larger file is damaged and never read whole.
constexpr long long kMaxFileBytes = 1 << 20;

// ---- keys as JSON strings ------------------------------------------------------------
// Keys are arbitrary bytes. Valid UTF-8 is written as is; a byte that is not part of a
// valid UTF-8 sequence is written as the lone surrogate \uDC<byte> (as Python's
// "surrogateescape" does), which no valid text can produce, so every key reads back exactly.

// Length of the valid UTF-8 sequence at s[i], 0 when the byte there does not start one.
size_t utf8_sequence_length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, lo = 0xA0;
    else if (c == 0xED) n = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, lo = 0x90;
    else if (c == 0xF4) n = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else return 0;
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

void append_u_escape(std::string& out, unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04X", v);
    out += buf;
}

std::string quote_key(std::string_view key) {
    std::string out = "\"";
    for (size_t i = 0; i < key.size();) {
        const auto c = static_cast<unsigned char>(key[i]);
        switch (c) {
        case '"': out += "\\\""; ++i; continue;
        case '\\': out += "\\\\"; ++i; continue;
        case '\n': out += "\\n"; ++i; continue;
        case '\r': out += "\\r"; ++i; continue;
        case '\t': out += "\\t"; ++i; continue;
        case '\b': out += "\\b"; ++i; continue;
        case '\f': out += "\\f"; ++i; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7f) {
            append_u_escape(out, c);
            ++i;
        } else if (size_t n = utf8_sequence_length(key, i)) {
            out.append(key.substr(i, n));
            i += n;
        } else {
            append_u_escape(out, 0xDC00 + c);
            ++i;
        }
    }
    out += '"';
    return out;
}

void append_utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<unsigned> read_hex4(std::string_view s, size_t at) {
    if (at + 4 > s.size()) return std::nullopt;
    unsigned v = 0;
    for (size_t k = at; k < at + 4; ++k) {
        const char c = s[k];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
    }
    return v;
}

// Reads the JSON string starting at s[pos] == '"'; on success pos is just past its end.
std::optional<std::string> unquote_key(std::string_view s, size_t& pos) {
    if (pos >= s.size() || s[pos] != '"') return std::nullopt;
    std::string out;
    size_t i = pos + 1;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"') {
            pos = i + 1;
            return out;
        }
        if (c < 0x20) return std::nullopt;
        if (c != '\\') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (i + 1 >= s.size()) return std::nullopt;
        const char e = s[i + 1];
        i += 2;
        switch (e) {
        case '"': out += '"'; continue;
        case '\\': out += '\\'; continue;
        case '/': out += '/'; continue;
        case 'b': out += '\b'; continue;
        case 'f': out += '\f'; continue;
        case 'n': out += '\n'; continue;
        case 'r': out += '\r'; continue;
        case 't': out += '\t'; continue;
        case 'u': break;
        default: return std::nullopt;
        }
        auto v = read_hex4(s, i);
        if (!v) return std::nullopt;
        i += 4;
        if (*v >= 0xD800 && *v <= 0xDBFF) {
            // A high surrogate must be followed by a low one.
            if (i + 1 < s.size() && s[i] == '\\' && s[i + 1] == 'u') {
                auto lo = read_hex4(s, i + 2);
                if (lo && *lo >= 0xDC00 && *lo <= 0xDFFF) {
                    append_utf8(out, 0x10000 + ((*v - 0xD800) << 10) + (*lo - 0xDC00));
                    i += 6;
                    continue;
                }
            }
            return std::nullopt;
        }
        if (*v >= 0xDC80 && *v <= 0xDCFF) {
            out += static_cast<char>(*v - 0xDC00);  // an escaped raw byte
            continue;
        }
        if (*v >= 0xDC00 && *v <= 0xDFFF) return std::nullopt;
        append_utf8(out, *v);
    }
    return std::nullopt;
}

// A JSON integer (no sign but '-', no leading zeros) that fits 32 bits.
std::optional<int> parse_int32(std::string_view s) {
    size_t i = 0;
    const bool neg = !s.empty() && s[0] == '-';
    if (neg) ++i;
    if (i >= s.size()) return std::nullopt;
    if (s[i] == '0' && i + 1 < s.size()) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (neg) v = -v;
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

struct EntryLine {
    std::string key;
    int value = 0;
    bool comma = false;
};

// `"key": 123` with an optional trailing comma.
std::optional<EntryLine> parse_entry(std::string_view line) {
    size_t pos = 0;
    auto key = unquote_key(line, pos);
    if (!key) return std::nullopt;
    std::string_view rest = trim(line.substr(pos));
    if (rest.empty() || rest[0] != ':') return std::nullopt;
    rest = trim(rest.substr(1));
    EntryLine e;
    if (!rest.empty() && rest.back() == ',') {
        e.comma = true;
        rest = trim(rest.substr(0, rest.size() - 1));
    }
    auto v = parse_int32(rest);
    if (!v) return std::nullopt;
    e.key = std::move(*key);
    e.value = *v;
    return e;
}

// Our own layout, line by line. Only entry lines ended by a newline count: a line cut off
// by a torn write could hold a shortened number. Returns the problems found (none: clean).
std::vector<std::string> parse_lines(const std::string& text, std::map<std::string, int>& out) {
    std::vector<std::string> problems;
    std::vector<std::pair<std::string_view, bool>> lines;  // text, ended by a newline
    std::string_view all(text);
    for (size_t start = 0; start < all.size();) {
        const size_t nl = all.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.emplace_back(all.substr(start), false);
            break;
        }
        lines.emplace_back(all.substr(start, nl - start), true);
        start = nl + 1;
    }
    enum { before_open, in_body, after_close } state = before_open;
    bool expect_more = false;  // the previous entry ended with a comma
    bool any_entry = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = trim(lines[n].first);
        const std::string where = "line " + std::to_string(n + 1);
        if (line.empty()) continue;
        if (state == before_open) {
            if (line == "{") {
                state = in_body;
                continue;
            }
            problems.push_back("the file does not begin with '{'");
            state = in_body;  // salvage what follows
        }
        if (state == after_close) {
            problems.push_back(where + ": text after the closing brace");
            continue;
        }
        if (line == "}") {
            if (expect_more) problems.push_back(where + ": an entry ends with a comma before '}'");
            state = after_close;
            continue;
        }
        auto e = parse_entry(line);
        if (!e) {
            problems.push_back(where + ": not a key with a 32-bit integer value");
            continue;
        }
        if (!lines[n].second) {
            problems.push_back(where + ": cut off");
            continue;
        }
        if (any_entry && !expect_more) problems.push_back(where + ": the entry before it has no comma");
        out[e->key] = e->value;
        any_entry = true;
        expect_more = e->comma;
    }
    if (state != after_close) problems.push_back("the file ends before its closing brace");
    return problems;
}

// The first few problems: a file of garbage should not give a warning as long as itself.
std::string join(const std::vector<std::string>& parts) {
    constexpr size_t kShown = 4;
    std::string s;
    for (size_t i = 0; i < parts.size() && i < kShown; ++i) {
        if (!s.empty()) s += "; ";
        s += parts[i];
    }
    if (parts.size() > kShown) s += "; and " + std::to_string(parts.size() - kShown) + " more";
    return s;
}

}  // namespace

std::string Prefs::serialize(const std::map<std::string, int>& values) {
    std::string out = "{\n";
    size_t i = 0;
    for (const auto& [k, v] : values) {
        out += quote_key(k);
        out += ": ";
        out += std::to_string(v);
        if (++i < values.size()) out += ',';
        out += '\n';
    }
    out += "}\n";
    return out;
}

std::map<std::string, int> Prefs::parse(const std::string& text, std::string& warning) {
    warning.clear();
    std::map<std::string, int> lines_result;
    const auto problems = parse_lines(text, lines_result);
    if (problems.empty()) return lines_result;

    // Not our layout, or damaged. Standard JSON in another layout (say, edited by hand on one
    // line) is still fine if it parses as a whole.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_discarded() && doc.is_object()) {
        std::map<std::string, int> out;
        std::vector<std::string> bad;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const auto& v = it.value();
            const bool fits = v.is_number_integer() && !(v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX) &&
                              v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
            if (fits) out[it.key()] = v.get<int>();
            else bad.push_back("'" + it.key() + "' is not a 32-bit integer");
        }
        warning = join(bad);
        return out;
    }
    warning = text.empty() ? "the file is empty" : join(problems);
    return lines_result;
}

Prefs::Prefs(std::string dir) : dir_(std::move(dir)) {
    changed();
    if (dir_.empty()) dir_ = user_data_dir();
    if (dir_.empty()) {
        load_warning_ = "no user data folder; preferences are kept in memory only";
    } else {
        std::error_code ec;
        fs::create_directories(dir_, ec);
        if (!fs::is_directory(dir_, ec)) {
            load_warning_ = "cannot use the folder " + dir_ + "; preferences are kept in memory only";
            dir_.clear();
        }
    }
    if (!load_warning_.empty()) {
        std::fprintf(stderr, "prefs: %s\n", load_warning_.c_str());
        return;
    }
    // A save killed before its rename leaves its temporary file: the store it held never
    // became the truth, and the next save would only truncate it.
    for (const std::string& tmp : {file() + ".tmp", file() + ".damaged.tmp"}) ::unlink(tmp.c_str());
    load();
}

std::string Prefs::file() const { return dir_.empty() ? std::string() : dir_ + "/" + kFileName; }

namespace {

enum class Read { absent, ok, unreadable, not_regular, too_large };

// The store's file, read without waiting on it (a FIFO in its place would block an open or
// a read for ever) and without reading more than a store can hold.
Read read_store(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Read::absent : Read::unreadable;
    struct stat st {};
    Read result = Read::ok;
    if (::fstat(fd, &st) != 0) result = Read::unreadable;
    else if (!S_ISREG(st.st_mode)) result = Read::not_regular;
    else if (st.st_size > kMaxFileBytes) result = Read::too_large;
    char buf[65536];
    while (result == Read::ok) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = Read::unreadable;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (static_cast<long long>(text.size()) > kMaxFileBytes) result = Read::too_large;  // it grew meanwhile
    }
    ::close(fd);
    return result;
}

}  // namespace

void Prefs::load() {
    const std::string path = file();
    const std::string copy = path + ".damaged";
    std::string text;
    const Read read = read_store(path, text);
    if (read == Read::absent) return;  // first run
    if (read == Read::unreadable) {
        load_warning_ = path + ": cannot read the preference file; starting empty";
        std::fprintf(stderr, "prefs: %s\n", load_warning_.c_str());
        return;
    }
    if (read != Read::ok) {
        // Nothing of it is read: it is moved aside whole and the store starts empty.
        const bool moved = ::rename(path.c_str(), copy.c_str()) == 0;
        load_warning_ = path + ": damaged preference file (" +
                        (read == Read::not_regular ? std::string("not a regular file")
                                                   : "larger than " + std::to_string(kMaxFileBytes) + " bytes") +
                        ")" + (moved ? "; moved aside as " + copy : "; could not move it aside");
        std::fprintf(stderr, "prefs: %s\n", load_warning_.c_str());
        if (moved) save();
        return;
    }
    std::string problem;
    values_ = parse(text, problem);
    changed();
    if (problem.empty()) return;

    const bool copied = replace_file(dir_, copy, text);
    load_warning_ = path + ": damaged preference file (" + problem + "); recovered " + std::to_string(values_.size()) +
                    (values_.size() == 1 ? " entry" : " entries") +
                    (copied ? "; the damaged file is kept as " + copy : "; could not keep a copy of it");
    std::fprintf(stderr, "prefs: %s\n", load_warning_.c_str());
    // Write the recovered store back only once the damaged original is safe elsewhere.
    if (copied) save();
}

bool Prefs::save() {
    if (dir_.empty()) return false;
    const bool saved = replace_file(dir_, file(), serialize(values_));
    if (!saved) save_failed_ = true;
    return saved;
}

int Prefs::get_int(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::set_int(const std::string& key, int value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value) return;
        it->second = value;
    }
    changed();
    save();
}

bool Prefs::has_key(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::delete_key(const std::string& key) {
    if (!values_.erase(key)) return;
    changed();
    save();
}

void Prefs::delete_all() {
    values_.clear();
    changed();
    save();
}

}  // namespace hh
