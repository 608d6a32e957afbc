#pragma once
// Heap allocations counted where they happen, for the benchmarks: at operator new, and at
// malloc, calloc and realloc, which SDL, SDL_ttf, Mesa and Box2D call directly. Linking
// alloc_counter.cpp replaces the program's allocation functions.
#include <atomic>

namespace hh::bench {

extern std::atomic<long long> g_allocations;  // operator new
extern std::atomic<long long> g_mallocs;      // malloc, calloc and realloc, whoever calls them

// The same counts made on the calling thread alone.
long long thread_allocations();
long long thread_mallocs();

// While on, each allocation's call stack is kept (the first few thousand), to find where a
// frame allocates; print_traces() writes them out, for addr2line, and forgets them.
void trace_allocations(bool on);
void print_traces();

}  // namespace hh::bench
