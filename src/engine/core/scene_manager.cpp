/*
 * Keeps one scene live and replaces it, either at once or when apply_pending() runs. A plain
 * request only stores a name, while a background request starts a thread that prepares the files
 * and raises an atomic flag. apply_pending() sees that flag, then builds and activates the scene
 * on the caller's thread. Each replacement goes through activate(), which moves persistent root
 * objects across. The worker writes to its AsyncLoad through a bare pointer, so it must be joined
 * before the manager lets go of that load.
 */
#include "engine/core/scene_manager.h"

#include <cstdio>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/loader.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"

namespace hh {

// Constructor and destructor are defined here because the header only forward-declares Scene, and
// unique_ptr needs the complete type to delete it.
SceneManager::SceneManager() = default;

SceneManager::~SceneManager() { shutdown(); }

void SceneManager::shutdown() {
    // Destroying a std::thread that is still joinable ends the process, so the join comes before
    // the reset.
    if (async_ && async_->worker_.joinable()) async_->worker_.join();
    async_.reset();
    active_.reset();
}

bool SceneManager::exists(const std::string& name) const {
    return scene_files_.count(name) ||
           (Resources::safe_relative_path(name) && engine().resources().find_asset(scene_file_name(name)).has_value());
}

PreparedScene SceneManager::prepare(const std::string& name) const {
    auto it = scene_files_.find(name);
    return it == scene_files_.end() ? prepare_scene(engine().resources(), name)
                                    : prepare_scene_file(engine().resources(), it->second);
}

// The last request before apply_pending() wins, and an empty name requests nothing.
void SceneManager::load(const std::string& name) { pending_ = name; }

std::shared_ptr<AsyncLoad> SceneManager::load_async(const std::string& name) {
    // One background load at a time; a second request for the same scene shares it.
    if (async_) {
        if (async_->name_ == name) return async_;
        // Blocks until the earlier worker ends. The replaced load is never activated, because
        // apply_pending() looks only at async_.
        if (async_->worker_.joinable()) async_->worker_.join();
    }
    auto load = std::make_shared<AsyncLoad>();
    load->name_ = name;
    // The resources pointer and the file path are looked up on the calling thread, so the worker
    // never reads scene_files_ while load_file_now() may change it.
    const Resources* res = &engine().resources();
    AsyncLoad* raw = load.get();
    auto named_file = scene_files_.find(name);
    const std::string file = named_file == scene_files_.end() ? std::string() : named_file->second;
    load->worker_ = std::thread([raw, res, name, file] {
        auto fail = [raw](const char* what) {
            raw->prepared_scene_.reset();
            raw->failed_.store(true);
            // Stored last: once prepared_ reads true, the failure flag and the scene pointer are
            // already final.
            raw->prepared_.store(true);
            std::fprintf(stderr, "%s\n", what);
        };
        try {
            auto progress = [raw](float share) { raw->progress_.store(0.9f * share); };
            auto prepared = std::make_shared<PreparedScene>(file.empty() ? prepare_scene(*res, name, progress)
                                                                         : prepare_scene_file(*res, file, progress));
            raw->prepared_scene_ = std::move(prepared);
            raw->progress_.store(0.9f);
            raw->prepared_.store(true);
        } catch (const std::exception& e) {
            // Nothing may leave the thread: an escaping exception would end the process.
            fail(e.what());
        }
    });
    async_ = load;
    return load;
}

bool SceneManager::load_file_now(const std::string& file) {
    try {
        PreparedScene p = prepare_scene_file(engine().resources(), file);
        // Recorded before the build, so the name leads to this file even if build_scene() throws.
        // The old scene stays live in that case, since activate() has not been entered.
        scene_files_[p.name] = file;
        activate(build_scene(p, engine().registry(), engine().resources()));
        return true;
    } catch (const ContentError& e) {
        report(e);
        return false;
    }
}

bool SceneManager::load_now(const std::string& name) {
    try {
        PreparedScene p = prepare(name);
        activate(build_scene(p, engine().registry(), engine().resources()));
        return true;
    } catch (const ContentError& e) {
        report(e);
        return false;
    }
}

void SceneManager::set_active(std::unique_ptr<Scene> scene) { activate(std::move(scene)); }

void SceneManager::make_persistent(Object& o) {
    // Only a whole top-level tree can outlive its scene.
    if (o.parent()) o.set_parent(nullptr, true);
    o.mark_persistent();
}

void SceneManager::report(const ContentError& e) {
    // Set before the handler runs, so on_error can already read last_error().
    last_error_ = e.what();
    if (on_error)
        on_error(e);
    else
        std::fprintf(stderr, "%s\n", e.what());
}

void SceneManager::apply_pending() {
    // The worker sets prepared_ on success and on failure, so after this join the next test passes
    // in the same frame.
    if (async_ && wait_for_background_loads && async_->worker_.joinable()) async_->worker_.join();
    if (async_ && async_->prepared_.load() && !async_->done_.load()) {
        if (async_->worker_.joinable()) async_->worker_.join();
        if (async_->failed_.load()) {
            // The worker has already printed the cause. There is no return here, so a plain
            // pending request still gets its turn below.
            last_error_ = "could not load scene '" + async_->name_ + "'";
            async_.reset();
        } else if (async_->allow_activation) {
            auto load = async_;
            // Emptied before activation, so a load_async() call made while the new scene wakes
            // starts a fresh load. The local pointer keeps this one alive.
            async_.reset();
            try {
                activate(build_scene(*load->prepared_scene_, engine().registry(), engine().resources()));
                load->progress_.store(1.0f);
                load->done_.store(true);
            } catch (const ContentError& e) {
                load->failed_.store(true);
                report(e);
            }
            load->prepared_scene_.reset();
            pending_.clear();  // the background load wins over an older plain request
            return;
        }
    }
    if (!pending_.empty()) {
        const std::string name = std::move(pending_);
        // Cleared before loading, so a load() call made while the scene wakes stays queued for the
        // next round.
        pending_.clear();
        load_now(name);
    }
}

void SceneManager::activate(std::unique_ptr<Scene> next) {
    std::vector<std::unique_ptr<Object>> carried;
    std::vector<Component*> carried_tickers;
    if (active_) {
        // Collected first, because release_root() changes the list of roots being walked.
        std::vector<Object*> keep;
        for (const auto& r : active_->roots())
            if (r->persistent() && !r->destroy_pending()) keep.push_back(r.get());
        for (Object* o : keep) {
            std::function<void(Object&)> visit = [&](Object& x) {
                for (const auto& c : x.components()) {
                    if (c->is_behaviour()) active_->unregister_behaviour(static_cast<Behaviour*>(c.get()));
                    for (auto& t : active_->tickers)
                        if (t == c.get()) {
                            carried_tickers.push_back(c.get());
                            // Nulling the slot keeps the loop over tickers valid, which erasing
                            // would not.
                            t = nullptr;
                        }
                }
                for (const auto& ch : x.children()) visit(*ch);
            };
            visit(*o);
            carried.push_back(active_->release_root(*o));
        }
        // Runs after the persistent trees have left, so ending the old scene cannot take them
        // along.
        active_->flush_destroyed();
        active_.reset();
    }
    active_ = std::move(next);
    for (auto& o : carried) {
        Object& moved = active_->adopt_root(std::move(o));
        std::function<void(Object&)> visit = [&](Object& x) {
            for (const auto& c : x.components())
                if (c->is_behaviour()) active_->register_behaviour(static_cast<Behaviour*>(c.get()));
            for (const auto& ch : x.children()) visit(*ch);
        };
        visit(moved);
    }
    for (Component* t : carried_tickers) active_->register_ticker(t);
    active_->set_awake(true);
    // Copy: waking may add objects at the top level.
    std::vector<Object*> roots;
    for (const auto& r : active_->roots()) roots.push_back(r.get());
    for (Object* r : roots) active_->wake(*r);
}

}  // namespace hh
