// Checks on the SVG art that the rasteriser would otherwise get wrong without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// SDL2_image's rasteriser reads gradient coordinates in bounding-box units only when they are
// percentages: x2="1" is taken as one user unit, and the gradient collapses to its last stop.
TEST(SvgArt, GradientsInBoundingBoxUnitsUsePercentages) {
    const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
    const std::regex unitless(R"(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="-?[0-9]*\.?[0-9]+")");
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(HH_ASSETS_DIR) / "Resources")) {
        if (e.path().extension() != ".svg") continue;
        ++files;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        for (std::sregex_iterator it(text.begin(), text.end(), gradient), end; it != end; ++it) {
            const std::string tag = it->str();
            if (tag.find("userSpaceOnUse") != std::string::npos) continue;
            EXPECT_FALSE(std::regex_search(tag, unitless)) << e.path().filename() << ": " << tag;
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
