/*
 * Runs the portable number formatting and parsing beside the unqualified functions of the same
 * names, requiring identical text, acceptance and values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/NumberText.h"

namespace ws {
namespace {

// The browser build's number text must read and write what the desktop's does.
TEST(NumberText, PortableWritesWhatTheStandardLibraryWrites) {
    // Includes the edges: negative zero, the smallest subnormal 5e-324 and the largest double.
    const double doubles[] = {0.0, -0.0, 1.0, 100.0, 0.1, 1.0 / 3.0, 123456789.0, 1e16, 1e20, 1.5e-5, 0.0001,
                              -2.75, 6.02214076e23, 5e-324, std::numeric_limits<double>::max(), 86400.5};
    for (double v : doubles) EXPECT_EQ(portable::ShortestText(v), ShortestText(v)) << v;
    const float floats[] = {0.0f, 1.0f, 0.1f, 0.01f, 12.34f, -7.5f, 1e-7f, 99999.99f, 3.0e10f, 1.0f / 3.0f};
    for (float v : floats) EXPECT_EQ(portable::ShortestFixed(v), ShortestFixed(v)) << v;
}

TEST(NumberText, PortableReadsWhatTheStandardLibraryReads) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The whole text has to be a number: spaces, a leading plus, hex, a second point and an
    // unfinished exponent are refused, while inf is accepted.
    const Case cases[] = {{"1", true},     {"-2.5", true}, {"1e3", true},   {"0.000001", true}, {"inf", true},
                          {"", false},     {" 1", false},  {"1 ", false},   {"+1", false},      {"0x10", false},
                          {"1.2.3", false}, {"abc", false}, {"1e", false}, {"-", false}};
    for (const Case& c : cases) {
        double a = -1, b = -1;
        EXPECT_EQ(portable::ParseDouble(c.text, a), c.ok) << c.text;
        EXPECT_EQ(ParseDouble(c.text, b), c.ok) << c.text;
        if (c.ok) {
            // Exact equality, since both parsers must round to the same double.
            EXPECT_EQ(a, b) << c.text;
        }
    }
}

}  // namespace
}  // namespace ws
