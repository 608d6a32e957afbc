// The world as the camera draws it: sprites where the camera puts them, sorting orders,
// lines, particles and animations.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animation.h"
#include "engine/physics/colliders.h"
#include "render_support.h"

namespace hh {
namespace {

// 640 x 360 screen, camera at the origin with size 5: 36 pixels per world unit, the world
// origin at pixel (320, 180).
struct World : ::testing::Test {
    // The box files are on disk before a sprite names them. The camera's size is half the height
    // it shows: 10 units over 360 rows gives the 36 pixels per unit. With a black background, a
    // pixel near (0, 0, 0) means nothing was drawn there.
    World() {
        d.write_box("Sprites/red", "#ff0000");
        d.write_box("Sprites/blue", "#0000ff");
        d.write_box("Sprites/bar", "#00ff00", 128, 32);
        Object& cam = d.scene().create("Main Camera");
        camera = &cam.add<Camera>([](Camera& c) {
            c.size = 5;
            c.background = Color{0, 0, 0, 1};
        });
    }
    // The default 2 x 2 units covers 72 x 72 pixels. The returned reference lets a test change the
    // live component between renders; creation order matters too, as it settles which of two
    // sprites with equal sorting orders is on top.
    SpriteRenderer& sprite(const std::string& name, const std::string& path, Vec2 at, Vec2 size = {2, 2}) {
        Object& o = d.scene().create(name);
        o.transform().set_position({at.x, at.y, 0});
        return o.add<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sprite.path = path;
            s.size = size;
        });
    }
    test::DrawEngine d;
    // Points at a component in the scene of `d`, so it is good only while `d` lives; the
    // constructor body sets it.
    Camera* camera = nullptr;
};

TEST_F(World, SpriteAppearsWhereTheCameraPutsIt) {
    sprite("Crate", "Sprites/red", {3, 1});
    d.render();
    Renderer& r = d.renderer();
    // (3, 1) world -> (320 + 108, 180 + 36); the 2-unit sprite spans 72 pixels.
    EXPECT_TRUE(test::near_colour(r.pixel(428, 216), 255, 0, 0));
    // Half the sprite is 36 pixels, so 34 is two pixels inside the edge and the 40 used below is
    // four outside. Rows count upwards from the bottom of the screen, hence "+ 34" for the top.
    EXPECT_TRUE(test::near_colour(r.pixel(428 - 34, 216 + 34), 255, 0, 0)) << "inside, near the top-left corner";
    EXPECT_TRUE(test::near_colour(r.pixel(428 + 40, 216), 0, 0, 0)) << "right of it";
    EXPECT_TRUE(test::near_colour(r.pixel(428, 216 - 40), 0, 0, 0)) << "below it";
    EXPECT_TRUE(test::near_colour(r.pixel(320, 180), 0, 0, 0)) << "the world origin is empty";

    // The camera moves: the sprite stays in the world and moves on the screen.
    camera->transform().set_position({3, 1, -10});
    // The crate is now in the middle of the view. Its old place, 108 pixels to the right, is well
    // past its 36-pixel half width and must be black again.
    d.render();
    EXPECT_TRUE(test::near_colour(r.pixel(320, 180), 255, 0, 0));
    EXPECT_TRUE(test::near_colour(r.pixel(428, 216), 0, 0, 0));
    EXPECT_EQ(camera->world_to_screen({3, 1}), Vec2(320, 180));
    // 356 is 36 pixels right of the middle, one unit, so x is the camera's 3 plus 1.
    EXPECT_EQ(camera->screen_to_world({356, 180}), Vec2(4, 1));
}

