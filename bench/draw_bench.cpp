// Drawing in a real window: Vehicle_Yard played by its recorded solution and City_Level_1
// idle, at 1920x1080, each frame drawn through the engine and then the same SDL calls made
// straight on SDL with the same textures (recorded from a second draw of the same frame).
// Prints per scene the time to draw a frame both ways, the draws issued and culled, and the
// heap allocations a drawn frame makes (operator new and malloc; in all threads, and on the
// drawing thread alone: OpenGL drivers allocate in threads of their own), each beside its goal.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/hh_draw_bench [--frames N] [--scene S]
//
// The renderer is SDL's choice (OpenGL on a display that has it); SDL_RENDER_DRIVER=software
// picks the software one; --list prints the last frame's calls,
// --trace the call stacks of its allocations (on stderr, for addr2line). bench/draw_figures.sh runs both. Times are wall times of the draw
// and the present, medians over the frames: the renderer's own threads work inside them.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/render/internal/render_impl.h"
#include "engine/render/renderer.h"
#include "engine/ui/input_script.h"
#include "engine/ui/script_player.h"
#include "game/game_scripts.h"
#include "missions/typewriter.h"

namespace {

using Clock = std::chrono::steady_clock;
using hh::bench::g_allocations;
using hh::bench::g_mallocs;

constexpr float kFrame = 1.0f / 60.0f;

// The recorded frame again, call for call, straight on SDL: what the frame costs SDL alone.
void replay(SDL_Renderer* r, const hh::FrameRecording& f) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (f.target) SDL_SetRenderTarget(r, f.target);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, f.clear.r, f.clear.g, f.clear.b, f.clear.a);
    SDL_RenderClear(r);
    for (const hh::DrawCall& c : f.calls) {
        switch (c.kind) {
            case hh::DrawCall::Kind::copy:
                SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
                SDL_SetTextureAlphaMod(c.texture, c.mod.a);
                if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(r, c.texture, c.whole ? nullptr : &c.src, &c.dst);
                else
                    SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, c.angle, nullptr, c.flip);
                break;
            case hh::DrawCall::Kind::geometry:
                SDL_RenderGeometry(r, c.texture, c.vertices, 4, kQuad, 6);
                break;
            case hh::DrawCall::Kind::clip:
                SDL_RenderSetClipRect(r, c.clip_on ? &c.clip : nullptr);
                break;
        }
    }
    if (f.target) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderCopy(r, f.target, nullptr, nullptr);
    }
    SDL_RenderPresent(r);
}

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) * 0.5;
}

