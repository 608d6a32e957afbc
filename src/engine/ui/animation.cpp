/*
 * Reads and writes keyframed clips as JSON and plays one at a time onto the object's transform,
 * colour and sprite. Playback is held in playing_, an index into clips or -1, and time_. play()
 * sets both and applies the first pose; after that engine_frame(), for which awake() registers the
 * component with the scene, advances the time and passes it to sample(). sample() touches neither
 * value, so it can also pose the object without playing.
 */
#include "engine/ui/animation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace hh {

// The names stand in the order of the Property enum, and read() and write() both go through them,
// so enum and table must change together. An index out of range gives an empty string.
const char* AnimationClip::property_name(int p) {
    static const char* const names[count] = {"position_x", "position_y", "rotation", "scale_x", "scale_y",
                                             "color_r",    "color_g",    "color_b",  "color_a"};
    return p >= 0 && p < count ? names[p] : "";
}

void FieldCodec<AnimationClip>::read(AnimationClip& v, const Json& j, LoadContext& c) {
    if (!j.is_object()) throw FieldError("a clip is {\"name\", \"length\", \"loop\", \"curves\", \"sprites\"}");
    // Starting from a fresh clip gives fields left out of the JSON their defaults, not what v held
    // before.
    v = AnimationClip{};
    if (!j.contains("name") || !j["name"].is_string()) throw FieldError("a clip needs a name");
    v.name = j["name"].get<std::string>();
    if (j.contains("length")) FieldCodec<float>::read(v.length, j["length"], c);
    if (v.length < 0) throw FieldError("a clip's length is not negative");
    if (j.contains("loop")) FieldCodec<bool>::read(v.loop, j["loop"], c);
    if (j.contains("curves")) {
        const Json& curves = j["curves"];
        if (!curves.is_object()) throw FieldError("a clip's curves are {\"property\": [[time, value], ...]}");
        for (const auto& [key, value] : curves.items()) {
            // The search ends at count when no name matches, which is how an unknown key is told.
            int p = 0;
            while (p < AnimationClip::count && key != AnimationClip::property_name(p)) ++p;
            if (p == AnimationClip::count) throw FieldError("unknown animated property '" + key + "'");
            FieldCodec<Curve>::read(v.curves[p], value, c);
        }
    }
    if (j.contains("sprites")) {
        const Json& sprites = j["sprites"];
        if (!sprites.is_array()) throw FieldError("a clip's sprites are [[time, \"path\"], ...]");
        for (const auto& k : sprites) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string())
                throw FieldError("a sprite key is [time, \"path\"]");
            float t = 0;
            FieldCodec<float>::read(t, k[0], c);
            // Equal times pass; sample() then shows the later entry of the two.
            if (!v.sprites.empty() && t < v.sprites.back().first) throw FieldError("sprite keys must be in time order");
            v.sprites.emplace_back(t, k[1].get<std::string>());
        }
    }
}

void FieldCodec<AnimationClip>::write(const AnimationClip& v, Json& out) {
    out = Json{{"name", v.name}, {"length", v.length}, {"loop", v.loop}};
    Json curves = Json::object();
    // A property without keys is left out, so reading the clip back leaves it without a curve too.
    for (int p = 0; p < AnimationClip::count; ++p)
        if (!v.curves[p].keys.empty()) FieldCodec<Curve>::write(v.curves[p], curves[AnimationClip::property_name(p)]);
    out["curves"] = curves;
    Json sprites = Json::array();
    for (const auto& [t, path] : v.sprites) sprites.push_back(Json::array({t, path}));
    out["sprites"] = sprites;
}

const AnimationClip* Animation::clip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

float Animation::clip_length(const std::string& name) const {
    const AnimationClip* c = clip(name);
    return c ? c->length : 0.0f;
}

bool Animation::is_playing(const std::string& name) const {
    // clips is a public field and may have shrunk since play(), so the index is checked before
    // use.
    return playing_ >= 0 && playing_ < static_cast<int>(clips.size()) && clips[playing_].name == name;
}

// Takes the first clip of that name and starts it over even when it is already playing. The pose
// at time 0 is applied here, so the object does not keep its old look until the next
// engine_frame(). An unknown name also ends whatever was playing.
bool Animation::play(const std::string& name) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) {
            playing_ = static_cast<int>(i);
            time_ = 0;
            sample(clips[i], 0);
            return true;
        }
    playing_ = -1;
    return false;
}

const AnimationClip* Animation::main_clip() const {
    // A default_clip that matches no clip gives null; the first clip is used only when the name is
    // empty.
    if (!default_clip.empty()) return clip(default_clip);
    return clips.empty() ? nullptr : &clips.front();
}

