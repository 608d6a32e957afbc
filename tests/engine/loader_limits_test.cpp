// Content at the edges: numbers no float or double holds, trees deeper and larger than any
// scene, deep transform chains. Each is a content error naming where it is, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "support/files.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// A scene folder of its own: scenes/ and Resources/ under a temporary root.
struct Content {
    test::TempDir root{"content"};
    void scene(const std::string& name, const std::string& text) const {
        test::write_file(root.path() + "/" + scene_file_name(name), text);
    }
    void resource(const std::string& path, const std::string& text) const {
        test::write_file(root.path() + "/Resources/" + path + ".json", text);
    }
};

// The error of loading `text` as a scene, with `templates` beside it.
ContentError load_error(const Content& c, const std::string& text) {
    c.scene("Case", text);
    test::TestEngine t(test::test_config({c.root.path()}));
    try {
        build_scene(prepare_scene(t.engine.resources(), "Case"), t.engine.registry(), t.engine.resources());
    } catch (const ContentError& e) {
        EXPECT_EQ(t.engine.scenes().load_now("Case"), false);
        EXPECT_EQ(t.engine.scene().name(), "Test") << "the live scene stays";
        return e;
    }
    ADD_FAILURE() << "no error for " << text.substr(0, 200);
    return ContentError("", "", "", "");
}

std::string repeated(const std::string& part, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += part;
    return s;
}

std::string nested(int depth, const std::string& leaf = "{\"name\": \"leaf\"}") {
    return repeated("{\"name\": \"n\", \"children\": [", depth) + leaf + repeated("]}", depth);
}

TEST(LoaderLimits, NumbersBeyondTheirRangeNameFileObjectAndField) {
    struct Case {
        std::string scene;
        const char* file_end;
        const char* object;
        const char* field;
        const char* reason_part;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "position": [5e555, 0]}]})", "scenes/Case.json", "A", "position", "double"},
        {R"({"objects": [{"name": "P", "children": [{"name": "B", "components": [{"type": "RigidBody", "mass": -1e999}]}]}]})",
         "scenes/Case.json", "P/B", "mass", "double"},
        {R"({"objects": [{"template": "Parts/Huge"}]})", "Resources/Parts/Huge.json", "Huge", "rotation", "double"},
        {R"({"objects": [{"name": "A", "position": [1e39, 0], "components": [{"type": "RigidBody"}]}]})",
         "scenes/Case.json", "A", "position", "float"},
        {R"({"objects": [{"name": "A", "rotation": 1e39, "components": [{"type": "RigidBody"}]}]})", "scenes/Case.json", "A",
         "rotation", "float"},
        {R"({"objects": [{"name": "A", "components": [{"type": "RigidBody", "velocity": [0, -1e39]}]}]})",
         "scenes/Case.json", "A", "velocity", "float"},
        {R"({"objects": [{"name": "A", "scale": [1e39, 1, 1]}]})", "scenes/Case.json", "A", "scale", "float"},
        // Each number fits, their product does not.
        {R"({"objects": [{"name": "P", "scale": [1e30, 1e30, 1], "children": [{"name": "C", "position": [1e30, 0],
            "components": [{"type": "RigidBody"}]}]}]})",
         "scenes/Case.json", "P/C", "position", "world position"},
        {R"({"objects": [{"name": "P", "scale": [1e20, 1, 1], "children": [{"name": "C", "scale": [1e20, 1, 1]}]}]})",
         "scenes/Case.json", "P/C", "scale", "world scale"},
    };
    for (const Case& c : cases) {
        Content content;
        content.resource("Parts/Huge", R"({"name": "Huge", "rotation": 5e555})");
        const ContentError e = load_error(content, c.scene);
        EXPECT_TRUE(e.file.ends_with(c.file_end)) << e.what();
        EXPECT_EQ(e.object_path, c.object) << e.what();
        EXPECT_EQ(e.field, c.field) << e.what();
        EXPECT_NE(e.reason.find(c.reason_part), std::string::npos) << e.what();
    }
}

