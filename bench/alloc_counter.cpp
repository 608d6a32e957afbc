#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace hh::bench {

std::atomic<long long> g_allocations{0};
std::atomic<long long> g_mallocs{0};

namespace {

thread_local long long t_allocations = 0, t_mallocs = 0;

constexpr int kDepth = 12, kTraces = 4096;
void* g_traces[kTraces][kDepth];
int g_trace_depth[kTraces];
std::atomic<int> g_trace_count{0};
std::atomic<bool> g_tracing{false};
thread_local bool t_in_trace = false;

void trace() {
    if (!g_tracing.load(std::memory_order_relaxed) || t_in_trace) return;
    const int i = g_trace_count.fetch_add(1);
    if (i >= kTraces) return;
    t_in_trace = true;  // backtrace() may allocate the first time
    g_trace_depth[i] = backtrace(g_traces[i], kDepth);
    t_in_trace = false;
}

}  // namespace

long long thread_allocations() { return t_allocations; }
long long thread_mallocs() { return t_mallocs; }

namespace {

void count(bool is_new) {
    ++(is_new ? t_allocations : t_mallocs);
    trace();
}

}  // namespace

void trace_allocations(bool on) {
    if (on) {
        // The unwinder loads on first use; let it do so outside the traced stretch.
        void* warm[2];
        backtrace(warm, 2);
    }
    g_tracing = on;
}

void print_traces() {
    const int n = std::min(g_trace_count.load(), kTraces);
    for (int i = 0; i < n; ++i) {
        std::fprintf(stderr, "--- allocation %d\n", i);
        backtrace_symbols_fd(g_traces[i], g_trace_depth[i], STDERR_FILENO);
    }
    g_trace_count = 0;
}

}  // namespace hh::bench

using hh::bench::g_allocations;
using hh::bench::g_mallocs;

// GCC sees the malloc/free pair through the replacement and warns of a mismatch that is not
// there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    hh::bench::count(true);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

// glibc lets a program replace these four and keeps its own underneath.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* malloc(std::size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    hh::bench::count(false);
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    hh::bench::count(false);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    hh::bench::count(false);
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
