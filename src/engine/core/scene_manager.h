#pragma once
// Which scene is live, changing scenes by name, background loads, objects that survive.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/fields.h"

namespace hh {

class Scene;
class Object;
struct PreparedScene;

// A scene load running in the background. Progress runs from 0 to 0.9 while the files are
// read and decoded, then waits at 0.9 until activation is allowed, and reaches 1 (done)
// when the scene is live.
class AsyncLoad {
public:
    float progress() const { return progress_.load(); }
    bool done() const { return done_.load(); }
    bool failed() const { return failed_.load(); }
    bool allow_activation = true;

private:
    friend class SceneManager;
    std::string name_;
    std::atomic<float> progress_{0};
    std::atomic<bool> prepared_{false}, done_{false}, failed_{false};
    std::shared_ptr<PreparedScene> prepared_scene_;
    std::thread worker_;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    Scene& active() { return *active_; }
    bool has_scene() const { return active_ != nullptr; }
    // Does a scene file with this name exist?
    bool exists(const std::string& name) const;

    // Changes to the named scene at the end of this frame.
    void load(const std::string& name);
    // Loads the named scene in the background; it becomes live at the end of the first
    // frame after its files are ready and activation is allowed.
    std::shared_ptr<AsyncLoad> load_async(const std::string& name);
    // Loads and makes live at once (app start, tests). Returns false on a content error.
    bool load_now(const std::string& name);
    // Loads a scene from a file outside the asset folders (its templates come from them) and
    // makes it live at once; from then on its name (the file's, without folder and extension)
    // loads that file again. Returns false on a content error.
    bool load_file_now(const std::string& file);
    // Makes a scene built by hand live at once (tests).
    void set_active(std::unique_ptr<Scene> scene);

    // A top-level object that survives scene changes (music, a loading overlay). Its
    // scripts, sounds and UI go on in the next scene; physics stays with the scene a body
    // was made in, so a carried object should have no bodies.
    void make_persistent(Object& o);

    // Ends the live scene and any background load (engine shutdown).
    void shutdown();
    // Engine only: applies a requested change (phase 4 of the frame).
    void apply_pending();
    // Where content errors of loads go (stderr by default).
    std::function<void(const ContentError&)> on_error;
    // Headless runs step fixed frames as fast as they can, so a background load would finish
    // after a number of frames that depends on the machine. With this set, the end of the
    // frame that started a load waits for its files to be read: every run with the same
    // inputs sees the same frames. The reading still happens on the load's own thread.
    bool wait_for_background_loads = false;
    const std::string& last_error() const { return last_error_; }

private:
    void activate(std::unique_ptr<Scene> next);
    void report(const ContentError& e);
    std::unique_ptr<Scene> active_;
    std::string pending_;
    std::shared_ptr<AsyncLoad> async_;
    std::string last_error_;
    // Scenes loaded from files outside the asset folders, by name.
    std::map<std::string, std::string> scene_files_;
    PreparedScene prepare(const std::string& name) const;
};

}  // namespace hh
