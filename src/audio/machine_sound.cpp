/*
 * Compares the object's position with that of the frame before to play or pause its sound, then
 * mutes it by the sound switch, the pause flag and the camera's distance.
 */
#include "audio/machine_sound.h"

#include <cmath>

#include "audio/sound_switch.h"
#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace hh {

namespace {

// Less than this in a frame is standing still (a body settling on its water).
constexpr float kStill = 0.002f;  // world units
// At 60 frames a second this is 15 / 60 = 0.25 seconds.
constexpr int kStandingFrames = 15;

}  // namespace

HH_DEFINE_COMPONENT(machine_sound)

void machine_sound::on_start() { last_ = transform().position(); }

void machine_sound::on_frame() {
    const Vec3 now = transform().position();
    // Each axis is tested alone, so a step of 0.0015 in both x and y still counts as standing.
    const bool moving = std::abs(now.x - last_.x) > kStill || std::abs(now.y - last_.y) > kStill;
    last_ = now;
    auto* sound = object().get<AudioSource>();
    if (!sound) return;
    still_frames_ = moving ? 0 : still_frames_ + 1;
    if (moving && !sound->is_playing()) sound->play();
    // One moving frame resets the count, so up to 14 still frames between physics steps leave the
    // sound playing.
    if (still_frames_ >= kStandingFrames && sound->is_playing()) sound->pause();

    Object* camera = find_main_camera(scene());
    const auto* gs = camera ? camera->get<game_script>() : nullptr;
    const bool near = range <= 0 || !camera || std::abs(camera->transform().position().x - now.x) <= range;
    sound->set_mute(!sound_switch_on() || (gs && gs->pausestate) || !near);
}

}  // namespace hh
