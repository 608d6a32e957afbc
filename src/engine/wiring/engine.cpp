/*
 * Owns the one running engine: builds its subsystems, drives each frame and tears everything down.
 * The constructor publishes the instance before creating anything and the destructor clears it
 * last, so current() finds it throughout both. frame() moves the clock, runs the physics steps
 * that are due, then UI input, frame hooks, audio and scheduled sequences, and leaves destruction
 * and scene changes to the end. Scripts are started at several points on the way, because the step
 * and frame hooks go only to started ones. render() is a separate call and advances no time.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/audio_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/loader.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/ads.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace hh {

namespace {
Engine* g_current = nullptr;

// The deleter is written here, where PhysicsWorld is a complete type, so code that merely holds
// the pointer does not need the class definition.
PhysicsWorldPtr make_physics_world() {
    return PhysicsWorldPtr(new PhysicsWorld(), [](PhysicsWorld* w) { delete w; });
}

std::vector<std::string> default_roots() { return {HH_ASSETS_DIR, HH_GENERATED_DIR}; }

// An explicit file takes precedence over settings.json from the asset roots. No file found, a
// ContentError or a value that is not an object all give an empty object, so startup goes on with
// defaults.
Json read_settings(const Resources& res, const std::string& explicit_file) {
    std::optional<std::string> file = explicit_file.empty() ? res.find_asset("settings.json") : explicit_file;
    if (!file) return Json::object();
    try {
        Json j = read_json_file(*file);
        if (j.is_object()) return j;
        std::fprintf(stderr, "%s: settings must be a JSON object; using defaults\n", file->c_str());
    } catch (const ContentError& e) {
        std::fprintf(stderr, "%s; using default settings\n", e.what());
    }
    return Json::object();
}
}  // namespace

Engine& Engine::current() {
    if (!g_current) {
        std::fprintf(stderr, "no engine is running\n");
        std::abort();
    }
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

// The order matters: settings are looked up through resources_, and ads_ is handed both the
// settings and the device.
Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (g_current) {
        std::fprintf(stderr, "only one engine may run at a time\n");
        std::abort();
    }
    g_current = this;
    Scene::set_physics_world_factory(&make_physics_world);
    if (config_.asset_roots.empty()) config_.asset_roots = default_roots();
    scheduler_ = std::make_unique<Scheduler>(time_);
    resources_ = std::make_unique<Resources>(config_.asset_roots);
    const Json settings = read_settings(*resources_, config_.settings_file);
    prefs_ = std::make_unique<Prefs>(config_.prefs_dir);
    scenes_.wait_for_background_loads = config_.headless;
    device_ = std::make_unique<Device>(settings, config_.headless);
    device_->set_screen_size(config_.screen_width, config_.screen_height);
    input_ = std::make_unique<Input>();
    ads_ = std::make_unique<Ads>(settings.value("ads", Json::object()), *device_);
    audio_ = std::make_unique<AudioSystem>(config_.audio);
    renderer_ = std::make_unique<Renderer>(config_);
    renderer_->set_ui(&layout_ui, &draw_ui);
    events_ = std::make_unique<EventSystem>();
    register_engine_components(registry_);
}

Engine::~Engine() {
    // Scenes go first: their scripts may still reach the subsystems while they end.
    scenes_.shutdown();
    // Reverse order of construction, so ads_ is gone before the device it was given.
    events_.reset();
    renderer_.reset();
    audio_.reset();
    ads_.reset();
    input_.reset();
    device_.reset();
    prefs_.reset();
    resources_.reset();
    scheduler_.reset();
    g_current = nullptr;
}

Scene& Engine::scene() { return scenes_.active(); }

void Engine::run_pending_starts() {
    Scene& s = scene();
    if (!s.starts_pending) return;
    // Cleared before the loop, so a request raised by one of the starts stays set for the next
    // call.
    s.starts_pending = false;
    auto& list = s.behaviours;
    // By index: a start may create objects with scripts of their own.
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b && b->live_state() && b->created() && !b->started()) {
            // Marked before the call, so another pass over the list, even one made from within
            // on_start, cannot start it twice.
            b->mark_started();
            b->on_start();
        }
    }
}

void Engine::physics_step() {
    Scene& s = scene();
    // Scripts read the fixed step as delta_time during a physics step; the frame's own value is
    // put back at the end.
    const float frame_delta = time_.delta_time;
    time_.in_physics_step = true;
    time_.delta_time = Time::fixed_delta_time;
    run_pending_starts();
    // The count is taken before the loop, so a behaviour appended by a hook waits for the next
    // step.
    const size_t n = s.step_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = s.step_behaviours[i];
        if (b && b->live_state() && b->started()) b->on_physics_step();
    }
    s.physics().step(Time::fixed_delta_time);
    s.physics().dispatch_contacts();
    // Advanced after the contacts, so step hooks and contact callbacks both see the time at which
    // the step began.
    time_.fixed_time += Time::fixed_delta_time;
    ++time_.physics_steps;
    time_.in_physics_step = false;
    time_.delta_time = frame_delta;
}

void Engine::frame(float real_dt) {
    real_dt = std::max(0.0f, real_dt);
    ++time_.frame_count;
    time_.unscaled_delta_time = real_dt;
    time_.real_time += real_dt;
    // The cap bounds the game time one frame can pass, and with it the number of physics steps
    // after a long stall. The real-time values above keep the full length.
    const float dt = std::min(real_dt, Time::maximum_delta_time);
    time_.delta_time = dt * time_.time_scale;
    time_.time += time_.delta_time;
    input_->begin_frame();
    ads_->pump();
    // The clock, input and ads have moved on by now even with no scene; everything below needs
    // one.
    if (!scenes_.has_scene()) return;

    // (1) physics steps that are due
    run_pending_starts();
    // Time left over carries to the next frame: if the step were 0.02, a frame adding 0.05 would
    // run two steps and keep 0.01. The small tolerance in the loop lets a step run now when
    // rounding leaves the sum just short of it.
    accumulator_ += static_cast<double>(dt) * time_.time_scale;
    while (accumulator_ >= Time::fixed_delta_time - 1e-7) {
        accumulator_ -= Time::fixed_delta_time;
        physics_step();
    }

    // (2) UI input, frame hooks, engine components
    Scene& s = scene();
    events_->process(s, *input_);
    // Starts what the physics steps and UI input have created, so that it gets on_frame in this
    // same frame.
    run_pending_starts();
    const size_t n = s.frame_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = s.frame_behaviours[i];
        if (b && b->live_state() && b->started()) b->on_frame();
    }
    // The size is read again on each pass, unlike the hook loop above, so a ticker added during
    // the loop is still reached this frame.
    for (size_t i = 0; i < s.tickers.size(); ++i) {
        Component* c = s.tickers[i];
        if (c && c->live_state()) c->engine_frame();
    }
    audio_->update();

    // (3) repeating calls and sequences
    scheduler_->run();

    // (4) deferred destruction, then a requested scene change
    s.destroy_due(time_.time);
    s.flush_destroyed();
    // Comes last because everything above works on s, the scene that was active until now.
    scenes_.apply_pending();
}

void Engine::render() {
    if (scenes_.has_scene()) renderer_->render(scene());
}

void Engine::resize_screen(int width, int height) {
    renderer_->set_size(width, height);
    // The device gets the size the renderer settled on, not the one requested, so the two agree.
    device_->set_screen_size(renderer_->width(), renderer_->height());
}

// Reaches live behaviours whether or not they have started, unlike the frame and physics hooks.
void Engine::notify_application_pause(bool paused) {
    if (!scenes_.has_scene()) return;
    auto& list = scene().behaviours;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->live_state()) list[i]->on_application_pause(paused);
}

}  // namespace hh