double mean(const std::vector<double>& v) {
    double s = 0;
    for (const double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}

struct Figures {
    std::vector<double> engine_ms, direct_ms, issued, culled, news, mallocs;
    std::vector<double> own_news, own_mallocs;  // on the drawing thread alone (not the driver's)
    std::vector<double> direct_news, direct_mallocs;  // the same calls straight on SDL
    long long copies = 0, turned = 0, flipped = 0, quads = 0;  // the recorded calls by kind
    std::vector<double> empty_ms, empty_mallocs;  // a frame of no calls: clear and present alone
    long long rasterisations = 0;
};

struct Run {
    const char* scene;
    const char* solution;  // under assets/solutions, or null: no input
    int warm_frames;       // played before the measured frames, the last few drawn
};

// Plays the scene to its measured stretch, then draws each of `frames` frames through the
// engine (timed, allocations counted), draws it again recorded, and replays the recording.
std::optional<Figures> measure(const Run& run, int frames, const std::string& renderer_name, bool list, bool trace) {
    hh::EngineConfig config;
    config.headless = false;
    config.audio = false;
    config.screen_width = 1920;
    config.screen_height = 1080;
    // Fresh preferences: what a first start shows (the keys hint) is shown every run.
    char prefs[] = "/tmp/hh_draw_bench_XXXXXX";
    if (!mkdtemp(prefs)) return std::nullopt;
    config.prefs_dir = prefs;
    hh::Engine e(config);
    hh::register_game_scripts(e.registry());
    if (!e.renderer().open_window("hh_draw_bench")) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return std::nullopt;
    }
    hh::RenderContext& ctx = e.renderer().context();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(ctx.sdl(), &info);
    if (renderer_name != info.name) {
        std::fprintf(stderr, "the window's renderer is %s\n", info.name);
        return std::nullopt;
    }
    // The same run every time, as headless.
    e.scenes().wait_for_background_loads = true;
    e.device().set_random_seed(hh::Device::default_seed);
    e.device().set_screen_size(e.renderer().width(), e.renderer().height());
    if (!e.scenes().load_now(run.scene)) return std::nullopt;

    std::optional<hh::ScriptPlayer> player;
    if (run.solution)
        player.emplace(hh::load_input_script(std::string(HH_SOURCE_DIR "/assets/solutions/") + run.solution), nullptr,
                       true);
    long long frame = 0;
    const auto step = [&] {
        if (player) player->play_due(e, static_cast<double>(frame) * kFrame);
        e.frame(kFrame);
        ++frame;
    };
    const auto pump = [] {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
    };
    if (!player) {
        step();
        if (auto* box = e.scene().find_path("Canvas/Mission Box/mission box/mission text"))
            box->get<hh::Typewriter>()->removemissionbox();
    }
    // The last frames before the stretch drawn, so what is on screen is rasterised.
    constexpr int kDrawnWarmFrames = 30;
    while (frame < run.warm_frames) {
        step();
        if (frame > run.warm_frames - kDrawnWarmFrames) e.render();
        pump();
    }

    Figures f;
    hh::FrameRecording rec;
    rec.calls.reserve(4096);
    const long long rasterised = e.renderer().rasterisations();
    for (int i = 0; i < frames; ++i) {
        step();
        pump();
        const long long news = g_allocations.load(), mallocs = g_mallocs.load();
        const long long own_news = hh::bench::thread_allocations(), own_mallocs = hh::bench::thread_mallocs();
        const bool tracing = trace && i == frames - 1;
        if (tracing) hh::bench::trace_allocations(true);
        const auto t0 = Clock::now();
        e.render();
        f.engine_ms.push_back(ms_since(t0));
        if (tracing) {
            hh::bench::trace_allocations(false);
            hh::bench::print_traces();
        }
        f.news.push_back(static_cast<double>(g_allocations.load() - news));
        f.mallocs.push_back(static_cast<double>(g_mallocs.load() - mallocs));
        f.own_news.push_back(static_cast<double>(hh::bench::thread_allocations() - own_news));
        f.own_mallocs.push_back(static_cast<double>(hh::bench::thread_mallocs() - own_mallocs));
        f.issued.push_back(ctx.draw_counts().issued);
        f.culled.push_back(ctx.draw_counts().culled);

        rec.calls.clear();
        ctx.record(&rec);
        e.render();
        ctx.record(nullptr);
        for (const hh::DrawCall& c : rec.calls) {
            f.copies += c.kind == hh::DrawCall::Kind::copy;
            f.turned += c.kind == hh::DrawCall::Kind::copy && c.angle != 0;
            f.flipped += c.kind == hh::DrawCall::Kind::copy && c.angle == 0 && c.flip != SDL_FLIP_NONE;
            f.quads += c.kind == hh::DrawCall::Kind::geometry;
        }
        const long long direct_news = g_allocations.load(), direct_mallocs = g_mallocs.load();
        const auto t1 = Clock::now();
        replay(ctx.sdl(), rec);
        f.direct_ms.push_back(ms_since(t1));
        f.direct_news.push_back(static_cast<double>(g_allocations.load() - direct_news));
        f.direct_mallocs.push_back(static_cast<double>(g_mallocs.load() - direct_mallocs));
    }
    f.rasterisations = e.renderer().rasterisations() - rasterised;
    hh::FrameRecording empty = rec;
    empty.calls.clear();
    for (int i = 0; i < 30; ++i) {
        const long long mallocs = g_mallocs.load();
        const auto t = Clock::now();
        replay(ctx.sdl(), empty);
        f.empty_ms.push_back(ms_since(t));
        f.empty_mallocs.push_back(static_cast<double>(g_mallocs.load() - mallocs));
    }
    if (list) {
        // The last frame's calls: what the time goes to.
        for (const hh::DrawCall& c : rec.calls) {
            int tw = 0, th = 0;
            if (c.texture) SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
            if (c.kind == hh::DrawCall::Kind::copy)
                std::printf("copy %4dx%-4d to %7.1f %7.1f %7.1f x %-7.1f angle %6.1f flip %d mod %3d %3d %3d %3d\n", tw,
                            th, c.dst.x, c.dst.y, c.dst.w, c.dst.h, c.angle, static_cast<int>(c.flip), c.mod.r, c.mod.g,
                            c.mod.b, c.mod.a);
            else if (c.kind == hh::DrawCall::Kind::geometry)
                std::printf("quad %4dx%-4d at %7.1f %7.1f\n", tw, th, c.vertices[0].position.x, c.vertices[0].position.y);
            else
                std::printf("clip %s %d %d %d %d\n", c.clip_on ? "on" : "off", c.clip.x, c.clip.y, c.clip.w, c.clip.h);
        }
    }
    return f;
}