bool Animation::play() {
    const AnimationClip* c = main_clip();
    return c && play(c->name);
}

// The object keeps the pose last applied.
void Animation::stop() { playing_ = -1; }

// Position and scale are read before they are written, so z and an axis without a curve keep their
// values.
void Animation::sample(const AnimationClip& c, float t) {
    Transform& tr = transform();
    const auto has = [&](int p) { return !c.curves[p].keys.empty(); };
    const auto at = [&](int p) { return c.curves[p].evaluate(t); };
    if (has(AnimationClip::position_x) || has(AnimationClip::position_y)) {
        Vec3 p = tr.local_position();
        if (has(AnimationClip::position_x)) p.x = at(AnimationClip::position_x);
        if (has(AnimationClip::position_y)) p.y = at(AnimationClip::position_y);
        tr.set_local_position(p);
    }
    if (has(AnimationClip::rotation)) tr.set_local_rotation(at(AnimationClip::rotation));
    if (has(AnimationClip::scale_x) || has(AnimationClip::scale_y)) {
        Vec3 s = tr.local_scale();
        if (has(AnimationClip::scale_x)) s.x = at(AnimationClip::scale_x);
        if (has(AnimationClip::scale_y)) s.y = at(AnimationClip::scale_y);
        tr.set_local_scale(s);
    }
    const bool colour = has(AnimationClip::color_r) || has(AnimationClip::color_g) || has(AnimationClip::color_b) ||
                        has(AnimationClip::color_a);
    if (!colour && c.sprites.empty()) return;
    SpriteRenderer* sr = object().get<SpriteRenderer>();
    Graphic* g = object().get<Graphic>();
    if (colour) {
        // Channels without a curve start from the SpriteRenderer's colour, else the Graphic's,
        // else white. When the object has both, both get the one result.
        Color col = sr ? sr->color : g ? g->color : Color::white();
        if (has(AnimationClip::color_r)) col.r = at(AnimationClip::color_r);
        if (has(AnimationClip::color_g)) col.g = at(AnimationClip::color_g);
        if (has(AnimationClip::color_b)) col.b = at(AnimationClip::color_b);
        if (has(AnimationClip::color_a)) col.a = at(AnimationClip::color_a);
        if (sr) sr->color = col;
        if (g) g->color = col;
    }
    // Ahead of the first key's time the first sprite is shown. With keys at 0 and 0.4, t = 0.3
    // gives the first and t = 0.4 the second.
    if (!c.sprites.empty()) {
        // The last key at or before t.
        const std::string* path = &c.sprites.front().second;
        for (const auto& [kt, p] : c.sprites)
            if (kt <= t) path = &p;
        if (sr) sr->sprite.path = *path;
        if (auto* img = object().get<Image>()) img->sprite.path = *path;
    }
}

void Animation::awake() {
    // The flag keeps this to one registration should awake() run again.
    if (!ticking_) {
        scene().register_ticker(this);
        ticking_ = true;
    }
}

// Going out of life ends playback for good: on coming back, the default clip starts from 0, and
// without one nothing resumes.
void Animation::on_live_changed(bool live) {
    if (live && (!default_clip.empty())) play(default_clip);
    if (!live) playing_ = -1;
}

void Animation::engine_frame() {
    if (playing_ < 0 || playing_ >= static_cast<int>(clips.size())) {
        playing_ = -1;
        return;
    }
    const AnimationClip& c = clips[playing_];
    time_ += (Engine::exists() ? engine().time().delta_time : 0.0f) * speed;
    float t = time_;
    // A clip without length is a single pose, applied once and then ended even when it loops.
    // Returning here also keeps a zero divisor from the fmod below.
    if (c.length <= 0) {
        sample(c, 0);
        playing_ = -1;
        return;
    }
    // Only the sampled time wraps, while time_ runs on: with length 0.8, a time_ of 2 samples at
    // 0.4.
    if (c.loop) {
        t = std::fmod(time_, c.length);
    } else if (time_ >= c.length) {
        // A frame seldom lands on the end exactly, so the end itself is sampled: with length 0.8,
        // a time_ of 0.81 still leaves the pose of 0.8.
        sample(c, c.length);
        playing_ = -1;
        return;
    }
    sample(c, t);
}

void Animation::dump_state(Json& out) const {
    out["default_clip"] = default_clip;
    out["speed"] = speed;
    Json names = Json::array();
    for (const auto& c : clips) names.push_back(c.name);
    out["clips"] = names;
    // Null when nothing plays or the index no longer fits clips.
    out["playing"] = playing_ >= 0 && playing_ < static_cast<int>(clips.size()) ? Json(clips[playing_].name) : Json();
    out["time"] = time_;
}

HH_DEFINE_COMPONENT(Animation)

}  // namespace hh
