#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "scenes/Palette.h"

namespace ws {
namespace {

// A palette entry with a bad value costs that entry (or its picture) and one line, never a crash.
TEST(Palette, BadEntriesAreSkippedOneByOne) {
    Log::ClearHistory();
    std::vector<std::string> images;
    const auto colours = ParsePalette(R"({"colors": [
        {"rgb": "FF8800", "image": "a.png"},
        {"rgb": "00FF00", "image": 7},
        {"rgb": 12, "image": "b.png"},
        {"rgb": "not a colour"},
        "just text",
        {"rgb": "0000FF"}]})", "p.json", images);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(images, (std::vector<std::string>{"a.png", "", ""}));
    EXPECT_EQ(Log::History().size(), 4u);
    for (const auto& line : Log::History()) EXPECT_NE(line.find("p.json: colors["), std::string::npos) << line;
}

TEST(Palette, ADamagedFileGivesNoSwatches) {
    for (const char* text : {"", "[1]", "{\"colors\": 3}", "{\"colors\": ["}) {
        std::vector<std::string> images;
        EXPECT_TRUE(ParsePalette(text, "p.json", images).empty()) << text;
        EXPECT_TRUE(images.empty());
    }
}

}  // namespace
}  // namespace ws
