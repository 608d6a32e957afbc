#pragma once
// Keyframed clips of an object's local position, rotation, scale, colour and sprite, played
// by name on scaled time. The colour and sprite go to the SpriteRenderer or UI Image on the
// same object; it lives with the UI, the higher of the two modules it drives.
//
// A clip in a scene file:
//   {"name": "blast", "length": 0.8, "loop": false,
//    "curves": {"scale_x": [[0, 0.2], [0.8, 1.5]], "color_a": [[0, 1], [0.8, 0]]},
//    "sprites": [[0, "Sprites/FX/blast_1"], [0.4, "Sprites/FX/blast_2"]]}
// Curve names: position_x, position_y, rotation, scale_x, scale_y, color_r, color_g,
// color_b, color_a. Properties without a curve are left alone.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace hh {

struct AnimationClip {
    enum Property { position_x, position_y, rotation, scale_x, scale_y, color_r, color_g, color_b, color_a, count };
    static const char* property_name(int p);

    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    Curve curves[count];
    std::vector<std::pair<float, std::string>> sprites;  // time, sprite path; in time order
    bool operator==(const AnimationClip&) const = default;
};

template <>
struct FieldCodec<AnimationClip> {
    static void read(AnimationClip& v, const Json& j, LoadContext& c);
    static void write(const AnimationClip& v, Json& out);
};

class Animation : public Component {
    HH_COMPONENT(Animation)
public:
    HH_FIELD(std::vector<AnimationClip>, clips, {});
    HH_FIELD(std::string, default_clip, {});  // played when the object comes alive, when set
    HH_FIELD(float, speed, 1);

    // Starts a clip from its beginning; false (and nothing plays) when there is none.
    bool play(const std::string& name);
    // The animation's own clip: the one `default_clip` names, else the first; null with none.
    const AnimationClip* main_clip() const;
    // Starts the main clip; false when there is none.
    bool play();
    void stop();
    bool is_playing() const { return playing_ >= 0; }
    bool is_playing(const std::string& name) const;
    // Seconds; 0 for an unknown clip.
    float clip_length(const std::string& name) const;
    const AnimationClip* clip(const std::string& name) const;
    // Applies a clip at a time without playing it.
    void sample(const AnimationClip& clip, float t);

    void awake() override;
    void on_live_changed(bool live) override;
    void engine_frame() override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<Animation>& t) {
        t.method("play", &Animation::play_by_binding)
            .method("stop", &Animation::stop);
    }

private:
    void play_by_binding(std::string name) { play(name); }
    int playing_ = -1;  // index into clips
    float time_ = 0;
    bool ticking_ = false;
};

}  // namespace hh
