// The device: which URLs open, settings it reads, and its seeded random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/platform/device.h"

namespace hh {
namespace {

// The three bad links each break one rule: plain http, https without a host, and a number instead
// of text. The network flag is false here because malformed settings are expected to give true, so
// a false reading can only come from this JSON.
Json test_settings() {
    return Json::parse(R"({
        "links": {
            "store_page": "https://hookhaul.example/store",
            "social_page": "https://hookhaul.example/social?from=game&lang=en",
            "plain_http": "http://hookhaul.example/insecure",
            "no_host": "https://",
            "not_text": 42
        },
        "network_reachable": false
    })");
}

struct UrlCase {
    std::string url;
    bool opens;
};

// Matching is on the exact text of a listed link. One more slash, a query, a space, a line break
// or a change of letter case is enough for a refusal, and being listed does not help a link that
// is not https with a host.
TEST(PlatformDevice, OpensOnlyHttpsLinksFromTheSettings) {
    Device d(test_settings(), /*headless=*/true);
    const UrlCase cases[] = {
        {"https://hookhaul.example/store", true},
        {"https://hookhaul.example/social?from=game&lang=en", true},
        {"https://hookhaul.example/store/", false},
        {"https://hookhaul.example/store?x=1", false},
        {"https://hookhaul.example/stor", false},
        {" https://hookhaul.example/store", false},
        {"https://hookhaul.example/store\n", false},
        {"HTTPS://hookhaul.example/store", false},
        {"https://HOOKHAUL.example/store", false},
        {"http://hookhaul.example/store", false},
        {"http://hookhaul.example/insecure", false},  // listed, but not https
        {"https://", false},                          // listed, but no host
        {"42", false},
        {"https://evil.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"store_page", false},  // a link's name is not its address
    };
    // Collected in the order of the cases, so the final comparison also checks that refused URLs
    // leave no entry and that accepted ones are recorded in the order they were opened.
    std::vector<std::string> expected_opened;
    for (const auto& c : cases) {
        EXPECT_EQ(d.open_url(c.url), c.opens) << c.url;
        if (c.opens) expected_opened.push_back(c.url);
    }
    EXPECT_EQ(d.opened_urls(), expected_opened);
}

TEST(PlatformDevice, SettingsAreReadWithSafeDefaults) {
    Device d(test_settings(), true);
    EXPECT_EQ(d.link("store_page"), "https://hookhaul.example/store");
    EXPECT_EQ(d.link("missing"), "");
    // An entry that exists but holds the number 42 reads the same as a missing one: empty text,
    // not "42".
    EXPECT_EQ(d.link("not_text"), "");
    EXPECT_FALSE(d.network_reachable());
    d.set_network_reachable(true);
    EXPECT_TRUE(d.network_reachable());

    // Malformed settings: no links, network reachable, no crash.
    for (const char* text : {"null", "[]", "{}", R"({"links": "https://x.example"})", R"({"links": [1, 2]})",
                             R"({"network_reachable": "no"})"}) {
        // Json::parse throws on bad syntax, so these texts are valid JSON of the wrong shape. The
        // string "no" is not a boolean, so it must not switch the network off.
        Device bad(Json::parse(text), true);
        EXPECT_TRUE(bad.links().empty()) << text;
        EXPECT_TRUE(bad.network_reachable()) << text;
        // This is the address that one case gives as the bare value of "links". It must not count
        // as a listed link there either.
        EXPECT_FALSE(bad.open_url("https://x.example")) << text;
    }
}

TEST(PlatformDevice, ShippedSettingsLinksAllOpen) {
    const auto text = Resources::read_file(std::string(HH_ASSETS_DIR "/settings.json"));
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(text);
    const Json settings = Json::parse(*text);
    Device d(settings, true);
    for (const char* name : {"store_page", "other_app_page", "cross_promotion_page", "social_page"}) {
        // A name absent from the shipped file gives an empty URL, which open_url refuses, so a
        // missing link fails here too and shows as '' in the message.
        const std::string url = d.link(name);
        EXPECT_TRUE(d.open_url(url)) << name << " = '" << url << "'";
    }
}

TEST(PlatformDevice, RandomNumbersRepeatForASeed) {
    Device a(Json::object(), true), b(Json::object(), true);
    // Headless devices start from the same seed.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.random_value(), b.random_value());
    // Reseeding after 100 draws must restart the sequence from the seed alone, whatever was drawn
    // before.
    a.set_random_seed(7);
    b.set_random_seed(7);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.random_range(-5, 5));
        ASSERT_EQ(first.back(), b.random_range(-5, 5));
    }
    a.set_random_seed(8);
    int same = 0;
    // Compares draw by draw with the sequence of seed 7, adding 1 for a match. Up to four chance
    // matches in 100 are tolerated.
    for (int i = 0; i < 100; ++i) same += a.random_range(-5, 5) == first[i];
    EXPECT_LT(same, 5);
}

TEST(PlatformDevice, RandomNumbersStayInTheirRanges) {
    Device d(Json::object(), true);
    // Both start at the opposite end of the interval, so the first draw already replaces them.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = d.random_value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = d.random_range(3, -2);  // either order
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        // The upper bound of random_int is excluded, while random_range above may return either of
        // its ends.
        const int n = d.random_int(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        // This span holds 2^32 - 1 values, more than an int can count, so a width computed as int
        // would overflow. The lower bound needs no check because no int is below INT_MIN.
        const int wide = d.random_int(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    // Spread over the whole interval, not a corner of it.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(d.random_range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(d.random_int(5, 5), 5);
    // An empty or reversed integer range gives back the first argument. The bounds are not swapped
    // as they are for random_range.
    EXPECT_EQ(d.random_int(5, -5), 5);
    std::vector<int> seen(7, 0);
    // Results run from -3 to 3, so adding 3 gives indexes 0 to 6. A result of 4 would index past
    // the seven counters.
    for (int i = 0; i < 7000; ++i) ++seen[d.random_int(-3, 4) + 3];
    for (int count : seen) EXPECT_GT(count, 700);  // about 1000 each
}

}  // namespace
}  // namespace hh
