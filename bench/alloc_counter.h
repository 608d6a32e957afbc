#pragma once
// Heap allocations counted where they happen, for the benchmarks: at operator new, and at
// malloc, calloc and realloc, which SDL, SDL_ttf, Mesa and Box2D call directly. Linking
// alloc_counter.cpp replaces the program's allocation functions.
#include <atomic>

namespace hh::bench {

extern std::atomic<long long> g_allocations;  // operator new
extern std::atomic<long long> g_mallocs;      // malloc, calloc and realloc, whoever calls them

}  // namespace hh::bench
