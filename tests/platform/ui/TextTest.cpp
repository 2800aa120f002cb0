/*
 * Draws a Text component straight into a draw list and watches its raster count, its cached
 * texture and the items it emits. The fixture builds one 600 x 200 element holding "Hello"; each
 * test changes the text or its settings and draws again, so raster counts add up within a test.
 * The font path is set through a static call, so the fixture sets it before the scene opens and
 * empties it afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestWorld.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"

using namespace ws;

namespace {

const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

struct TextScene : ::testing::Test {
    void SetUp() override {
        Text::SetFontPath(kFont);
        ui.Open([this](Transform* canvas) {
            RectTransform* rt = test::UiWorld::Element("Title", canvas, {0, 0}, {600, 200});
            text = rt->gameObject()->AddComponent<Text>();
            text->SetText("Hello");
        });
    }
    void TearDown() override { Text::SetFontPath(""); }
    void Draw() {
        // Emptied first, so that items() and vertices()[0] describe the latest draw alone.
        list.Clear();
        text->DrawUi(list, *ui.canvas, 0);
    }
    test::UiWorld ui;
    Text* text = nullptr;
    DrawList list;
};

TEST_F(TextScene, RasterisedOnceUntilTextSizeOrWidthChanges) {
    text->wrap = false;  // a single line is as wide as its words
    Draw();
    ASSERT_EQ(text->rasterCount(), 1);
    ASSERT_NE(text->cachedTexture(), nullptr);
    const int firstWidth = text->cachedTexture()->width();
    EXPECT_EQ(list.items().size(), 1u);

    text->color = Color(1, 0, 0, 1);  // colour tints the cached picture
    text->SetText("Hello");
    Draw();
    Draw();
    EXPECT_EQ(text->rasterCount(), 1);
    // The red tint has green 0, and it shows in the vertices while the raster count stays at 1.
    EXPECT_EQ(list.vertices()[0].g, 0);

    text->SetText("Hello, friend");
    Draw();
    EXPECT_EQ(text->rasterCount(), 2);
    EXPECT_GT(text->cachedTexture()->width(), firstWidth);

    text->SetFontSize(72);
    Draw();
    EXPECT_EQ(text->rasterCount(), 3);

    // Long text wraps inside its rectangle (600 canvas units = 300 pixels).
    text->SetText("A long line of friendly words that cannot fit in one row");
    Draw();
    EXPECT_GT(text->cachedTexture()->width(), 300);
    const int oneLine = text->cachedTexture()->height();
    text->wrap = true;
    Draw();
    // One raster each for "Hello", "Hello, friend", the new size, the long line and the wrap makes
    // 5.
    EXPECT_EQ(text->rasterCount(), 5);
    EXPECT_LE(text->cachedTexture()->width(), 300);
    EXPECT_GE(text->cachedTexture()->height(), 2 * oneLine);
}

TEST_F(TextScene, MissingFontLogsOnceAndDrawsNothing) {
    Text::SetFontPath("/nonexistent/Rounded.ttf");
    Log::ClearHistory();
    Draw();
    text->SetText("Again");
    Draw();
    EXPECT_TRUE(list.items().empty());
    int errors = 0;
    // The comparison adds 1 or 0 per line; two draws with different texts must still leave a
    // single line.
    for (const std::string& line : Log::History()) errors += line.find("/nonexistent/Rounded.ttf") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

}  // namespace
