// scenery_drift on a child of a moving layer: it drifts at its speed in the layer's frame,
// comes round at either end, and holds still with no round to come back along.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "presentation/scenery_drift.h"
#include "support/test_engine.h"

namespace hh {
namespace {

struct DriftCase {
    const char* name;
    float speed, left, right, start_x;
    int frames;
    float expected_x;  // local, after `frames` frames at 60 a second
};

const DriftCase kDrifts[] = {
    {"LeftwardsComesRoundAtTheRight", -2, -10, 10, -9, 60, 9},    // -9 - 2 = -11: one past the left end
    {"RightwardsComesRoundAtTheLeft", 1.5f, 0, 20, 19, 120, 2},   // 19 + 3 = 22: two past the right end
    {"InsideTheRoundJustDrifts", -0.5f, -10, 10, 4, 120, 3},
    {"NoWidthHoldsStill", 3, 5, 5, 1, 60, 1},
};

class SceneryDrift : public testing::TestWithParam<DriftCase> {};

TEST_P(SceneryDrift, DriftsInItsLayerAndComesRound) {
    const DriftCase& c = GetParam();
    test::TestEngine t;
    Object& layer = t.scene().create("layer");
    layer.transform().set_position({100, 3, 0});
    Object& ship = t.scene().create("ship", &layer);
    ship.transform().set_local_position({c.start_x, 1, 0});
    ship.add<scenery_drift>([&](scenery_drift& d) {
        d.speed = c.speed;
        d.left = c.left;
        d.right = c.right;
    });
    // The layer slides meanwhile, as a parallax layer does: the drift keeps to the layer.
    for (int f = 0; f < c.frames; ++f) {
        layer.transform().set_position(layer.transform().position() + Vec3{0.05f, 0, 0});
        t.frames(1);
    }
    EXPECT_NEAR(ship.transform().local_position().x, c.expected_x, 1e-3f);
    EXPECT_NEAR(ship.transform().local_position().y, 1, 1e-6f);
    EXPECT_NEAR(ship.transform().position().x, layer.transform().position().x + c.expected_x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rounds, SceneryDrift, testing::ValuesIn(kDrifts),
                         [](const testing::TestParamInfo<DriftCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hh
