/*
 * Checks the path of an address from the game to the program that opens it. Acceptable decides on
 * the text alone, Open applies that rule before it calls the current opener, and the desktop
 * opener starts a program with the address as its argument. A recording opener shows what gets
 * through, and a small script shows what a started program receives. Each test that sets the
 * current opener clears it again, since the openers are locals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "platform/services/UrlOpener.h"
#include "support/TestWorld.h"

using namespace ws;

TEST(UrlOpener, AcceptsOnlyWellFormedWebAddresses) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://whiskersalon.example/privacy", true},
        {"http://127.0.0.1:8080/a?b=c&d=%20#top", true},
        {"HTTPS://Example.org", true},
        {"https://user@host.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"https://host/a b", false},
        {"https://host/a\nb", false},
        {"https://host/\"quoted\"", false},
        {"https://host/%zz", false},
        {"https://host/%2", false},
        {"https://h\xc3\xa9st/", false},
        {"-https://host/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::Acceptable(c.url), c.ok) << c.url;
    // The prefix adds 13 characters to a path of kMaxLength, so only the length can be the reason
    // for refusal.
    EXPECT_FALSE(UrlOpener::Acceptable("https://host/" + std::string(UrlOpener::kMaxLength, 'a')));
}

TEST(UrlOpener, EncodesTheApplicationIdOfAStorePage) {
    EXPECT_EQ(UrlOpener::StorePage("https://store.example/store/apps/details?id=", "com.whiskersalon.game"),
              "https://store.example/store/apps/details?id=com.whiskersalon.game");
    // Letters and ~ _ - . stay as they are and other bytes become % with two upper-case hex
    // digits. A space turns into %20, not a plus sign, and a real plus into %2B.
    EXPECT_EQ(UrlOpener::EncodeQueryValue("a b&c=d/e?f#g%h+i~j_k-l.m"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25h%2Bi~j_k-l.m");
    EXPECT_EQ(UrlOpener::EncodeQueryValue("\xc3\xa9\n"), "%C3%A9%0A");
    // The id becomes x%26evil%3D1%20%22%3C%3E, so it adds no second parameter and holds no
    // character that Acceptable refuses.
    EXPECT_TRUE(UrlOpener::Acceptable(UrlOpener::StorePage("https://s.example/d?id=", "x&evil=1 \"<>")));
}

TEST(UrlOpener, RefusedAddressesNeverReachTheImplementation) {
    RecordingUrlOpener rec;
    UrlOpener::SetCurrent(&rec);
    EXPECT_TRUE(UrlOpener::Open("https://whiskersalon.example/more-games"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    // It is the space that gets this refused; the desktop test below opens an address that
    // contains $( and quotes.
    EXPECT_FALSE(UrlOpener::Open("https://host/$(x) y"));
    UrlOpener::SetCurrent(nullptr);
    ASSERT_EQ(rec.opened.size(), 1u);
    EXPECT_EQ(rec.opened[0], "https://whiskersalon.example/more-games");
}

// The desktop opener starts its program with the address as the one argument, no shell between:
// a stand-in program writes down what it was given.
TEST(UrlOpener, DesktopOpenerPassesTheAddressAsOneArgument) {
    const std::string dir = test::FreshDir("urlopener");
    const std::string prog = dir + "/fake-open";
    const std::string out = dir + "/args";
    {
        // The inner scope closes the script before it is run: its text must be flushed, and Linux
        // will not execute a file that is open for writing.
        std::ofstream f(prog);
        f << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << "'\n";
    }
    std::filesystem::permissions(prog, std::filesystem::perms::owner_all);
    // Through a shell the query would make a folder.
    const std::string url = "https://host.example/a?q=$(mkdir$IFS'" + dir + "/x');c='1'&d=%20";
    {
        DesktopUrlOpener opener(prog);
        UrlOpener::SetCurrent(&opener);
        ASSERT_TRUE(UrlOpener::Open(url));
        UrlOpener::SetCurrent(nullptr);
        int status = 0;
        // Loops until this process has no child left; otherwise the output could be read before
        // the script has written it.
        while (waitpid(-1, &status, 0) > 0) {
        }
    }
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    // The first line is the argument count and the second the address, unchanged.
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/x"));

    // A program that cannot be started has to be reported to the caller as false.
    DesktopUrlOpener missing(dir + "/no-such-program");
    UrlOpener::SetCurrent(&missing);
    EXPECT_FALSE(UrlOpener::Open("https://host.example/"));
    UrlOpener::SetCurrent(nullptr);
}
