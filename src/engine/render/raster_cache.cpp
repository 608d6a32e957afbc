/*
 * Keeps rasters as files named by a source hash and the size asked for, and hands them back only
 * when every check on them passes. A caller hashes the sprite's file, folds in a place when it
 * wants just a piece, and tries the read; on nullptr it rasterises and offers the result to the
 * write. A source hash of 0 means no caching: the read and the write both refuse it. Reader and
 * writer share one header layout and one way of summing pixels, so neither can change alone.
 * Pruning works on the folder's files without opening them.
 */
#include "engine/render/raster_cache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace hh {

namespace {

// An entry, named after the size asked for: magic, the raster's own width and height, SDL
// pixel format, check sum of the pixels, then the rows packed (width * bytes per pixel each).
constexpr char kMagic[4] = {'H', 'H', 'R', '2'};
// The magic at 0, three 32-bit numbers at 4, 8 and 12, and the 64-bit sum at 16 make 24 bytes. The
// offsets in the read and the write are spelled out by hand and must follow any change here.
constexpr size_t kHeader = 4 + 4 * 3 + 8;

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Passing an earlier result as `h` carries the hash on, as if the two buffers were one.
std::uint64_t fnv1a(const void* data, size_t n, std::uint64_t h = kFnvOffset) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h;
}

// The check sum of an entry's pixels: FNV's step taken a word at a time (a byte at a time
// cost more than reading the file). Each step is one-to-one, so a change in any one word
// always shows.
std::uint64_t pixel_sum(const void* data, size_t n, std::uint64_t h = kFnvOffset) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * kFnvPrime;
        // Multiplying carries changes only towards the higher bits; the shift brings them back
        // down to the lower ones.
        h ^= h >> 29;
    }
    // The last n % 8 bytes go one at a time: 10 bytes are one word and two single bytes. The sum
    // thus depends on where the data is split, so both sides must sum row by row.
    return fnv1a(p + i, n - i, h);
}

// Lowest byte first whatever the machine, as get_le expects.
void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put_u64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::uint64_t get_le(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    // From the highest byte down: 2C 01 00 00 gives 0x12C, which is 300.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

std::uint64_t raster_source_hash(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const SDL_version* v = IMG_Linked_Version();
    const unsigned char version[3] = {v->major, v->minor, v->patch};
    const std::uint64_t h = fnv1a(bytes.data(), bytes.size(), fnv1a(version, sizeof version));
    // 0 is kept for a file that cannot be read, so a true hash of 0 becomes 1.
    return h ? h : 1;
}

// The entry's name holds only the piece's own size, so its place must be in the hash: the 480 x
// 480 pieces at x 0 and x 480 of one raster would otherwise share a file.
std::uint64_t raster_piece_hash(std::uint64_t source_hash, int w, int h, int x, int y) {
    // The first number changes whenever pieces are cut otherwise, so that old pieces go unread.
    const std::int32_t where[5] = {1, w, h, x, y};
    const std::uint64_t hash = fnv1a(where, sizeof where, fnv1a(&source_hash, sizeof source_hash));
    return hash ? hash : 1;
}

std::string raster_cache_file(const std::string& dir, std::uint64_t source_hash, int w, int h) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(source_hash), w, h);
    return dir + "/" + name;
}

