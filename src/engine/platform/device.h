#pragma once
// The device the game runs on: screen size, platform, network reachability, opening the
// links named in the settings, quitting, the target frame rate and a seeded random source.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hh {

using Json = nlohmann::json;

class Device {
public:
    // `settings` is the parsed settings file: "links" (name -> https address) and
    // "network_reachable". Headless devices launch nothing and start from a fixed seed.
    Device(const Json& settings, bool headless);

    int screen_width() const { return width_; }
    int screen_height() const { return height_; }
    void set_screen_size(int width, int height);
    // Goes up by one each time the screen takes a new size (a window resized); layouts that
    // keep units taken from the screen size compare it with the one they took them at.
    int screen_generation() const { return screen_generation_; }

    // "desktop", or "android" on Android builds.
    static std::string platform();
    static bool is_android() { return platform() == "android"; }

    bool network_reachable() const { return network_reachable_; }
    void set_network_reachable(bool reachable) { network_reachable_ = reachable; }

    // The link of that name from the settings; empty when there is none.
    std::string link(const std::string& name) const;
    const std::map<std::string, std::string>& links() const { return links_; }
    // Opens `url` only when it is https and exactly one of the settings' links; anything
    // else is refused and logged. Headless: nothing is launched, the URL is recorded.
    bool open_url(const std::string& url);
    // URLs opened so far (headless and window alike), oldest first.
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }

    // The app ends its main loop once this is set.
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Frames per second the window loop aims at; 0 or less: the platform default (60).
    int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

    // Random numbers from one seeded generator: the same seed gives the same sequence.
    void set_random_seed(std::uint64_t seed);
    // In [0, 1).
    float random_value();
    // Between a and b inclusive, in either order.
    float random_range(float a, float b);
    // An integer in [a, b) (a when b <= a).
    int random_int(int a, int b);

    static constexpr std::uint64_t default_seed = 0x486f6f6b48617531ull;

private:
    std::uint32_t next_random();
    bool headless_;
    int width_ = 0, height_ = 0;
    int screen_generation_ = 0;
    bool network_reachable_ = true;
    bool quit_requested_ = false;
    int target_frame_rate_ = 60;
    std::map<std::string, std::string> links_;
    std::vector<std::string> opened_urls_;
    std::uint64_t random_state_ = 0;
};

// Tells a layout that keeps units taken from the screen size when to take them anew: the
// first time it asks, and whenever the screen has taken a new size since it last asked.
class ScreenWatch {
public:
    bool changed(const Device& device) {
        if (device.screen_generation() == seen_) return false;
        seen_ = device.screen_generation();
        return true;
    }

private:
    int seen_ = -1;
};


}  // namespace hh
