#pragma once
// The engine: one per process at a time. Owns the subsystems and runs the frame.
//
// Order within a frame: (1) as many physics steps as are due, each = physics-step hooks,
// the physics step, then contact hooks; (2) UI input, frame hooks, engine tickers;
// (3) due repeating calls and timed sequences; (4) deferred destruction and scene change.
// Rendering (5) is `render()`, called by the app after `frame()`.
//
// Declared here, at the bottom of the engine, so that every module can reach its services;
// defined in engine/wiring/, the one place that includes every module.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace hh {

class Scheduler;
class Resources;
class Prefs;
class Device;
class Input;
class Ads;
class AudioSystem;
class Renderer;
class EventSystem;
class Scene;

struct EngineConfig {
    bool headless = true;
    int screen_width = 1280, screen_height = 720;
    std::string prefs_dir;                 // empty: the user's data folder
    std::vector<std::string> asset_roots;  // empty: the built-in assets and generated assets
    bool audio = true;                     // false: silent backend, no device opened
    std::string settings_file;             // empty: settings.json in the first asset root
    std::string cache_dir;                 // empty: the user's cache folder (rasterised sprites)
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; scripts reach every subsystem through it.
    static Engine& current();
    static bool exists();

    void frame(float real_dt);
    // Draws the live scene (window or offscreen surface).
    void render();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    SceneManager& scenes() { return scenes_; }
    Scene& scene();  // the live scene
    ComponentRegistry& registry() { return registry_; }
    Scheduler& scheduler() { return *scheduler_; }
    Resources& resources() { return *resources_; }
    Prefs& prefs() { return *prefs_; }
    Device& device() { return *device_; }
    Input& input() { return *input_; }
    Ads& ads() { return *ads_; }
    AudioSystem& audio() { return *audio_; }
    Renderer& renderer() { return *renderer_; }
    EventSystem& events() { return *events_; }

    // The app's main loop sets this; headless runs ignore it.
    bool quit_requested() const { return quit_requested_; }
    void request_quit() { quit_requested_ = true; }
    // The screen takes this size from now on: the window (when there is one) is resized, the
    // renderer and the device follow, and every layout follows in the next frame.
    void resize_screen(int width, int height);
    // Tells every live script of an application pause (focus lost, minimised, background).
    void notify_application_pause(bool paused);

    // Scaled time and the phase of the physics steps start again from 0, as at engine
    // start, so that a recorded run started now meets every step as it did in its own run.
    // Scaled waits already scheduled keep their absolute times: call it when the scene is
    // about to change and nothing carried over waits on scaled time.
    void restart_scaled_clock() {
        time_.time = 0;
        time_.fixed_time = 0;
        accumulator_ = 0;
    }

private:
    void run_pending_starts();
    void physics_step();
    EngineConfig config_;
    Time time_;
    ComponentRegistry registry_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<EventSystem> events_;
    SceneManager scenes_;
    double accumulator_ = 0;
    bool quit_requested_ = false;
};

inline Engine& engine() { return Engine::current(); }

// Registers every engine component type (bodies, colliders, joints, UI, rendering, audio).
void register_engine_components(ComponentRegistry& r);

}  // namespace hh
