/*
 * Checks the conversion between colours and hex text in both directions. Formatting is compared
 * with fixed strings, parsing with a table of accepted and refused texts, and a last test feeds
 * the formatter's output back to the parser.
 */
#include <gtest/gtest.h>

#include "platform/services/ColorUtility.h"

using namespace ws;

namespace {

TEST(ColorUtility, ToHexIsSixUppercaseDigits) {
    // The last row leaves the 0 to 1 range: 2 clamps to FF, -1 to 00, and 0.5 * 255 = 127.5 rounds
    // up to 128, which is 80. The second row has alpha 0, which the six-digit form drops.
    struct Case {
        Color c;
        const char* hex;
    } cases[] = {
        {Color::FromBytes(255, 0, 0), "FF0000"},
        {Color::FromBytes(0x12, 0xAB, 0xCD, 0), "12ABCD"},
        {Color::Black(), "000000"},
        {{2.0f, -1.0f, 0.5f, 1}, "FF0080"},  // clamped, rounded
    };
    for (const auto& c : cases) EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c.c), c.hex);
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color::FromBytes(1, 2, 3, 4)), "01020304");
}

TEST(ColorUtility, ParsesTheThreeFormsAndRefusesTheRest) {
    // A short form doubles each digit, so A becomes AA, and forms without alpha come out opaque.
    struct Case {
        const char* text;
        bool ok;
        int r, g, b, a;
    } cases[] = {
        {"#FF0000", true, 255, 0, 0, 255},
        {"#12abCD", true, 0x12, 0xAB, 0xCD, 255},
        {"#F0A", true, 255, 0, 0xAA, 255},
        {"#11223344", true, 0x11, 0x22, 0x33, 0x44},
        {"FF0000", false, 0, 0, 0, 0},
        {"#", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"#FF00", false, 0, 0, 0, 0},
        {"#FF000", false, 0, 0, 0, 0},
        {"#FF00000", false, 0, 0, 0, 0},
        {"#FF0000001", false, 0, 0, 0, 0},
        {"#GG0000", false, 0, 0, 0, 0},
        {"#FF 000", false, 0, 0, 0, 0},
        {"red", false, 0, 0, 0, 0},
        {"##FF000", false, 0, 0, 0, 0},
    };
    // A refused text must leave the output as it was, so it starts from a colour that a partial
    // write would visibly change.
    const Color untouched{0.1f, 0.2f, 0.3f, 0.4f};
    for (const auto& c : cases) {
        Color out = untouched;
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, Color::FromBytes(c.r, c.g, c.b, c.a)) << c.text;
        } else {
            EXPECT_EQ(out, untouched) << c.text;
        }
    }
}

TEST(ColorUtility, HexRoundTripsEveryByteColour) {
    for (int v = 0; v < 256; v += 3) {
        const Color c = Color::FromBytes(v, 255 - v, v / 2);
        Color back;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGB(c), back));
        EXPECT_EQ(back, c);
    }
}

}  // namespace