TEST(LoaderLimits, SettingsAndBackgroundLoadsReportNumbersTooLarge) {
    Content content;
    content.scene("Huge", R"({"objects": [{"name": "A", "position": [5e555, 0]}]})");
    test::write_file(content.root.path() + "/settings.json", R"({"ads": {"load_seconds": 5e555}})");
    test::TestEngine t(test::test_config({content.root.path()}));
    auto load = t.engine.scenes().load_async("Huge");
    t.frames(2);
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(t.engine.scene().name(), "Test");
}

TEST(LoaderLimits, NestingDeeperThanTheLimitIsAContentError) {
    Content content;
    // A template deep enough on its own, too deep under a deep scene.
    content.resource("Parts/Deep", nested(60));
    content.scene("Deep_Enough", "{\"objects\": [" + nested(100) + "]}");
    {
        test::TestEngine t(test::test_config({content.root.path()}));
        EXPECT_TRUE(t.engine.scenes().load_now("Deep_Enough")) << t.engine.scenes().last_error();
    }
    const std::string too_deep[] = {
        "{\"objects\": [" + nested(101) + "]}",
        "{\"objects\": [" + nested(20000) + "]}",
        "{\"objects\": [" + nested(60, R"({"template": "Parts/Deep"})") + "]}",
    };
    for (const std::string& scene : too_deep) {
        const ContentError e = load_error(content, scene);
        EXPECT_EQ(e.field, "children") << e.what();
        EXPECT_NE(e.reason.find("nest deeper"), std::string::npos) << e.what();
    }
    // Deep values where a field is read are refused as the wrong kind, without a walk down them.
    const std::string deep_value = repeated("[", 20000) + "0" + repeated("]", 20000);
    const ContentError e = load_error(
        content, R"({"objects": [{"name": "A", "components": [{"type": "RigidBody", "mass": )" + deep_value + "}]}]}");
    EXPECT_EQ(e.field, "mass");
}

TEST(LoaderLimits, TemplatesMultiplyingBeyondTheObjectLimitAreRefused) {
    Content content;
    // Seven levels, each naming the next ten times: a million objects from a few hundred bytes.
    for (int level = 0; level < 7; ++level) {
        std::string children;
        for (int i = 0; i < 10 && level < 6; ++i)
            children += std::string(i ? ", " : "") + "{\"template\": \"Fan/" + std::to_string(level + 1) + "\"}";
        content.resource("Fan/" + std::to_string(level), "{\"name\": \"f\", \"children\": [" + children + "]}");
    }
    const ContentError e = load_error(content, R"({"objects": [{"template": "Fan/0"}]})");
    EXPECT_NE(e.reason.find("objects in one scene"), std::string::npos) << e.what();

    // And a template instanced by a script is held to the same bound.
    content.scene("Empty", R"({"objects": []})");
    test::TestEngine t(test::test_config({content.root.path()}));
    ASSERT_TRUE(t.engine.scenes().load_now("Empty"));
    EXPECT_EQ(t.scene().instantiate("Fan/0"), nullptr);
    EXPECT_TRUE(t.scene().roots().empty()) << "nothing half-built is left";
}

// Each level asks its parent once: a long chain costs its length, not two to its length.
TEST(LoaderLimits, WorldTransformsDownALongChain) {
    test::TestEngine t;
    Object* at = &t.scene().create("top");
    at->transform().set_local_position({1, 0, 0.5f});
    for (int i = 1; i < 400; ++i) {
        at = &t.scene().create("n", at);
        at->transform().set_local_position({1, 0, 0.5f});
        at->transform().set_local_rotation(i % 2 ? 90.0f : -90.0f);
    }
    // Turning left then right at each step: the chain zig-zags up and to the right.
    const Vec3 p = at->transform().position();
    EXPECT_NEAR(p.x, 201, 1e-2);
    EXPECT_NEAR(p.y, 199, 1e-2);
    EXPECT_FLOAT_EQ(p.z, 200);
    EXPECT_FLOAT_EQ(at->transform().rotation(), 90);
    at->transform().set_position({5, 6, 7});
    EXPECT_NEAR(at->transform().position().x, 5, 1e-2);
    EXPECT_NEAR(at->transform().position().y, 6, 1e-2);
    EXPECT_NEAR(at->transform().transform_point({0, 0}).x, 5, 1e-2);
}

}  // namespace
}  // namespace hh
