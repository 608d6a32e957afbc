// Frame cost of the Sandbox demo and the city levels against the raw Box2D step of the same
// world, heap allocations per steady-state frame (at operator new and at malloc), and the
// building of a level against a raw Box2D build of the same bodies, fixtures and joints.
// After the run each ratio is printed beside its goal, from the medians when the run was
// repeated (--benchmark_repetitions); times are CPU times, which a busy machine disturbs less
// than wall time. Instruction counts, the better measure: bench/frame_figures.sh.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/physics_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/input.h"
#include "game/game_scripts.h"
#include "missions/typewriter.h"

namespace {

using hh::bench::g_allocations;
using hh::bench::g_mallocs;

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
    const long long before = g_allocations.load(), mallocs_before = g_mallocs.load();
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
        ++frames;
    }
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / n;
    state.counters["mallocs_per_frame"] = static_cast<double>(g_mallocs.load() - mallocs_before) / n;
}

// A new world with the same bodies, fixtures and joints as `from`: what building the level
// costs Box2D itself.
void build_raw_copy(const b2World& from) {
    b2World world(from.GetGravity());
    std::map<const b2Body*, b2Body*> copies;
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.allowSleep = b->IsSleepingAllowed();
        d.awake = b->IsAwake();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.enabled = b->IsEnabled();
        d.gravityScale = b->GetGravityScale();
        b2Body* copy = world.CreateBody(&d);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        copies[b] = copy;
    }
    for (const b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        auto* jj = const_cast<b2Joint*>(j);  // Box2D's joint getters are not all const
        b2Body* a = copies[jj->GetBodyA()];
        b2Body* b = copies[jj->GetBodyB()];
        switch (j->GetType()) {
            case e_revoluteJoint: {
                auto* r = static_cast<b2RevoluteJoint*>(jj);
                b2RevoluteJointDef d;
                d.bodyA = a, d.bodyB = b, d.collideConnected = r->GetCollideConnected();
                d.localAnchorA = r->GetLocalAnchorA(), d.localAnchorB = r->GetLocalAnchorB();
                d.referenceAngle = r->GetReferenceAngle();
                d.enableLimit = r->IsLimitEnabled(), d.lowerAngle = r->GetLowerLimit(), d.upperAngle = r->GetUpperLimit();
                d.enableMotor = r->IsMotorEnabled(), d.motorSpeed = r->GetMotorSpeed();
                d.maxMotorTorque = r->GetMaxMotorTorque();
                world.CreateJoint(&d);
                break;
            }
            case e_prismaticJoint: {
                auto* r = static_cast<b2PrismaticJoint*>(jj);
                b2PrismaticJointDef d;
                d.bodyA = a, d.bodyB = b, d.collideConnected = r->GetCollideConnected();
                d.localAnchorA = r->GetLocalAnchorA(), d.localAnchorB = r->GetLocalAnchorB();
                d.localAxisA = r->GetLocalAxisA(), d.referenceAngle = r->GetReferenceAngle();
                d.enableLimit = r->IsLimitEnabled(), d.lowerTranslation = r->GetLowerLimit();
                d.upperTranslation = r->GetUpperLimit();
                d.enableMotor = r->IsMotorEnabled(), d.motorSpeed = r->GetMotorSpeed();
                d.maxMotorForce = r->GetMaxMotorForce();
                world.CreateJoint(&d);
                break;
            }
            case e_distanceJoint: {
                auto* r = static_cast<b2DistanceJoint*>(jj);
                b2DistanceJointDef d;
                d.bodyA = a, d.bodyB = b, d.collideConnected = r->GetCollideConnected();
                d.localAnchorA = r->GetLocalAnchorA(), d.localAnchorB = r->GetLocalAnchorB();
                d.length = r->GetLength(), d.minLength = r->GetMinLength(), d.maxLength = r->GetMaxLength();
                d.stiffness = r->GetStiffness(), d.damping = r->GetDamping();
                world.CreateJoint(&d);
                break;
            }
            case e_wheelJoint: {
                auto* r = static_cast<b2WheelJoint*>(jj);
                b2WheelJointDef d;
                d.bodyA = a, d.bodyB = b, d.collideConnected = r->GetCollideConnected();
                d.localAnchorA = r->GetLocalAnchorA(), d.localAnchorB = r->GetLocalAnchorB();
                d.localAxisA = r->GetLocalAxisA();
                d.enableLimit = r->IsLimitEnabled(), d.lowerTranslation = r->GetLowerLimit();
                d.upperTranslation = r->GetUpperLimit();
                d.enableMotor = r->IsMotorEnabled(), d.motorSpeed = r->GetMotorSpeed();
                d.maxMotorTorque = r->GetMaxMotorTorque();
                d.stiffness = r->GetStiffness(), d.damping = r->GetDamping();
                world.CreateJoint(&d);
                break;
            }
            default:
                std::fprintf(stderr, "a joint of type %d is not copied\n", static_cast<int>(j->GetType()));
        }
    }
    benchmark::DoNotOptimize(world.GetBodyCount());
}

