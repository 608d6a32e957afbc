// Rasterised sprites: kept on disk between runs (a damaged entry is made again), never
// rasterised for a place the camera cannot see (nor the parts of a big one that are off the
// screen), and those of a first frame made together.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_support.h"

namespace hh {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// An engine drawing a 640 x 360 screen (36 pixels per unit, origin at pixel 320, 180) from
// the assets in `assets`, keeping rasters in `cache`.
struct Drawing {
    Drawing(const std::string& assets, const std::string& cache)
        : t([&] {
              EngineConfig c = test::test_config({assets, HH_GENERATED_DIR});
              c.cache_dir = cache;
              return c;
          }()) {
        t.scene().create("Main Camera").add<Camera>([](Camera& c) {
            c.size = 5;
            c.background = Color{0, 0, 0, 1};
        });
    }
    SpriteRenderer& sprite(const std::string& path, Vec3 at, Vec2 size, float degrees = 0) {
        Object& o = t.scene().create("Sprite");
        o.transform().set_position(at);
        o.transform().set_rotation(degrees);
        return o.add<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sprite.path = path;
            s.size = size;
        });
    }
    Renderer& renderer() { return t.engine.renderer(); }
    std::vector<Rgba8> draw() {
        t.engine.render();
        return renderer().read_frame();
    }
    test::TestEngine t;
};

// A sprite with some shape to it: a disc on a clear ground, an off-centre stripe.
constexpr const char* kBadge =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<circle cx='32' cy='32' r='28' fill='#e0a020' stroke='#303030' stroke-width='4'/>"
    "<rect x='10' y='40' width='30' height='6' fill='#2060c0'/></svg>";

struct SpriteCache : ::testing::Test {
    SpriteCache() { test::write_file(fs::path(assets.path()) / "Resources/Sprites/badge.svg", kBadge); }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        if (fs::exists(sprites()))
            for (const auto& e : fs::directory_iterator(sprites())) out.push_back(e.path());
        return out;
    }
    fs::path sprites() const { return fs::path(cache.path()) / "sprites"; }
    test::TempDir assets{"cache_assets"}, cache{"cache_dir"};
};

// The square badge drawn square, and stretched to other proportions than its own (which the
// rasteriser answers with a raster of its own proportions).
TEST_F(SpriteCache, ASecondStartDrawsTheSameFrameWithoutRasterising) {
    const auto place = [](Drawing& d) {
        d.sprite("Sprites/badge", {0, 0, 0}, {3, 3});
        d.sprite("Sprites/badge", {-5, 2, 0}, {4, 1});
    };
    std::vector<Rgba8> first;
    {
        Drawing d(assets.path(), cache.path());
        place(d);
        first = d.draw();
        EXPECT_EQ(d.renderer().rasterisations(), 2);
        EXPECT_EQ(entries().size(), 2u);
    }
    Drawing d(assets.path(), cache.path());
    place(d);
    EXPECT_EQ(d.draw(), first);
    EXPECT_EQ(d.renderer().rasterisations(), 0);
    // Another size is another raster.
    d.sprite("Sprites/badge", {-4, -3, 0}, {2, 2});
    d.draw();
    EXPECT_EQ(d.renderer().rasterisations(), 1);
    EXPECT_EQ(entries().size(), 3u);
}

TEST_F(SpriteCache, AChangedFileIsRasterisedAgain) {
    {
        Drawing d(assets.path(), cache.path());
        d.sprite("Sprites/badge", {0, 0, 0}, {3, 3});
        d.draw();
    }
    std::string svg = kBadge;
    svg.replace(svg.find("#e0a020"), 7, "#20c040");
    test::write_file(fs::path(assets.path()) / "Resources/Sprites/badge.svg", svg);
    Drawing d(assets.path(), cache.path());
    d.sprite("Sprites/badge", {0, 0, 0}, {3, 3});
    d.draw();
    EXPECT_EQ(d.renderer().rasterisations(), 1);
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(320 + 20, 180 + 20), 0x20, 0xc0, 0x40)) << "the new colour";
}

