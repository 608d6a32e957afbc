/*
 * Parses JSON text by recursive descent and writes each value straight into its place in the
 * result, with no token list in between. The entry function makes a Reader for one text, and value
 * looks at the next character to choose the method that reads what follows; objects and arrays
 * call value again for their contents. Failure is a plain false that passes up through the
 * callers, and the half-filled result is then dropped.
 */
#include "engine/core/json_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace hh {

namespace {

using Json = nlohmann::json;

// Containers are counted from 1 at the outermost, so 512 nested brackets are read and the 513th
// fails. The limit bounds the recursion of value, object and array.
constexpr int kMaxDepth = 512;

bool digit(char c) { return c >= '0' && c <= '9'; }

// p_ is the cursor the parsing methods share: on success each leaves it just past what it read.
// After a failure it stands somewhere inside the text and the output is partly filled, so a Reader
// serves one document call.
class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool document(Json& out) {
        // A UTF-8 byte order mark is skipped, as nlohmann's parser skips it.
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        if (!value(out, 0)) return false;
        skip_space();
        // Anything but white space after the value fails the text, such as the second value in "{}
        // {}".
        return p_ == end_;
    }

private:
    void skip_space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool at(char c) const { return p_ < end_ && *p_ == c; }

    bool value(Json& out, int depth) {
        skip_space();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object(out, depth + 1);
            case '[': return array(out, depth + 1);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return word("true", out, true);
            case 'f': return word("false", out, false);
            case 'n': return word("null", out, nullptr);
            default: return number(out);
        }
    }

    template <class T>
    bool word(std::string_view w, Json& out, T v) {
        // The length test comes first, so that the view does not reach past the end when the text
        // stops at "tru". In "truex" the word matches, and the x left over fails in the caller.
        if (static_cast<std::size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
        p_ += w.size();
        out = v;
        return true;
    }

    bool object(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = Json::object();
        auto& members = *out.get_ptr<Json::object_t*>();
        skip_space();
        if (at('}')) {
            ++p_;
            return true;
        }
        for (;;) {
            skip_space();
            if (!at('"')) return false;
            std::string key;
            if (!string(key)) return false;
            skip_space();
            if (!at(':')) return false;
            ++p_;
            // A repeated key keeps its last value, as in nlohmann's parser.
            if (!value(members[std::move(key)], depth)) return false;
            skip_space();
            if (at(',')) {
                ++p_;
                continue;
            }
            if (!at('}')) return false;
            ++p_;
            return true;
        }
    }

    bool array(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = Json::array();
        auto& items = *out.get_ptr<Json::array_t*>();
        skip_space();
        if (at(']')) {
            ++p_;
            return true;
        }
        for (;;) {
            // The reference to the new element is used only until value returns, before the next
            // emplace_back can move the elements. After a trailing comma, as in [1,], value meets
            // the bracket and number refuses it.
            if (!value(items.emplace_back(), depth)) return false;
            skip_space();
            if (at(',')) {
                ++p_;
                continue;
            }
            if (!at(']')) return false;
            ++p_;
            return true;
        }
    }

    // Starts on the opening quote, which the callers have seen. Plain characters are not added one
    // by one: run marks where the uncopied stretch begins, and it is appended at an escape or at
    // the closing quote. For ab\nc the pieces are "ab", a line feed and "c".
    bool string(std::string& s) {
        ++p_;
        const char* run = p_;
        for (;;) {
            while (p_ < end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
                ++p_;
            }
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                s.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                s.append(run, p_);
                if (++p_ == end_) return false;
                switch (*p_) {
                    case '"': s += '"'; break;
                    case '\\': s += '\\'; break;
                    case '/': s += '/'; break;
                    case 'b': s += '\b'; break;
                    case 'f': s += '\f'; break;
                    case 'n': s += '\n'; break;
                    case 'r': s += '\r'; break;
                    case 't': s += '\t'; break;
                    default: return false;  // "\u" and what is no escape
                }
                run = ++p_;
                continue;
            }
            // The bytes are only checked and stepped over; run stays, so they are copied with the
            // stretch around them.
            if (!utf8_sequence()) return false;
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no
    // surrogates, nothing past U+10FFFF), as nlohmann's parser accepts them.
    bool utf8_sequence() {
        const auto c = static_cast<unsigned char>(*p_);
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // A sequence takes more + 1 bytes. With E2 82 at the end of the text, 2 bytes are left and
        // more is 2, so it fails before p_[2] is read.
        if (end_ - p_ <= more) return false;
        for (int i = 1; i <= more; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return false;
        }
        p_ += more + 1;
        return true;
    }

    // Integers without a sign are unsigned, with one signed; those too large for 64 bits
    // and the rest are doubles, as nlohmann's parser makes them.
    bool number(Json& out) {
        const char* start = p_;
        const bool negative = at('-');
        if (negative) ++p_;
        // A leading zero stands alone: of 01 only the 0 is taken, and the 1 left over fails in the
        // caller.
        if (at('0'))
            ++p_;
        else if (p_ < end_ && *p_ >= '1' && *p_ <= '9')
            while (p_ < end_ && digit(*p_)) ++p_;
        else
            return false;
        bool integer = true;
        if (at('.')) {
            integer = false;
            if (++p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (at('e') || at('E')) {
            integer = false;
            ++p_;
            if (at('+') || at('-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (integer) {
            if (negative) {
                std::int64_t v = 0;
                // start includes the minus, so -9223372036854775808 still fits. A value one
                // further out fails here and falls through to the double below.
                if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            }
        }
        // Out of range (beyond a double, or below its smallest): nlohmann's parser decides.
        double d = 0;
        auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
        out = d;
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

// The result holds its own strings, so text need not outlive the call.
std::optional<Json> read_well_formed_json(std::string_view text) {
    Json out;
    if (!Reader(text).document(out)) return std::nullopt;
    return out;
}

}  // namespace hh