void BM_RawBox2DStep(benchmark::State& state) {
    Sandbox s(state.range(0) != 0);
    step_raw_world(state, s.engine);
}

void BM_AllocationsPerFrame(benchmark::State& state) {
    Sandbox s(state.range(0) != 0);
    count_frame_allocations(state, s.engine);
    state.SetLabel(state.range(0) ? "Sandbox driving" : "Sandbox at rest");
}

// The city levels in play: the mission text closed, the cranes and cars awake, the
// objective checks and the clock running; the vehicle yard, every kind's scripts (sounds,
// reels, lights) running at once with two fires burning; and the city's scenery preview, its
// cloud rows drifting and wrapping, the balloon, the plane, the traffic lights and lamps.
const char* const kLevels[] = {"City_Level_1", "City_Level_2", "Vehicle_Yard", "Scenery_City"};

struct Level {
    explicit Level(int index, hh::EngineConfig config = Sandbox::config()) : engine(std::move(config)) {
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

// Drawing the played level at 1920x1080 with the software renderer, frame after frame: the
// heap allocations a drawn frame makes beside those of the frame itself.
void BM_LevelDrawAllocations(benchmark::State& state) {
    hh::EngineConfig config = Sandbox::config();
    config.screen_width = 1920;
    config.screen_height = 1080;
    Level l(static_cast<int>(state.range(0)), config);
    l.engine.render();
    long long frames = 0, news = 0, mallocs = 0;
    for (auto _ : state) {
        l.engine.frame(1.0f / 60.0f);
        const long long n = g_allocations.load(), m = g_mallocs.load();
        l.engine.render();
        news += g_allocations.load() - n;
        mallocs += g_mallocs.load() - m;
        ++frames;
    }
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["draw_allocs_per_frame"] = static_cast<double>(news) / n;
    state.counters["draw_mallocs_per_frame"] = static_cast<double>(mallocs) / n;
    state.SetLabel(kLevels[state.range(0)]);
}

// Building a level scene from its (cached) files, as a restart does.
void BM_LevelLoad(benchmark::State& state) {
    Level l(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!l.engine.scenes().load_now(kLevels[state.range(0)])) std::abort();
    state.SetLabel(kLevels[state.range(0)]);
}

// The same bodies, fixtures and joints made in a fresh b2World.
void BM_LevelRawBox2DBuild(benchmark::State& state) {
    Level l(static_cast<int>(state.range(0)));
    const b2World& world = hh::raw_world(l.engine.scene().physics());
    for (auto _ : state) build_raw_copy(world);
    state.SetLabel(kLevels[state.range(0)]);
}

BENCHMARK(BM_LevelFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelRawBox2DStep)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelAllocationsPerFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelRawBox2DBuild)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelDrawAllocations)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// Argument 0: at rest; 1: driving.
BENCHMARK(BM_SandboxFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllocationsPerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// After the run, each ratio beside its goal. A repeated run gives one time per repetition
// and then its aggregates: the ratio is of the medians, else of the single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string key = r.run_name.function_name + "/" + r.run_name.args;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") median_[key] = r.GetAdjustedCPUTime();
            } else {
                single_[key] = r.GetAdjustedCPUTime();
                for (const char* c : {"allocs_per_frame", "mallocs_per_frame", "draw_allocs_per_frame",
                                      "draw_mallocs_per_frame"})
                    if (auto it = r.counters.find(c); it != r.counters.end())
                        counters_[(r.report_label.empty() ? key : r.report_label) + " " + c] = it->second;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-58s %10s  %s\n", "figure", "measured", "goal");
        ratio("Sandbox at rest: frame / raw Box2D step", "BM_SandboxFrame/0", "BM_RawBox2DStep/0", "-");
        ratio("Sandbox driving: frame / raw Box2D step", "BM_SandboxFrame/1", "BM_RawBox2DStep/1", "-");
        for (int i = 0; i < 4; ++i) {
            const std::string arg = std::to_string(i), name = kLevels[i];
            ratio(name + ": frame / raw Box2D step", "BM_LevelFrame/" + arg, "BM_LevelRawBox2DStep/" + arg,
                  i == 2 ? "<= 2" : "-");
            ratio(name + ": build / raw Box2D build", "BM_LevelLoad/" + arg, "BM_LevelRawBox2DBuild/" + arg, "<= 20");
        }
        for (const auto& [key, value] : counters_) std::printf("%-58s %10.1f  %s\n", key.c_str(), value, "0");
    }

private:
    double time_of(const std::string& key) const {
        if (auto it = median_.find(key); it != median_.end()) return it->second;
        if (auto it = single_.find(key); it != single_.end()) return it->second;
        return 0;
    }
    void ratio(const std::string& figure, const std::string& a, const std::string& b, const char* goal) const {
        const double x = time_of(a), y = time_of(b);
        if (x > 0 && y > 0) std::printf("%-58s %9.2fx  %s\n", figure.c_str(), x / y, goal);
    }
    std::map<std::string, double> single_, median_, counters_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