// Each way an entry can be damaged; the damaged entry is ignored, the frame is the same and
// the entry is whole again afterwards.
TEST_F(SpriteCache, ADamagedEntryIsIgnoredAndWrittenAgain) {
    std::vector<Rgba8> good;
    std::string whole;
    {
        Drawing d(assets.path(), cache.path());
        d.sprite("Sprites/badge", {0, 0, 0}, {3, 3});
        good = d.draw();
        ASSERT_EQ(entries().size(), 1u);
        whole = read_all(entries()[0]);
    }
    const fs::path entry = entries()[0];
    const struct {
        const char* what;
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 1); }},
        {"cut inside the header", [](std::string s) { return s.substr(0, 10); }},
        {"one pixel byte changed", [](std::string s) { s[s.size() / 2] ^= 0x10; return s; }},
        {"bytes after the pixels", [](std::string s) { return s + "x"; }},
        {"another width in the header", [](std::string s) { s[4] ^= 1; return s; }},
        {"not an entry at all", [](std::string s) { s[0] = '{'; return s; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        overwrite(entry, c.damage(whole));
        Drawing d(assets.path(), cache.path());
        d.sprite("Sprites/badge", {0, 0, 0}, {3, 3});
        EXPECT_EQ(d.draw(), good);
        EXPECT_EQ(d.renderer().rasterisations(), 1);
        EXPECT_EQ(read_all(entry), whole);
    }
}

TEST(RasterCacheFile, AnUnwritableFolderKeepsNothingAndReadsNothing) {
    test::TempDir dir("cache_ro");
    const fs::path blocker = fs::path(dir.path()) / "file";
    test::write_file(blocker, "not a folder");
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
        SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    ASSERT_TRUE(s);
    EXPECT_FALSE(write_cached_raster((blocker / "sprites").string(), 42, 4, 3, *s));
    EXPECT_EQ(read_cached_raster((blocker / "sprites").string(), 42, 4, 3), nullptr);
    EXPECT_TRUE(write_cached_raster(dir.path(), 42, 4, 3, *s));
    EXPECT_EQ(read_cached_raster(dir.path(), 42, 4, 4), nullptr) << "another size";
    EXPECT_EQ(read_cached_raster(dir.path(), 43, 4, 3), nullptr) << "another source";
    SDL_Surface* back = read_cached_raster(dir.path(), 42, 4, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    SDL_FreeSurface(back);
}

// Off the screen nothing is rasterised; whatever reaches the screen, even by one corner of
// a turned sprite whose centre is outside, is drawn.
TEST_F(SpriteCache, OnlyWhatReachesTheScreenIsRasterised) {
    test::write_file(fs::path(assets.path()) / "Resources/Sprites/bar.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='16' viewBox='0 0 128 16'>"
                     "<rect width='128' height='16' fill='#00ff00'/></svg>");
    Drawing d(assets.path(), cache.path());
    d.sprite("Sprites/badge", {20, 0, 0}, {3, 3});    // far right
    d.sprite("Sprites/badge", {0, -8, 0}, {3, 3});    // below
    d.sprite("Sprites/badge", {-11, 6, 0}, {3, 3});   // beyond the top-left corner
    d.draw();
    EXPECT_EQ(d.renderer().rasterisations(), 0);

    // The screen's right edge is x = 320 / 36 = 8.89; the bar's centre is past it, but
    // turned 45 degrees its lower-left end reaches in to about x = 8.
    d.sprite("Sprites/bar", {11, 2, 0}, {8, 1}, 45);
    d.draw();
    EXPECT_EQ(d.renderer().rasterisations(), 1);
    // (8.6, -0.4) world lies on the bar, 3.4 units from its centre: pixel (320 + 309.6, 180 - 14.4).
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(629, 165), 0, 255, 0));
}

