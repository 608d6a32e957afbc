#pragma once
// Frame time, the fixed physics step, the time scale and real time.

namespace hh {

struct Time {
    static constexpr float fixed_delta_time = 0.02f;   // one physics step of scaled time
    static constexpr float maximum_delta_time = 1.0f / 3.0f;  // at most this much time per frame

    float time_scale = 1;
    // Scaled time of this frame; inside physics-step hooks, the fixed step.
    float delta_time = 0;
    float unscaled_delta_time = 0;
    double time = 0;       // scaled seconds since the engine started
    double real_time = 0;  // real seconds since the engine started
    double fixed_time = 0; // scaled time of the physics steps run so far
    long long frame_count = 0;
    long long physics_steps = 0;
    bool in_physics_step = false;
    // Set by the game while a recorded run plays: the app then steps exact 1/60 s frames,
    // as a headless run does, whatever the clock says.
    bool fixed_frames = false;
};

}  // namespace hh
