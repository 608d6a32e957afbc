// Frame cost of the Sandbox demo and the city levels against the raw Box2D step of the same
// world, heap allocations per steady-state frame, and level load time.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/physics_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/input.h"
#include "game/game_scripts.h"
#include "missions/typewriter.h"

namespace {

std::atomic<long long> g_allocations{0};

// The demo at rest (bodies fall asleep) or with the truck driving and the boom swinging
// (everything near the truck awake, contacts with the ground changing).
struct Sandbox {
    explicit Sandbox(bool driving) : engine(config()) {
        hh::register_game_scripts(engine.registry());
        if (!engine.scenes().load_now("Sandbox")) std::abort();
        if (driving) {
            engine.input().key_down("right");
            engine.input().key_down("w");
        }
        // Past the first two seconds: everything has settled and every cache is warm.
        for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60.0f);
    }
    static hh::EngineConfig config() {
        hh::EngineConfig c;
        c.headless = true;
        c.audio = false;
        c.prefs_dir = "/tmp/hh_bench_prefs";
        return c;
    }
    hh::Engine engine;
};

void BM_SandboxFrame(benchmark::State& state) {
    Sandbox s(state.range(0) != 0);
    for (auto _ : state) s.engine.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}

// The same b2World stepped directly, as often as a 60 fps frame steps it (5 steps per 6
// frames at 0.02 s).
// The world of a running engine stepped directly, as often as a 60 fps frame steps it.
void step_raw_world(benchmark::State& state, hh::Engine& engine) {
    b2World& world = hh::raw_world(engine.scene().physics());
    long long frame = 0;
    for (auto _ : state) {
        if (++frame % 6 != 0) world.Step(0.02f, 8, 3);
    }
    state.SetItemsProcessed(state.iterations());
}

// Whole frames of a running engine, counting the heap allocations they make.
void count_frame_allocations(benchmark::State& state, hh::Engine& engine) {
    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames ? frames : 1);
}

void BM_RawBox2DStep(benchmark::State& state) {
    Sandbox s(state.range(0) != 0);
    step_raw_world(state, s.engine);
}

void BM_AllocationsPerFrame(benchmark::State& state) {
    Sandbox s(state.range(0) != 0);
    count_frame_allocations(state, s.engine);
}

// The city levels in play: the mission text closed, the cranes and cars awake, the
// objective checks and the clock running; the vehicle yard, every kind's scripts (sounds,
// reels, lights) running at once with two fires burning; and the city's scenery preview, its
// cloud rows drifting and wrapping, the balloon, the plane, the traffic lights and lamps.
const char* const kLevels[] = {"City_Level_1", "City_Level_2", "Vehicle_Yard", "Scenery_City"};

struct Level {
    explicit Level(int index) : engine(Sandbox::config()) {
        hh::register_game_scripts(engine.registry());
        if (!engine.scenes().load_now(kLevels[index])) std::abort();
        engine.frame(1.0f / 60.0f);
        if (auto* box = engine.scene().find_path("Canvas/Mission Box/mission box/mission text"))
            box->get<hh::Typewriter>()->removemissionbox();
        for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60.0f);
    }
    hh::Engine engine;
};

void BM_LevelFrame(benchmark::State& state) {
    Level l(static_cast<int>(state.range(0)));
    for (auto _ : state) l.engine.frame(1.0f / 60.0f);
    state.SetLabel(kLevels[state.range(0)]);
}

void BM_LevelRawBox2DStep(benchmark::State& state) {
    Level l(static_cast<int>(state.range(0)));
    step_raw_world(state, l.engine);
    state.SetLabel(kLevels[state.range(0)]);
}

void BM_LevelAllocationsPerFrame(benchmark::State& state) {
    Level l(static_cast<int>(state.range(0)));
    count_frame_allocations(state, l.engine);
    state.SetLabel(kLevels[state.range(0)]);
}

// Building a level scene from its (cached) files, as a restart does.
void BM_LevelLoad(benchmark::State& state) {
    Level l(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!l.engine.scenes().load_now(kLevels[state.range(0)])) std::abort();
    state.SetLabel(kLevels[state.range(0)]);
}

BENCHMARK(BM_LevelFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelRawBox2DStep)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelAllocationsPerFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Argument 0: at rest; 1: driving.
BENCHMARK(BM_SandboxFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllocationsPerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Prints the ratio of the two frame costs after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const int arg = r.run_name.args == "0" ? 0 : 1;
            if (r.run_name.function_name == "BM_SandboxFrame") frame_[arg] = r.GetAdjustedRealTime();
            if (r.run_name.function_name == "BM_RawBox2DStep") raw_[arg] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char* names[2] = {"at rest", "driving"};
        for (int i = 0; i < 2; ++i)
            if (frame_[i] > 0 && raw_[i] > 0)
                std::printf("Sandbox frame / raw Box2D step per frame (%s): %.2f\n", names[i], frame_[i] / raw_[i]);
    }

private:
    double frame_[2] = {0, 0}, raw_[2] = {0, 0};
};

}  // namespace

// Counting replacements of the global allocation functions. GCC sees the malloc/free pair
// through the replacement and warns of a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