void print(const Run& run, const Figures& f, int frames, const std::string& renderer_name) {
    const bool software = renderer_name == "software";
    const double engine = median(f.engine_ms), direct = median(f.direct_ms);
    const auto with_any = [](const std::vector<double>& v) {
        return std::count_if(v.begin(), v.end(), [](double x) { return x > 0; });
    };
    std::printf("\n%s at 1920x1080, %s renderer, %d frames%s\n", run.scene, renderer_name.c_str(), frames,
                run.solution ? " of its recorded solution" : ", idle");
    std::printf("  %-44s %12s  %s\n", "figure", "measured", "goal");
    std::printf("  %-44s %9.2f ms  %s\n", "draw a frame through the engine (median)", engine,
                software ? "<= 40 ms" : "<= 8 ms");
    std::printf("  %-44s %9.2f ms  -\n", "the same calls straight on SDL (median)", direct);
    std::printf("  %-44s %9.2f ms, %5.1f malloc  -\n", "a frame of no calls (clear, present) on SDL", median(f.empty_ms),
                mean(f.empty_mallocs));
    if (direct > 0) std::printf("  %-44s %11.2fx  -\n", "engine / straight", engine / direct);
    std::printf("  %-44s %12.1f  -\n", "draws issued per frame (mean)", mean(f.issued));
    std::printf("  %-44s %12.1f  -\n", "draws culled per frame (mean)", mean(f.culled));
    const auto per_frame = [&](long long n) { return static_cast<double>(n) / frames; };
    std::printf("  %-44s %5.1f turned, %5.1f flipped, %5.1f straight, %5.1f quads  -\n", "  the calls per frame",
                per_frame(f.turned), per_frame(f.flipped), per_frame(f.copies - f.turned - f.flipped),
                per_frame(f.quads));
    std::printf("  %-44s %12.1f  0\n", "operator new per drawn frame (mean)", mean(f.news));
    std::printf("  %-44s %12.1f  0\n", "malloc per drawn frame (mean)", mean(f.mallocs));
    std::printf("  %-44s %12.1f  0\n", "  of them on the drawing thread", mean(f.own_mallocs));
    std::printf("  %-44s %5.1f new, %5.1f malloc  -\n", "the same calls straight on SDL allocate", mean(f.direct_news),
                mean(f.direct_mallocs));
    std::printf("  %-44s %5ld of %4d  0\n", "frames that allocated on the drawing thread",
                static_cast<long>(with_any(f.own_mallocs)), frames);
    std::printf("  %-44s %5ld of %4d  0\n", "frames that allocated anywhere", static_cast<long>(with_any(f.mallocs)),
                frames);
    std::printf("  %-44s %12lld  -\n", "SVGs rasterised in the measured frames", f.rasterisations);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    int frames = 240;
    std::string only;
    bool list = false, trace = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) list = true;
        else if (std::strcmp(argv[i], "--trace") == 0) trace = true;
        else if (i + 1 < argc && std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[++i]));
        else if (i + 1 < argc && std::strcmp(argv[i], "--scene") == 0) only = argv[++i];
    }
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    const std::string renderer_name = driver && *driver ? driver : "opengl";
    // Vehicle_Yard from frame 600, where the steady frames of its played run begin.
    const Run runs[] = {{"Vehicle_Yard", "Vehicle_Yard.txt", 600}, {"City_Level_1", nullptr, 120}};
    int status = 0;
    for (const Run& run : runs) {
        if (!only.empty() && only != run.scene) continue;
        if (auto f = measure(run, frames, renderer_name, list, trace))
            print(run, *f, frames, renderer_name);
        else
            status = 1;
        std::fflush(stdout);
    }
    return status;
}
