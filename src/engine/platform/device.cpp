/*
 * Holds what the settings and the window say about the device, launches links and makes random
 * numbers. The constructor fills the link table and picks the seed; open_url() later consults that
 * table, so an address absent from it is refused. Random helpers all draw from next_random(), so
 * each draw moves the one shared state and the order of calls decides which number a caller gets.
 */
#include "engine/platform/device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

namespace hh {

namespace {

// https://, a host, and no spaces or control characters anywhere.
bool is_https_url(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    if (url[scheme.size()] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so that bytes from 0x80 up, negative where char is signed, are not taken for
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// The URL as it can be printed safely in a log line.
std::string printable(const std::string& s) {
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

Device::Device(const Json& settings, bool headless) : headless_(headless) {
    if (settings.is_object()) {
        if (auto it = settings.find("links"); it != settings.end()) {
            if (!it->is_object()) {
                std::fprintf(stderr, "settings: \"links\" must be an object of name -> address\n");
            } else {
                for (auto l = it->begin(); l != it->end(); ++l) {
                    if (!l->is_string()) {
                        std::fprintf(stderr, "settings: link '%s' is not a string; ignored\n", l.key().c_str());
                        continue;
                    }
                    const std::string url = l->get<std::string>();
                    if (!is_https_url(url))
                        std::fprintf(stderr, "settings: link '%s' is not an https address; it will not open\n", l.key().c_str());
                    // Stored even after the warning: link() still returns it, and open_url()
                    // repeats the https test and refuses it.
                    links_[l.key()] = url;
                }
            }
        }
        // A missing or non-boolean value leaves the default, true.
        if (auto it = settings.find("network_reachable"); it != settings.end()) {
            if (it->is_boolean()) network_reachable_ = it->get<bool>();
            else std::fprintf(stderr, "settings: \"network_reachable\" must be true or false\n");
        }
    }
    // Window runs differ from run to run as a game should; headless runs repeat exactly.
    set_random_seed(headless ? default_seed : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}());
}

void Device::set_screen_size(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size, after negatives became 0, keeps the generation, so layouts watching it
    // are not rebuilt for nothing.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++screen_generation_;
}

std::string Device::platform() {
#ifdef __ANDROID__
    return "android";
#else
    return "desktop";
#endif
}

std::string Device::link(const std::string& name) const {
    auto it = links_.find(name);
    return it == links_.end() ? std::string() : it->second;
}

bool Device::open_url(const std::string& url) {
    // Compares the whole address, not the link's name; a differing trailing slash is enough to
    // refuse it.
    const bool listed = std::any_of(links_.begin(), links_.end(), [&](const auto& l) { return l.second == url; });
    if (!listed || !is_https_url(url)) {
        std::fprintf(stderr, "device: refused to open '%s': %s\n", printable(url).c_str(),
                     listed ? "not an https address" : "not one of the settings' links");
        return false;
    }
    // Headless skips the launch by short-circuit and still records the URL below; a failed launch
    // records nothing.
    if (!headless_ && SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "device: cannot open '%s': %s\n", url.c_str(), SDL_GetError());
        return false;
    }
    opened_urls_.push_back(url);
    return true;
}

// PCG32 (O'Neill): small, fast, and the same sequence on every platform and standard library.
void Device::set_random_seed(std::uint64_t seed) {
    // Starting from 0 drops whatever was drawn before. The first step leaves just the increment in
    // the state, the seed is added, and the second step mixes it in before a caller sees output.
    random_state_ = 0;
    next_random();
    random_state_ += seed;
    next_random();
}

std::uint32_t Device::next_random() {
    // The output is made from the state before the step. Its top five bits choose a right rotation
    // of 0 to 31.
    const std::uint64_t old = random_state_;
    random_state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for 32 bits, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Device::random_value() {
    // 24 bits: every value is exact in a float and 1 is never reached.
    return static_cast<float>(next_random() >> 8) * (1.0f / 16777216.0f);
}

float Device::random_range(float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    // Rounding in the sum could land just outside the bounds, hence the clamp.
    return std::clamp(lo + (hi - lo) * random_value(), lo, hi);
}

int Device::random_int(int a, int b) {
    if (b <= a) return a;
    // Widened first, since b - a can overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Scales 32 random bits to the span without a division: for a = 2, b = 5 the span is 3, and a
    // draw of 0x80000000 gives 3 * 2^31 >> 32 = 1, so 3. The draw is below 2^32, so b is never
    // reached.
    return static_cast<int>(a + static_cast<std::int64_t>((next_random() * span) >> 32));
}

}  // namespace hh
