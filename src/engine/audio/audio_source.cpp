/*
 * Keeps a sound's playback state and position on the engine's clock and passes changes on to the
 * audio system. Starting, stopping, pausing and the setters for sound settings update fields and
 * then call changed(), which syncs the device's voice. The system's advance() call moves the
 * position and ends one-shots. A source registers itself on first use of system() and detaches on
 * removal or destruction, so the system does not keep a pointer to it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace hh {

namespace {
long long current_frame() { return Engine::exists() ? engine().time().frame_count : 0; }
}  // namespace

AudioSource::~AudioSource() {
    if (system_) system_->detach(*this);
}

AudioSystem* AudioSource::system() {
    if (!system_ && Engine::exists()) {
        system_ = &engine().audio();
        system_->attach(*this);
    }
    return system_;
}

// The outcome is cached per path, failure included, so a missing clip is looked up and reported
// once. A different clip_.path no longer matches resolved_path_ and forces a new lookup.
const AudioClip* AudioSource::resolve() const {
    if (resolved_ && resolved_path_ == clip_.path) return clip_data_;
    resolved_ = true;
    resolved_path_ = clip_.path;
    clip_data_ = nullptr;
    if (clip_.path.empty() || !Engine::exists()) return nullptr;
    std::string why;
    clip_data_ = engine().audio().clip(clip_.path, &why);
    if (!clip_data_)
        std::fprintf(stderr, "audio: clip '%s' of '%s': %s\n", clip_.path.c_str(), object().path().c_str(),
                     why.c_str());
    return clip_data_;
}

void AudioSource::changed() {
    if (AudioSystem* s = system()) s->sync(*this);
}

void AudioSource::play() {
    if (!active_and_enabled()) return;
    const AudioClip* c = resolve();
    if (!c || c->frames() == 0) return;
    if (state_ == State::paused) {
        state_ = State::playing;
    } else {
        state_ = State::playing;
        position_ = 0;
        started_frame_ = current_frame();
        // A new generation makes the device restart its voice from the beginning. Resuming from a
        // pause keeps the old number, so the voice carries on.
        ++generation_;
    }
    changed();
}

void AudioSource::stop() {
    if (state_ == State::stopped) return;
    state_ = State::stopped;
    position_ = 0;
    changed();
}

void AudioSource::pause() {
    if (state_ != State::playing) return;
    state_ = State::paused;
    changed();
}

void AudioSource::set_clip(ClipRef clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

float AudioSource::clip_length() const {
    const AudioClip* c = resolve();
    return c ? static_cast<float>(c->length()) : 0.0f;
}

void AudioSource::set_mute(bool on) {
    if (mute_ == on) return;
    mute_ = on;
    changed();
}

void AudioSource::set_volume(float v) {
    // std::clamp lets NaN through, and since NaN never equals itself the check below would then
    // see a change on every call.
    v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (volume_ == v) return;
    volume_ = v;
    changed();
}

void AudioSource::set_pitch(float p) {
    if (pitch_ == p) return;
    pitch_ = p;
    changed();
}

void AudioSource::set_loop(bool on) {
    if (loop_ == on) return;
    loop_ = on;
    changed();
}

float AudioSource::rate() const {
    if (!(pitch_ > 0)) return 0;  // also NaN
    return std::min(pitch_, max_rate);
}

void AudioSource::advance(double seconds, long long frame) {
    if (state_ != State::playing || started_frame_ >= frame) return;
    const AudioClip* c = resolve();
    const double length = c ? c->length() : 0.0;
    // At rate 0 the position stands still and the source goes on counting as playing.
    position_ += seconds * rate();
    if (length > 0 && position_ < length) return;
    if (loop_ && length > 0) {
        // Keeps the overshoot: a 1 s loop at 0.9 moved on by 0.2 wraps to 0.1. The device loops by
        // itself, so no changed() is needed.
        position_ = std::fmod(position_, length);
        return;
    }
    state_ = State::stopped;
    position_ = 0;
    changed();
}

void AudioSource::awake() {
    system();
    resolve();  // a missing clip is reported when its scene loads, not when it first plays
}

void AudioSource::on_live_changed(bool live) {
    if (!live)
        stop();
    else if (play_on_awake_ && state_ != State::playing)
        play();
}

void AudioSource::on_remove() {
    if (system_) system_->detach(*this);
    // Cleared so that the destructor does not detach a second time.
    system_ = nullptr;
}

void AudioSource::dump_state(Json& out) const {
    Component::dump_state(out);
    out["playing"] = is_playing();
    out["paused"] = paused();
    out["muted"] = mute_;
    out["time"] = position_;
}

HH_DEFINE_COMPONENT(AudioSource)

}  // namespace hh
