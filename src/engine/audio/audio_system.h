#pragma once
// The engine's audio: the sound device (OpenAL inside), the clip cache, the live sources and
// the global audio pause.
//
// With no device (asked for none, or none could be opened) a silent backend tracks every
// source exactly as the device would: playback state lives on the engine's clock either way
// (see audio_source.h), and the device only mirrors it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class AudioSource;
class ComponentRegistry;
struct AudioClip;

class AudioSystem {
public:
    // false, or no device to open: the silent backend.
    explicit AudioSystem(bool open_device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool has_device() const;

    // The global audio pause: every source holds its position (is_playing() stays as it
    // was) and goes on when the pause is lifted. Sources started meanwhile wait too.
    void set_paused(bool paused);
    bool paused() const { return paused_; }

    // Once per frame: moves playing sources on by the engine's unscaled frame time.
    void update();
    // The same with an explicit frame time and frame number.
    void advance(double seconds, long long frame);

    // The decoded clip for a resource path (file Resources/<path>.wav), read once and kept
    // while the system lives; without a device its samples are not read. nullptr when the path is empty, absent or unreadable; `error`
    // then says why.
    const AudioClip* clip(std::string_view resource_path, std::string* error = nullptr);

    // Sources that exist and have been woken; used by AudioSource.
    void attach(AudioSource& s);
    void detach(AudioSource& s);
    std::size_t source_count() const { return sources_.size(); }
    // Mirrors a source's state and settings on the device.
    void sync(AudioSource& s);

private:
    struct Device;
    std::unique_ptr<Device> device_;
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
    struct CacheEntry;
    std::map<std::string, std::unique_ptr<CacheEntry>, std::less<>> cache_;
};

// Registers AudioSource.
void register_audio_components(ComponentRegistry& r);

}  // namespace hh