TEST_F(World, RotationScaleAndFlipFollowTheObject) {
    // A 4 x 1 bar turned upright, then doubled: 72 x 288 pixels standing at the origin.
    SpriteRenderer& bar = sprite("Bar", "Sprites/bar", {0, 0}, {4, 1});
    // Unturned, the bar is 144 x 36 pixels. Upright it reaches 72 pixels up and 18 to the side, so
    // 60 up is green and 60 to the right is empty; without the turn both checks would fail.
    bar.transform().set_rotation(90);
    d.render();
    Renderer& r = d.renderer();
    EXPECT_TRUE(test::near_colour(r.pixel(320, 180 + 60), 0, 255, 0));
    EXPECT_TRUE(test::near_colour(r.pixel(320 + 60, 180), 0, 0, 0));
    // Half extents are now 144 up and 36 to the side. Both points checked next, 130 up and 30 to
    // the right, lie outside the unscaled bar, so they are green only if the scale took effect on
    // both axes.
    bar.transform().set_local_scale({2, 2, 1});
    d.render();
    EXPECT_TRUE(test::near_colour(r.pixel(320, 180 + 130), 0, 255, 0));
    EXPECT_TRUE(test::near_colour(r.pixel(320 + 30, 180), 0, 255, 0));

    // A pivot at the sprite's left edge puts the sprite to the right of its object.
    bar.transform().set_rotation(0);
    bar.transform().set_local_scale({1, 1, 1});
    // The bar now spans pixels 320 to 464. With a centred pivot it would span 248 to 392, which
    // would leave 420 empty and 290 green, the reverse of what is checked.
    bar.pivot = {0, 0.5f};
    d.render();
    EXPECT_TRUE(test::near_colour(r.pixel(320 + 100, 180), 0, 255, 0));
    EXPECT_TRUE(test::near_colour(r.pixel(320 - 30, 180), 0, 0, 0));
}

TEST_F(World, StretchedSpriteReachingFarPastTheScreenStillFillsItInPlace) {
    // A square, red on the left and blue on the right, stretched to 40 x 2 units (1440 x 72
    // pixels, its raster 72 x 72) with its middle at x = 5: the colours meet at pixel 500
    // and the sprite runs off both sides of the screen.
    d.write_sprite("Sprites/halves",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
                   "<rect width='32' height='64' fill='#ff0000'/><rect x='32' width='32' height='64' fill='#0000ff'/></svg>");
    // From x = -15 to 25, which is pixel -220 to 1220 on a screen 640 wide. The probes at 470 and
    // 530 are 30 pixels from the seam, more than the 20 pixels (1440 / 72) that one texel covers.
    sprite("Band", "Sprites/halves", {5, 0}, {40, 2});
    d.render();
    Renderer& r = d.renderer();
    EXPECT_TRUE(test::near_colour(r.pixel(0, 180), 255, 0, 0)) << "the left edge of the screen";
    EXPECT_TRUE(test::near_colour(r.pixel(470, 180), 255, 0, 0));
    // Within a texel (20 pixels) of where the stretched square puts the seam.
    EXPECT_TRUE(test::near_colour(r.pixel(530, 180), 0, 0, 255));
    EXPECT_TRUE(test::near_colour(r.pixel(639, 180), 0, 0, 255)) << "the right edge of the screen";
    EXPECT_TRUE(test::near_colour(r.pixel(320, 180 + 40), 0, 0, 0)) << "above it";
}

TEST_F(World, HigherSortingOrderDrawsOnTopWhateverTheTreeOrder) {
    SpriteRenderer& red = sprite("Red", "Sprites/red", {0, 0});
    SpriteRenderer& blue = sprite("Blue", "Sprites/blue", {0, 0});
    // Both sprites cover the same pixels, so the middle one shows whichever was drawn last: blue,
    // created second.
    d.render();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(320, 180), 0, 0, 255)) << "equal orders: tree order";
    red.sorting_order = 1;
    d.render();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(320, 180), 255, 0, 0));
    blue.object().set_active(false);
    // An order of -5 would put red beneath blue, so red can show only because blue is left out
    // altogether.
    red.sorting_order = -5;
    d.render();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(320, 180), 255, 0, 0)) << "inactive objects are not drawn";
}

