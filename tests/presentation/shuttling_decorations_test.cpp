// The forklift and the crane hoist of the UI shuttle between bounds set by the screen width,
// turning in the first frame that finds them beyond one: on a 1080-pixel-wide screen the
// forklift between 855 and 1188 at 0.54 pixels a frame, the hoist between 360 and 720 at
// 0.135.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/crane_hoist.h"
#include "presentation/forklift.h"
#include "support/level_fixture.h"

namespace hh::test {
namespace {

enum class Kind { forklift, hoist };

class Shuttle : public ::testing::Test, public Level {
public:
    Shuttle() : Level(LevelOptions{.controller = {{"xmin", -1000}, {"xmax", 1000}}, .screen_width = 1080, .screen_height = 720}) {}

    // A decoration on the live level's canvas at screen x.
    Object& decoration(Kind kind, float x) {
        play();
        Object& o = object(kind == Kind::forklift ? "forklift" : "hoist", &at("Canvas"));
        o.add<RectTransform>([](RectTransform& r) { r.set_size_delta({100, 60}); });
        if (kind == Kind::forklift)
            o.add<forklift>();
        else
            o.add<crane_hoist>();
        o.transform().set_position({x, 300, 0});
        return o;
    }
    static float x_of(const Object& o) { return o.transform().position().x; }
};

TEST_F(Shuttle, EachTurnsInTheFirstFrameBeyondABoundAndStepsByItsShareOfTheWidth) {
    struct Case {
        Kind kind;
        float start;
        std::vector<float> after;  // x after each of the first frames
    };
    const float f = 0.54f, h = 0.135f;
    const std::vector<Case> cases = {
        {Kind::forklift, 1000, {1000 + f, 1000 + 2 * f}},           // between the bounds: right from the first frame
        {Kind::forklift, 500, {500 + f}},                           // left of the right-turn bound
        {Kind::forklift, 1300, {1300 - f, 1300 - 2 * f}},           // beyond 1.1 W: left at once
        {Kind::forklift, 1188, {1188 + f, 1188}},                   // at the bound is not beyond it
        {Kind::forklift, 1188.2f, {1188.2f - f}},
        {Kind::hoist, 540, {540 + h, 540 + 2 * h}},
        {Kind::hoist, 720.1f, {720.1f - h}},
        {Kind::hoist, 100, {100 + h}},
    };
    std::vector<Object*> objects;
    for (const Case& c : cases) objects.push_back(&decoration(c.kind, c.start));
    for (size_t frame = 0; frame < 2; ++frame) {
        frames(1);
        for (size_t i = 0; i < cases.size(); ++i) {
            if (frame >= cases[i].after.size()) continue;
            EXPECT_NEAR(x_of(*objects[i]), cases[i].after[frame], 1e-3) << "case " << i << ", frame " << frame;
        }
    }
    EXPECT_FLOAT_EQ(objects[0]->transform().position().y, 300) << "only x moves";
}

TEST_F(Shuttle, ACycleStaysWithinOneStepOfItsBounds) {
    struct Case {
        Kind kind;
        float left, right, step;
        int frames;
    };
    for (const Case& c : {Case{Kind::forklift, 855, 1188, 0.54f, 1400}, Case{Kind::hoist, 360, 720, 0.135f, 6000}}) {
        Object& o = decoration(c.kind, (c.left + c.right) / 2);
        float lo = x_of(o), hi = x_of(o);
        int turns = 0;
        float last = x_of(o);
        bool rising = true;
        for (int i = 0; i < c.frames; ++i) {
            frames(1);
            const float x = x_of(o);
            if ((x > last) != rising) {
                ++turns;
                rising = x > last;
            }
            last = x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        EXPECT_GE(turns, 2);
        EXPECT_LT(c.left - lo, c.step * 1.01f);
        EXPECT_GE(c.left - lo, 0);
        EXPECT_LT(hi - c.right, c.step * 1.01f);
        EXPECT_GE(hi - c.right, 0);
        scene().destroy(o);
    }
}

}  // namespace
}  // namespace hh::test
