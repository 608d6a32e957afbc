/*
 * Moves the registered sources along in time, caches clips by path and mirrors the sources to
 * OpenAL. A source's change arrives through sync(), which copies its state into a VoiceTarget;
 * Device::apply then compares that with what the voice was last told and issues calls for the
 * differences. Without a device, sync() does nothing and clips are loaded without samples, but
 * advance() still runs, so timing is unaffected. Device buffers are keyed by clip address, which
 * relies on cached clips staying where they are.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"

namespace hh {

struct AudioSystem::CacheEntry {
    std::unique_ptr<AudioClip> clip;  // null when the file is absent or unreadable
    std::string error;
};

// What the device should be doing for one source, taken from the source's own state.
struct VoiceTarget {
    const AudioClip* clip = nullptr;
    bool active = false;  // playing or paused
    bool held = false;    // paused, by the source or by the global pause
    std::uint64_t generation = 0;
    double position = 0;
    float gain = 1, pitch = 1;
    bool loop = false;
};

// The OpenAL device. It only mirrors the sources: playback state is kept by the sources on
// the engine's clock, so nothing here is read back from OpenAL.
struct AudioSystem::Device {
    struct Voice {
        ALuint source = 0;
        bool failed = false;   // no source could be made; retried on the next start
        bool started = false;  // a buffer is queued for the current generation
        bool running = false;  // alSourcePlay issued and not paused since
        const AudioClip* clip = nullptr;
        std::uint64_t generation = 0;
        // Values no target can have (gain is 0..1, pitch 0..3, loop 0 or 1), so the first apply()
        // sends all three settings.
        float gain = -1, pitch = -1;
        int loop = -1;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<const AudioSource*, Voice> voices;
    std::unordered_map<const AudioClip*, ALuint> buffers;

    // Returns null on failure after releasing whatever was opened, and the system then runs
    // without a device.
    static std::unique_ptr<Device> open() {
        ALCdevice* dev = alcOpenDevice(nullptr);
        if (!dev) {
            std::fprintf(stderr, "audio: no sound device could be opened; running silent\n");
            return nullptr;
        }
        ALCcontext* ctx = alcCreateContext(dev, nullptr);
        if (!ctx || !alcMakeContextCurrent(ctx)) {
            std::fprintf(stderr, "audio: the sound device gave no context; running silent\n");
            if (ctx) alcDestroyContext(ctx);
            alcCloseDevice(dev);
            return nullptr;
        }
        auto d = std::make_unique<Device>();
        d->device = dev;
        d->context = ctx;
        return d;
    }

    ~Device() {
        // Sources go first because OpenAL will not delete a buffer still attached to one. The
        // context must stay current until both loops are done, so it is released after them, and
        // the device last.
        for (auto& [key, v] : voices)
            if (v.source) {
                alSourceStop(v.source);
                alDeleteSources(1, &v.source);
            }
        for (auto& [clip, b] : buffers)
            if (b) alDeleteBuffers(1, &b);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    ALuint buffer_for(const AudioClip& c) {
        auto it = buffers.find(&c);
        if (it != buffers.end()) return it->second;
        ALuint b = 0;
        // Clears any earlier error, so the check after alGenBuffers reports on that call alone.
        alGetError();
        alGenBuffers(1, &b);
        if (alGetError() == AL_NO_ERROR) {
            alBufferData(b, c.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, c.samples.data(),
                         static_cast<ALsizei>(c.samples.size() * sizeof(std::int16_t)), c.sample_rate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &b);
                b = 0;
            }
        } else {
            b = 0;
        }
        // A clip the device refuses stays silent there; its source still keeps time.
        buffers[&c] = b;
        return b;
    }

    // Brings one voice in line with its target. A stopped source keeps its voice and OpenAL source
    // for the next start; forget() is what deletes them.
    void apply(const AudioSource* key, const VoiceTarget& t) {
        auto it = voices.find(key);
        if (!t.active || !t.clip) {
            if (it != voices.end() && it->second.started) {
                alSourceStop(it->second.source);
                it->second.started = it->second.running = false;
            }
            return;
        }
        Voice& v = it != voices.end() ? it->second : voices[key];
        // The generation catches a restart of the same clip: play() on a playing source raises it
        // from 4 to 5, which requeues the buffer although clip and state look unchanged.
        const bool fresh = !v.started || v.generation != t.generation || v.clip != t.clip;
        if (!v.source) {
            if (v.failed && !fresh) return;
            alGetError();
            alGenSources(1, &v.source);
            if (alGetError() != AL_NO_ERROR) {
                v.source = 0;
                v.failed = true;
                v.generation = t.generation;
                v.clip = t.clip;
                // Marking the failed voice as started for this generation makes `fresh` false on
                // later syncs, so a volume change does not retry the allocation but the next
                // play() from the start does.
                v.started = true;
                return;
            }
            v.failed = false;
        }
        if (v.gain != t.gain) alSourcef(v.source, AL_GAIN, v.gain = t.gain);
        if (v.pitch != t.pitch) alSourcef(v.source, AL_PITCH, v.pitch = t.pitch);
        if (v.loop != int(t.loop)) alSourcei(v.source, AL_LOOPING, (v.loop = t.loop) ? AL_TRUE : AL_FALSE);
        if (fresh) {
            // OpenAL rejects a change of AL_BUFFER on a playing or paused source, so the stop has
            // to come first.
            alSourceStop(v.source);
            const ALuint buffer = buffer_for(*t.clip);
            alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
            if (t.position > 0) alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(t.position));
            v.generation = t.generation;
            v.clip = t.clip;
            v.started = true;
            v.running = false;
            if (!buffer) return;
        }
        // A voice started while held has its buffer queued but is not running, so there is nothing
        // to pause. When the hold ends, the next sync reaches alSourcePlay below.
        if (t.held) {
            if (v.running) alSourcePause(v.source);
            v.running = false;
        } else if (!v.running) {
            // From AL_INITIAL this starts at the offset; from AL_PAUSED it resumes.
            alSourcePlay(v.source);
            v.running = true;
        }
    }

    void forget(const AudioSource* key) {
        auto it = voices.find(key);
        if (it == voices.end()) return;
        if (it->second.source) {
            alSourceStop(it->second.source);
            alDeleteSources(1, &it->second.source);
        }
        voices.erase(it);
    }
};

AudioSystem::AudioSystem(bool open_device) {
    if (open_device) device_ = Device::open();
}

AudioSystem::~AudioSystem() {
    // A source may outlive the system; clearing its pointer keeps its destructor from calling
    // detach() on a destroyed object.
    for (AudioSource* s : sources_) s->system_ = nullptr;
    sources_.clear();
    device_.reset();
}

bool AudioSystem::has_device() const { return device_ != nullptr; }

void AudioSystem::set_paused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // sync() works out `held` afresh for each source, so one paused on its own stays paused when
    // the global pause ends.
    for (size_t i = 0; i < sources_.size(); ++i) sync(*sources_[i]);
}

void AudioSystem::update() {
    if (!Engine::exists()) return;
    const Time& t = engine().time();
    advance(t.unscaled_delta_time, t.frame_count);
}

void AudioSystem::advance(double seconds, long long frame) {
    // Returning early holds every position during the global pause, matching the paused voices on
    // the device.
    if (paused_ || seconds <= 0) return;
    // By index: a source that ends tells the device, which never changes the list.
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->advance(seconds, frame);
}

// Looks a path up once and keeps the outcome, failures too, so repeated requests for a missing
// sound do not search again. The cache owns the returned clip; `error` is written only when the
// result is null.
const AudioClip* AudioSystem::clip(std::string_view resource_path, std::string* error) {
    if (resource_path.empty()) {
        if (error) *error = "no clip";
        return nullptr;
    }
    auto it = cache_.find(resource_path);
    if (it == cache_.end()) {
        auto entry = std::make_unique<CacheEntry>();
        std::optional<std::string> file;
        if (Engine::exists()) file = engine().resources().find(resource_path, {".wav"});
        if (!file) {
            entry->error = "no such sound (looked for Resources/" + std::string(resource_path) + ".wav)";
        } else {
            // Only a device plays the samples; without one a source needs the format and
            // length alone, so the samples stay unread.
            std::string why;
            std::optional<AudioClip> parsed;
            if (!device_)
                parsed = read_wav_format(*file, why);
            else if (auto bytes = Resources::read_file(*file))
                parsed = parse_wav(*bytes, why);
            else
                why = "cannot be read";
            if (parsed)
                entry->clip = std::make_unique<AudioClip>(std::move(*parsed));
            else
                entry->error = *file + ": " + why;
        }
        it = cache_.emplace(std::string(resource_path), std::move(entry)).first;
    }
    if (!it->second->clip && error) *error = it->second->error;
    return it->second->clip.get();
}

void AudioSystem::attach(AudioSource& s) {
    // A source listed twice would be advanced twice per frame, so a 0.02 s frame would move it by
    // 0.04 s.
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::detach(AudioSource& s) {
    std::erase(sources_, &s);
    // The voice is keyed by the source's address, so it must go too, or a later source at the same
    // address would inherit it.
    if (device_) device_->forget(&s);
}

void AudioSystem::sync(AudioSource& s) {
    if (!device_) return;
    VoiceTarget t;
    t.active = s.state_ != AudioSource::State::stopped;
    // Resolved only for an active source, so changing the settings of a stopped one does not load
    // its clip.
    if (t.active) t.clip = s.resolve();
    t.held = s.state_ == AudioSource::State::paused || paused_;
    t.generation = s.generation_;
    t.position = s.position_;
    // Mute is a gain of 0, not a pause, so the voice keeps moving and unmuting picks up at the
    // current position. The clamp is repeated because volume_ is also exposed as a described
    // field, which does not go through set_volume().
    t.gain = s.mute_ ? 0.0f : std::clamp(s.volume_, 0.0f, 1.0f);
    t.pitch = s.rate();
    t.loop = s.loop_;
    device_->apply(&s, t);
}

void register_audio_components(ComponentRegistry& r) { r.add<AudioSource>(); }

}  // namespace hh