// A zero on one axis is worked out from the other by the picture's 4:1 proportions: {2, 0} gives 2
// / 4 = 0.5 high and {0, 3} gives 3 x 4 = 12 wide. With both zero the height is one unit. No frame
// has to be drawn first.
TEST_F(World, SizeZeroFollowsTheSpritesAspect) {
    SpriteRenderer& bar = sprite("Bar", "Sprites/bar", {0, 0}, {0, 0});
    EXPECT_EQ(bar.drawn_size(), Vec2(4, 1)) << "128 x 32: four units wide at one unit high";
    bar.size = {2, 0};
    EXPECT_EQ(bar.drawn_size(), Vec2(2, 0.5f));
    bar.size = {0, 3};
    EXPECT_EQ(bar.drawn_size(), Vec2(12, 3));
}

TEST_F(World, ScreenshotsAreTheSameBytesEveryTime) {
    // The fractional position, the 17 degree turn and the cable's 0.8 alpha bring edge sampling
    // and blending into the comparison, not just flat, pixel-aligned fills.
    sprite("Crate", "Sprites/red", {1.3f, -0.7f}).transform().set_rotation(17);
    Object& cable = d.scene().create("Cable");
    cable.add<LineRenderer>([](LineRenderer& l) {
        l.points = {{-4, -2}, {0, 2}, {3, -1}};
        l.width = 0.2f;
        l.color = Color{1, 1, 0, 0.8f};
    });
    const std::string a = d.root + "/a.png", b = d.root + "/b.png";
    d.render();
    ASSERT_TRUE(d.renderer().screenshot(a));
    d.render();
    ASSERT_TRUE(d.renderer().screenshot(b));
    // Binary mode keeps the bytes as they are on platforms that translate line endings.
    const auto read = [](const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    const std::string pa = read(a);
    // Two empty reads would compare equal, so the size is checked first; it also keeps substr(1,
    // 3) in range. A PNG file starts with one non-text byte followed by the letters "PNG".
    ASSERT_GT(pa.size(), 100u);
    EXPECT_EQ(pa.substr(1, 3), "PNG");
    EXPECT_EQ(pa, read(b));
}

TEST_F(World, LinesAreThickAndFollowTheirPoints) {
    Object& cable = d.scene().create("Cable");
    LineRenderer& line = cable.add<LineRenderer>([](LineRenderer& l) {
        l.width = 0.5f;  // 18 pixels
        l.color = Color{1, 1, 1, 1};
    });
    line.set_points({{-4, 0}, {4, 0}});
    d.render();
    Renderer& r = d.renderer();
    // Half the width is 9 pixels: 7 from the middle is on the line, 12 is off it.
    EXPECT_TRUE(test::near_colour(r.pixel(320, 180 + 7), 255, 255, 255));
    EXPECT_TRUE(test::near_colour(r.pixel(320, 180 + 12), 0, 0, 0));
    // Local points turn and move with the object.
    line.use_world_space = false;
    // Turned and lifted by 2, the points run from (0, -2) to (0, 6), rows 108 to 396. Row 352 is
    // therefore on the line, while pixel (420, 180), which the line covered before, is now empty.
    cable.transform().set_position({0, 2, 0});
    cable.transform().set_rotation(90);
    d.render();
    EXPECT_TRUE(test::near_colour(r.pixel(320, 180 + 72 + 100), 255, 255, 255));
    EXPECT_TRUE(test::near_colour(r.pixel(320 + 100, 180), 0, 0, 0));
}

TEST(Renderer, DrawsWithNoObjectsAtAllAndFollowsResize) {
    test::DrawEngine d;
    d.render();
    EXPECT_EQ(d.renderer().frames_drawn(), 1);
    // With no camera the frame is still cleared to opaque black. The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_EQ(d.renderer().pixel(5, 5), (Rgba8{0, 0, 0, 255}));
    d.renderer().resize(200, 100);
    d.render();
    // The frame holds one entry per pixel, so its length shows that the new size reached the
    // drawing.
    EXPECT_EQ(d.renderer().read_frame().size(), 200u * 100u);
}

// --- particles ------------------------------------------------------------------------------

class particle_probe : public Behaviour {
public:
    // The name of the other object of each hit, in order of arrival, so both the count and the
    // partner can be checked.
    std::vector<std::string> hits;
    HH_INLINE_COMPONENT(particle_probe)
    static void describe(TypeBuilder<particle_probe>&) {}
    void on_particle_collision(Object& other) override { hits.push_back(other.name()); }
};

struct Particles : ::testing::Test {
    // With no spread, particles fly straight along +x at 2 units a second. `more` runs last, so it
    // can override these defaults; an empty std::function would throw if called, hence the test
    // for it.
    ParticleEmitter& emitter(const std::string& name = "Emitter", const std::function<void(ParticleEmitter&)>& more = {}) {
        Object& o = d.scene().create(name);
        return o.add<ParticleEmitter>([&](ParticleEmitter& e) {
            e.rate = 30;
            e.start_lifetime = 10;
            e.start_speed = 2;
            e.spread = 0;
            e.direction = {1, 0};
            if (more) more(e);
        });
    }
    test::DrawEngine d;
};

TEST_F(Particles, EmitAtTheirRateAndDieAtTheirLifetime) {
    ParticleEmitter& e = emitter();
    // 60 frames of 1/60 s make one second, so 30 particles; the next second at rate 60 adds 60.
    // With a 10 second lifetime none has died by the last count at 2.5 seconds. The tolerance of 1
    // allows for one falling either side of a frame.
    d.frames(60);
    EXPECT_NEAR(static_cast<double>(e.particle_count()), 30, 1);
    e.rate = 60;  // changed at run time
    d.frames(60);
    EXPECT_NEAR(static_cast<double>(e.particle_count()), 90, 1);
    e.emitting = false;
    d.frames(30);
    EXPECT_NEAR(static_cast<double>(e.particle_count()), 90, 1) << "stopping leaves the particles in flight";

    ParticleEmitter& short_lived = emitter("Short");
    short_lived.start_lifetime = 0.5f;
    short_lived.rate = 60;
    d.frames(120);
    EXPECT_NEAR(static_cast<double>(short_lived.particle_count()), 30, 1) << "steady state: rate x lifetime";
    // Uncapped, 60 a second living half a second would settle at 30 again, so the limit is what
    // holds it at 10. The 30 already in flight are cleared first.
    short_lived.max_particles = 10;
    short_lived.clear();
    d.frames(60);
    EXPECT_EQ(short_lived.particle_count(), 10u);
}

TEST_F(Particles, StandStillAtTimeScaleZeroAndMoveOnScaledTime) {
    ParticleEmitter& e = emitter();
    // No steady emission and one particle by hand: index 0 stays the same particle through the
    // whole test.
    e.rate = 0;
    e.emit(1);
    d.frames(30);
    const Vec2 p = e.particles()[0].position;
    EXPECT_NEAR(p.x, 1.0f, 0.02f) << "two units a second along its direction";
    d.engine().time().time_scale = 0;
    d.frames(30);
    EXPECT_EQ(e.particles()[0].position, p);
    d.engine().time().time_scale = 1;
    // Half a second under gravity 10 drops it about 0.5 x 10 x 0.25 = 1.25 units, past the -1
    // checked below.
    e.gravity = {0, -10};
    d.frames(30);
    EXPECT_LT(e.particles()[0].position.y, -1.0f);
}

TEST_F(Particles, SameSeedSameParticles) {
    // Direction, speed and starting place all vary here, so equal positions mean that both
    // emitters draw the same random sequence. They are made before the same first frame and so
    // step together.
    const auto varied = [](ParticleEmitter& e) {
        e.spread = 90;
        e.speed_variation = 0.5f;
        e.shape_radius = 0.3f;
        e.seed = 7;
    };
    ParticleEmitter& a = emitter("A", varied);
    ParticleEmitter& b = emitter("B", varied);
    d.frames(45);
    // Equal counts keep the loop's index valid for both lists, and more than five makes indices 0
    // and 1 exist.
    ASSERT_EQ(a.particle_count(), b.particle_count());
    ASSERT_GT(a.particle_count(), 5u);
    for (size_t i = 0; i < a.particle_count(); ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_NE(a.particles()[0].position, a.particles()[1].position) << "spread and variation vary them";
}

TEST_F(Particles, HitsKillTheParticleAndTellBothSides) {
    ParticleEmitter& e = emitter();
    Object& wall = d.scene().create("Wall");
    auto& wall_probe = wall.add<particle_probe>();
    auto& own_probe = e.object().add<particle_probe>();
    e.collides = true;
    // The query returns the object at a point, or null for none. It replaces real colliders here:
    // everything beyond x = 1 is wall, which a particle reaches after half a second.
    e.collision_query = [&](Vec2 p) { return p.x > 1 ? &wall : nullptr; };
    d.frames(120);
    for (const auto& p : e.particles()) EXPECT_LE(p.position.x, 1.0f);
    // About 60 are emitted in the two seconds, and those from roughly the first 1.5 seconds have
    // time to arrive, so some 45 hits are expected.
    EXPECT_GT(e.collisions(), 20);
    EXPECT_EQ(static_cast<long long>(own_probe.hits.size()), e.collisions());
    EXPECT_EQ(static_cast<long long>(wall_probe.hits.size()), e.collisions());
    EXPECT_EQ(own_probe.hits.front(), "Wall");
    EXPECT_EQ(wall_probe.hits.front(), "Emitter");

    // Without `collides` nothing is asked.
    e.collides = false;
    // The query is still set and particles still cross x = 1, so an unchanged count is down to the
    // flag alone.
    const long long before = e.collisions();
    d.frames(60);
    EXPECT_EQ(e.collisions(), before);
}

TEST_F(Particles, HitSolidCollidersOfTheScenesPhysicsButNotTriggers) {
    // A wall from x = 1.5 to 2.5; the particles fly right at 2 units a second.
    Object& wall = d.scene().create("Wall");
    wall.transform().set_position({2, 0, 0});
    wall.add<BoxCollider>([](BoxCollider& b) { b.set_size({1, 4}); });
    Object& zone = d.scene().create("Zone");
    zone.transform().set_position({0.75f, 0, 0});
    // The trigger spans x = 0.5 to 1, right across the path to the wall; a hit on it would kill
    // the particles before they got there.
    zone.add<BoxCollider>([](BoxCollider& b) {
        b.set_size({0.5f, 4});
        b.set_trigger(true);
    });
    ParticleEmitter& e = emitter("Pour", [](ParticleEmitter& p) { p.collides = true; });
    auto& pit = wall.add<particle_probe>();
    d.frames(120);
    EXPECT_GT(e.collisions(), 20);
    // The probe sits on the wall only, so equal numbers mean that no counted collision was with
    // the trigger zone.
    EXPECT_EQ(static_cast<long long>(pit.hits.size()), e.collisions());
    for (const auto& p : e.particles()) EXPECT_LT(p.position.x, 1.55f) << "none gets into the wall";
}

TEST_F(Particles, HitEdgeGroundAndThinShapesTheyStepOver) {
    // Particles fall at 2 units a second, later faster, from y = 0 onto an edge at y = -1: no
    // point is ever inside it.
    Object& ground = d.scene().create("Ground");
    ground.add<EdgeCollider>([](EdgeCollider& c) { c.set_points({{-5, -1}, {5, -1}}); });
    auto& probe = ground.add<particle_probe>();
    ParticleEmitter& e = emitter("Pour", [](ParticleEmitter& p) {
        p.collides = true;
        p.direction = {0, -1};
        p.spread = 0;
        // Falling from 2 units a second, a particle meets the edge at about 6.6, or 0.11 units a
        // frame. Testing just the point it lands on would miss a line without thickness; the path
        // between two frames has to be tested.
        p.gravity = {0, -20};
        // Longer than the two seconds run, so no particle goes missing by age before it can reach
        // the ground.
        p.start_lifetime = 3;
    });
    d.frames(120);
    EXPECT_GT(e.collisions(), 20);
    EXPECT_EQ(static_cast<long long>(probe.hits.size()), e.collisions());
    for (const auto& p : e.particles()) EXPECT_GT(p.position.y, -1.0f) << "none falls through the ground";
}

TEST_F(Particles, HitsOnTheEmittersOwnTreeDoNotCount) {
    Object& truck = d.scene().create("Truck");
    Object& chute = d.scene().create("Chute", &truck);
    ParticleEmitter& e = chute.add<ParticleEmitter>([&](ParticleEmitter& p) {
        p.rate = 30;
        p.collides = true;
        // Reports the emitter's parent as hit at whatever point is asked, so the only thing that
        // can keep the count at zero is the own-tree rule, which is on by default.
        p.collision_query = [&](Vec2) { return &truck; };
    });
    d.frames(30);
    EXPECT_EQ(e.collisions(), 0);
    e.ignore_own_tree = false;
    d.frames(30);
    EXPECT_GT(e.collisions(), 0);
}

TEST_F(Particles, DeactivatingClearsThem) {
    ParticleEmitter& e = emitter();
    d.frames(30);
    ASSERT_GT(e.particle_count(), 0u);
    e.object().set_active(false);
    // The count drops at once, with no frame in between.
    EXPECT_EQ(e.particle_count(), 0u);
}

// --- animation -------------------------------------------------------------------------------

TEST(AnimationClips, PlayByNameForTheirLengthAndLeaveTheLastFrame) {
    test::DrawEngine d;
    Object& o = d.scene().create("Blast");
    auto& sr = o.add<SpriteRenderer>();
    Animation& a = o.add<Animation>([](Animation& an) {
        AnimationClip c;
        c.name = "grow";
        c.length = 1;
        // Keys start with time and value; the other two numbers match the slope of a straight
        // line, so the scale is 2t and the alpha below is 1 - t. After 15 frames (0.25 s) the
        // scale is 0.5, and after 35 (0.583 s) the alpha is about 0.42.
        c.curves[AnimationClip::scale_x].keys = {{0, 0, 2, 2}, {1, 2, 2, 2}};
        c.curves[AnimationClip::color_a].keys = {{0, 1, -1, -1}, {1, 0, -1, -1}};
        // The second picture takes over at 0.5 s, between the checks at 0.25 and 0.583 s. Only the
        // path is compared and nothing is rendered, so these files need not exist.
        c.sprites = {{0, "Sprites/one"}, {0.5f, "Sprites/two"}};
        an.clips.push_back(c);
    });
    EXPECT_FALSE(a.is_playing());
    EXPECT_FLOAT_EQ(a.clip_length("grow"), 1);
    EXPECT_FLOAT_EQ(a.clip_length("nope"), 0);
    EXPECT_FALSE(a.play("nope"));
    ASSERT_TRUE(a.play("grow"));
    d.frames(15);
    EXPECT_TRUE(a.is_playing("grow"));
    EXPECT_NEAR(o.transform().local_scale().x, 0.5f, 0.02f);
    EXPECT_EQ(sr.sprite.path, "Sprites/one");
    d.frames(20);
    EXPECT_EQ(sr.sprite.path, "Sprites/two");
    EXPECT_NEAR(sr.color.a, 0.42f, 0.03f);
    EXPECT_FLOAT_EQ(o.transform().local_scale().y, 1) << "no curve: untouched";
    // 65 frames in all, 1.08 s, is past the clip's end. The values of the last keys stay instead
    // of going back to those from before the clip.
    d.frames(30);
    EXPECT_FALSE(a.is_playing());
    EXPECT_FLOAT_EQ(o.transform().local_scale().x, 2);
    EXPECT_FLOAT_EQ(sr.color.a, 0);
}

// The animation's own clip, which play() with no name starts: the default clip when one is
// named, else the first.
TEST(AnimationClips, TheMainClipIsTheDefaultOrTheFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> clips;
        std::string default_clip;
        // Must agree with three things at once: whether main_clip() finds a clip, what play()
        // returns, and which clip then runs. A default that names no clip does not fall back to
        // the first.
        const char* main;  // null: none, and play() plays nothing
    };
    const Case cases[] = {
        {"no clips", {}, "", nullptr},
        {"first of two", {"flash", "smoke"}, "", "flash"},
        {"the default", {"flash", "smoke"}, "smoke", "smoke"},
        {"a default that is not there", {"flash"}, "smoke", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DrawEngine d;
        Object& o = d.scene().create("Blast");
        auto& sr = o.add<SpriteRenderer>();
        Animation& a = o.add<Animation>([&](Animation& an) {
            for (const std::string& n : c.clips) {
                AnimationClip clip;
                clip.name = n;
                clip.length = 0.5f;
                // Each clip has its own picture, so the renderer's path tells which clip really
                // played.
                clip.sprites = {{0, "Sprites/" + n}};
                an.clips.push_back(clip);
            }
        });
        a.default_clip = c.default_clip;  // after it woke: nothing has played yet
        a.stop();
        // An ASSERT, because main_clip() is dereferenced further down when a name is expected.
        ASSERT_EQ(a.main_clip() != nullptr, c.main != nullptr);
        EXPECT_EQ(a.play(), c.main != nullptr);
        // The checks after this block build strings from c.main, which must not be null.
        if (!c.main) {
            EXPECT_FALSE(a.is_playing());
            continue;
        }
        EXPECT_EQ(a.main_clip()->name, c.main);
        EXPECT_TRUE(a.is_playing(c.main));
        EXPECT_EQ(sr.sprite.path, std::string("Sprites/") + c.main) << "sprite frames on a world object";
        // 40 frames are 0.67 s, past the clip's 0.5 s.
        d.frames(40);
        EXPECT_FALSE(a.is_playing()) << "over after its length";
    }
}

TEST(AnimationClips, ReadFromSceneJson) {
    // Keys may be given as just time and value, without the two slope numbers.
    Json j = Json::parse(R"({"name": "pulse", "length": 0.5, "loop": true,
                             "curves": {"scale_y": [[0, 1], [0.5, 1.2]]}, "sprites": [[0, "a"], [0.25, "b"]]})");
    LoadContext ctx;
    AnimationClip c;
    FieldCodec<AnimationClip>::read(c, j, ctx);
    EXPECT_EQ(c.name, "pulse");
    EXPECT_TRUE(c.loop);
    EXPECT_EQ(c.curves[AnimationClip::scale_y].keys.size(), 2u);
    EXPECT_EQ(c.sprites.size(), 2u);
    // Writing and reading back must give an equal clip, including whatever reading filled in for
    // the short keys.
    AnimationClip back;
    Json written;
    FieldCodec<AnimationClip>::write(c, written);
    FieldCodec<AnimationClip>::read(back, written, ctx);
    EXPECT_EQ(back, c);
    // In turn: no name, a curve that does not exist, sprite times running backwards, and an array
    // where an object is needed. Each must throw a FieldError rather than load in part without a
    // word.
    for (const char* bad : {R"({"length": 1})", R"({"name": "x", "curves": {"wobble": [[0, 1]]}})",
                            R"({"name": "x", "sprites": [[1, "a"], [0, "b"]]})", R"([1, 2])"}) {
        AnimationClip x;
        EXPECT_THROW(FieldCodec<AnimationClip>::read(x, Json::parse(bad), ctx), FieldError) << bad;
    }
}

}  // namespace
}  // namespace hh
