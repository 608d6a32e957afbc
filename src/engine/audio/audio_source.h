#pragma once
// A sound on an object: one clip, played once or looped, with volume, mute and pitch.
//
// Playback is tracked on the engine's clock, the same with or without a sound device, so
// headless runs are reproducible: each AudioSystem::update() moves a playing source on by
// the frame's unscaled time times its rate (the pitch, clamped to 0..3; mute and volume
// change nothing). A clip started during frame N is first moved on in frame N + 1, so at a
// fixed frame time dt a one-shot of length L reports is_playing() for ceil(L / (dt * rate))
// frames after the one that started it. A looping clip wraps and never ends by itself.
//
// play() on a source that is not live (disabled, or its object inactive) does nothing; a
// source stops when it stops being live. With play_on_awake it starts whenever it becomes
// live (the scene starts, or its object is activated). A missing or unreadable clip is
// reported once on stderr; the source then stays silent and never plays.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace hh {

class AudioSystem;
struct AudioClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // From the start, or on from where pause() left it. Restarts a playing source.
    void play();
    void stop();
    // Holds the playback position; play() goes on from there.
    void pause();
    // Playing and not held by pause(). The global audio pause (AudioSystem::set_paused)
    // holds the position but does not change this.
    bool is_playing() const { return state_ == State::playing; }
    bool paused() const { return state_ == State::paused; }

    const ClipRef& clip() const { return clip_; }
    // A new clip stops the source.
    void set_clip(ClipRef clip);
    // Seconds at pitch 1; 0 with no clip or a missing one.
    float clip_length() const;
    // Seconds into the clip.
    float playback_time() const { return static_cast<float>(position_); }

    bool mute() const { return mute_; }
    void set_mute(bool on);
    float volume() const { return volume_; }
    void set_volume(float v);  // 0..1
    // As set; the playback rate is this clamped to 0..3.
    float pitch() const { return pitch_; }
    void set_pitch(float p);
    bool loop() const { return loop_; }
    void set_loop(bool on);
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool on) { play_on_awake_ = on; }

    static constexpr float max_rate = 3.0f;
    float rate() const;

    HH_COMPONENT(AudioSource)
    static void describe(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip_)
            .field("play_on_awake", &AudioSource::play_on_awake_)
            .field("loop", &AudioSource::loop_)
            .field("mute", &AudioSource::mute_)
            .field("volume", &AudioSource::volume_)
            .field("pitch", &AudioSource::pitch_)
            .method("play", &AudioSource::play)
            .method("stop", &AudioSource::stop);
    }

    int awake_order() const override { return 100; }
    void awake() override;
    void on_live_changed(bool live) override;
    void on_remove() override;
    void dump_state(Json& out) const override;

private:
    friend class AudioSystem;
    enum class State { stopped, playing, paused };

    AudioSystem* system();  // registers with the engine's audio on first use
    const AudioClip* resolve() const;  // the decoded clip of clip_, loaded on first use
    void changed();         // tells the device of a change of state or settings
    void advance(double seconds, long long frame);  // AudioSystem::update

    ClipRef clip_;
    bool play_on_awake_ = true;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    float pitch_ = 1;

    State state_ = State::stopped;
    double position_ = 0;
    long long started_frame_ = -1;
    std::uint64_t generation_ = 0;  // counts starts from the beginning
    AudioSystem* system_ = nullptr;
    mutable const AudioClip* clip_data_ = nullptr;
    mutable std::string resolved_path_;
    mutable bool resolved_ = false;
};

}  // namespace hh
