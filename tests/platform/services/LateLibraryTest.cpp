// A library opened on first use: a missing library or function is a clear error, never a crash.
#include <gtest/gtest.h>

#include "platform/services/posix/LateLibrary.h"

using namespace ws;

// Tries one library and function that exist, then a missing function, then a missing library. It
// needs libz.so.1 on the machine.
TEST(LateLibrary, BindsWhatIsThereAndNamesWhatIsNot) {
    struct Case {
        const char* soname;
        const char* function;
        bool bound;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"libz.so.1", "zlibVersion", true, ""},
        {"libz.so.1", "no_such_function_here", false, "no_such_function_here"},
        {"libno-such-library.so.9", "zlibVersion", false, "libno-such-library.so.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.soname) + " " + c.function);
        LateLibrary lib(c.soname);
        // Starts as null in each round, so a failed Bind must leave it null.
        const char* (*fn)() = nullptr;
        EXPECT_EQ(lib.Bind(fn, c.function), c.bound);
        EXPECT_EQ(fn != nullptr, c.bound);
        if (c.bound) {
            // Calling through the pointer shows it reaches a real function; zlibVersion has
            // exactly this signature.
            EXPECT_NE(fn(), nullptr);
        }
        // An empty text is found in any string, so the bound case is really decided by the next
        // check.
        EXPECT_NE(lib.error().find(c.errorMentions), std::string::npos) << lib.error();
        EXPECT_EQ(lib.error().empty(), c.bound);
    }
}