SDL_Surface* read_cached_raster(const std::string& dir, std::uint64_t source_hash, int w, int h) {
    if (dir.empty() || source_hash == 0 || w <= 0 || h <= 0) return nullptr;
    std::ifstream in(raster_cache_file(dir, source_hash, w, h), std::ios::binary);
    if (!in) return nullptr;
    unsigned char head[kHeader];
    if (!in.read(reinterpret_cast<char*>(head), kHeader) || std::memcmp(head, kMagic, 4) != 0) return nullptr;
    const std::uint64_t own_w = get_le(head + 4, 4), own_h = get_le(head + 8, 4);
    // Compared at 64 bits before the casts, so that a damaged header can neither overflow an int
    // nor ask for a surface larger than the caller wanted.
    if (own_w == 0 || own_h == 0 || own_w > static_cast<std::uint64_t>(w) || own_h > static_cast<std::uint64_t>(h))
        return nullptr;
    // From here on w and h are the raster's own size; the file name above needed the size asked
    // for.
    w = static_cast<int>(own_w);
    h = static_cast<int>(own_h);
    const auto format = static_cast<std::uint32_t>(get_le(head + 12, 4));
    const std::uint64_t sum = get_le(head + 16, 8);
    // An indexed raster would need its palette, which an entry does not hold.
    if (SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BYTESPERPIXEL(format) == 0) return nullptr;
    const size_t row = static_cast<size_t>(w) * SDL_BYTESPERPIXEL(format);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    if (!s) return nullptr;
    // Straight into the surface: one read when its rows are packed as the file's are.
    char* pixels = static_cast<char*>(s->pixels);
    bool whole = true;
    if (static_cast<size_t>(s->pitch) == row)
        whole = static_cast<bool>(in.read(pixels, static_cast<std::streamsize>(row * static_cast<size_t>(h))));
    else
        for (int y = 0; y < h && whole; ++y)
            whole = static_cast<bool>(in.read(pixels + static_cast<size_t>(y) * s->pitch, static_cast<std::streamsize>(row)));
    // Exactly the pixels and nothing after them.
    std::uint64_t got = kFnvOffset;
    // Row by row, leaving out any padding the surface has at the end of its rows, since the file
    // has none.
    if (whole && in.peek() == EOF)
        for (int y = 0; y < h; ++y) got = pixel_sum(pixels + static_cast<size_t>(y) * s->pitch, row, got);
    if (!whole || in.peek() != EOF || got != sum) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool write_cached_raster(const std::string& dir, std::uint64_t source_hash, int w, int h, const SDL_Surface& s) {
    if (dir.empty() || source_hash == 0 || !s.format || SDL_ISPIXELFORMAT_INDEXED(s.format->format)) return false;
    // The read refuses an entry larger than its name says, so such a raster is not written at all.
    if (s.w <= 0 || s.h <= 0 || s.w > w || s.h > h) return false;
    const size_t row = static_cast<size_t>(s.w) * s.format->BytesPerPixel;
    std::string data;
    data.reserve(kHeader + row * static_cast<size_t>(s.h));
    data.append(kMagic, 4);
    put_u32(data, static_cast<std::uint32_t>(s.w));
    put_u32(data, static_cast<std::uint32_t>(s.h));
    put_u32(data, s.format->format);
    put_u64(data, 0);  // the check sum, once the pixels are in
    for (int y = 0; y < s.h; ++y) data.append(static_cast<const char*>(s.pixels) + static_cast<size_t>(y) * s.pitch, row);
    std::uint64_t sum = kFnvOffset;
    for (int y = 0; y < s.h; ++y) sum = pixel_sum(data.data() + kHeader + static_cast<size_t>(y) * row, row, sum);
    // Fills in the zeros put at byte 16 above.
    for (int i = 0; i < 8; ++i) data[16 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);

    std::error_code ec;
    // A failure here is not looked at: opening the file below then fails and returns false.
    std::filesystem::create_directories(dir, ec);
    const std::string file = raster_cache_file(dir, source_hash, w, h);
    // Aside under a name no other writer uses, so that a reader never meets half an entry.
    static std::atomic<unsigned> serial{0};
    // The process id keeps two running programs apart, the serial two writes within one.
    const std::string aside = file + "." + std::to_string(getpid()) + "." + std::to_string(serial++) + ".tmp";
    {
        // The flush brings out errors still held in the buffer, and the block closes the file
        // before it is renamed.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(data.data(), static_cast<std::streamsize>(data.size())) || !out.flush()) {
            out.close();
            std::filesystem::remove(aside, ec);
            return false;
        }
    }
    std::filesystem::rename(aside, file, ec);
    if (!ec) return true;
    std::filesystem::remove(aside, ec);
    return false;
}

void prune_raster_cache(const std::string& dir, std::uintmax_t max_bytes) {
    if (dir.empty()) return;
    struct Entry {
        std::filesystem::file_time_type written;
        std::uintmax_t bytes;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::error_code e;
        // Goes by file type, not by name, so files left over from a broken-off write count and are
        // pruned too.
        if (!it->is_regular_file(e)) continue;
        const std::uintmax_t bytes = it->file_size(e);
        const auto written = it->last_write_time(e);
        if (e) continue;
        entries.push_back({written, bytes, it->path()});
        total += bytes;
    }
    if (total <= max_bytes) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
    // Stopping below the limit leaves room for new entries before the next pruning: 256 MiB goes
    // down to 192 MiB. Dividing first keeps the product from overflowing.
    const std::uintmax_t target = max_bytes / 4 * 3;
    for (const Entry& e : entries) {
        if (total <= target) break;
        std::error_code gone;
        // Only what was really removed is taken off, so a file that stays makes a newer one go in
        // its place.
        if (std::filesystem::remove(e.path, gone)) total -= e.bytes;
    }
}

}  // namespace hh