// A first frame rasterises the sprites it meets together, on several threads; it draws what a
// frame meeting them one by one draws, and each raster once.
TEST_F(SpriteCache, AFirstFrameRasterisesItsSpritesTogetherAndDrawsTheSame) {
    test::write_file(fs::path(assets.path()) / "Resources/Sprites/bar.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='16' viewBox='0 0 128 16'>"
                     "<rect width='128' height='16' fill='#00ff00' fill-opacity='0.5'/></svg>");
    const auto place = [](Drawing& d) {
        d.sprite("Sprites/badge", {0, 0, 0}, {3, 3});
        d.sprite("Sprites/bar", {0.5f, 0.5f, 0}, {8, 1}, 30);  // over the badge
        d.sprite("Sprites/badge", {-4, 1, 0}, {3, 3});         // the same raster again
        d.sprite("Sprites/badge", {3, -2, 0}, {2, 2});
    };
    std::vector<Rgba8> frame;
    {
        Drawing together(assets.path(), cache.path());
        place(together);
        frame = together.draw();
        EXPECT_EQ(together.renderer().rasterisations(), 3);
    }
    test::TempDir other{"cache_other"};
    Drawing one_by_one(assets.path(), other.path());
    one_by_one.draw();  // the scene's first frame, with nothing in it yet
    place(one_by_one);
    EXPECT_EQ(one_by_one.draw(), frame);
    EXPECT_EQ(one_by_one.renderer().rasterisations(), 3);
}

// A sprite bigger than the screen and reaching past it is rasterised in pieces of 480
// pixels, only those that show, and the pieces meet without a gap.
TEST_F(SpriteCache, ASpriteReachingPastTheScreenIsRasterisedOnlyWhereItShows) {
    Drawing d(assets.path(), cache.path());
    // 2160 pixels square, its centre at pixel (320, -540): it spans x -760 to 1400 and its
    // rows 180 to 540 show, from the top of the screen down. Of its 5 x 5 pieces, 2 x 2 show.
    d.sprite("Sprites/badge", {0, -20, 0}, {60, 60});
    d.draw();
    EXPECT_EQ(d.renderer().rasterisations(), 4);
    // The disc's rim crosses the top of the screen above the centre; its fill is below it.
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(320, 350), 0x30, 0x30, 0x30)) << "rim";
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(320, 139), 0xe0, 0xa0, 0x20)) << "fill";
    // Four pieces meet at raster pixel (960, 480): screen pixels (199 and 200, 59 and 60).
    for (const auto& [x, y] : {std::pair{199, 59}, {200, 59}, {199, 60}, {200, 60}})
        EXPECT_TRUE(test::near_colour(d.renderer().pixel(x, y), 0xe0, 0xa0, 0x20)) << x << ", " << y;
}

TEST_F(SpriteCache, AMirroredSpriteInPiecesIsMirroredWhole) {
    Drawing d(assets.path(), cache.path());
    // Centred at pixel (608, 540): its lower left shows, with the stripe near the bottom.
    SpriteRenderer& s = d.sprite("Sprites/badge", {8, 10, 0}, {30, 30});
    d.draw();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(300, 340), 0x20, 0x60, 0xc0)) << "the stripe";
    s.flip_x = true;  // the stripe goes to the right half, the disc's fill shows here
    d.draw();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(300, 340), 0xe0, 0xa0, 0x20)) << "the fill";
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(600, 340), 0x20, 0x60, 0xc0)) << "the stripe, mirrored";
}

TEST(SpriteCacheFolder, OverItsAllowanceItLosesItsOldestEntriesFirst) {
    test::TempDir dir{"cache_prune"};
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 8; ++i) {  // 8 entries of 100 bytes, entry 0 the oldest
        const fs::path f = fs::path(dir.path()) / ("e" + std::to_string(i));
        overwrite(f, std::string(100, 'x'));
        fs::last_write_time(f, now - std::chrono::hours(8 - i));
    }
    prune_raster_cache(dir.path(), 1000);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 8) << "within the allowance";
    prune_raster_cache(dir.path(), 600);  // down to three quarters of it: 450 bytes, four entries
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fs::exists(fs::path(dir.path()) / ("e" + std::to_string(i))), i >= 4) << i;
    prune_raster_cache(dir.path() + "/missing", 10);  // no folder yet: nothing to do
}

}  // namespace
}  // namespace hh
