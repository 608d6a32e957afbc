#pragma once
// Rasterised sprites kept on disk between runs, one file per sprite file content and size,
// so that a second start does not rasterise its SVGs again.
#include <SDL.h>

#include <cstdint>
#include <string>

namespace hh {

// A hash of the file's bytes and of the rasteriser's version (a new rasteriser draws anew);
// 0 when the file cannot be read.
std::uint64_t raster_source_hash(const std::string& file);

// The source hash of a piece of a raster: the piece at x, y of the raster of w x h.
std::uint64_t raster_piece_hash(std::uint64_t source_hash, int w, int h, int x, int y);

// The entry's file inside `dir` for a source hash and a raster size.
std::string raster_cache_file(const std::string& dir, std::uint64_t source_hash, int w, int h);

// The raster asked for at w x h, or nullptr when there is none or it is damaged (bad check
// sum, cut short, not an entry): the caller rasterises again and writes the entry anew. The
// raster may be smaller than asked along one side (the rasteriser keeps the aspect ratio).
SDL_Surface* read_cached_raster(const std::string& dir, std::uint64_t source_hash, int w, int h);

// Keeps `s`, the raster asked for at w x h; writes a whole file or none (written aside, then
// renamed over the entry). False when the folder cannot be written.
bool write_cached_raster(const std::string& dir, std::uint64_t source_hash, int w, int h, const SDL_Surface& s);

// Keeps the folder within `max_bytes`: when its entries add up to more, the least recently
// written go until they add up to three quarters of it. Every size a sprite is drawn at is an
// entry, and a window resized by hand draws at many, so the folder would otherwise only grow.
void prune_raster_cache(const std::string& dir, std::uintmax_t max_bytes);

// What a start allows the folder (rasters of every sprite at a few screen sizes fit well).
constexpr std::uintmax_t kRasterCacheBytes = 256u << 20;

}  // namespace hh
