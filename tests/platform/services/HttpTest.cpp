/*
 * Checks which addresses the HTTP layer accepts, how it resolves references, and how a curl client
 * turns replies and failures into a finished request. The address rules are tested as plain string
 * functions, while transfers go through Fetch to a loopback server or to files in a fresh folder.
 * Results are read as soon as Get returns, with no waiting, so a client built here has to finish
 * the transfer inside that call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/Http.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

// The current client is one static pointer, so it is set only around Get and cleared before the
// caller's client goes out of scope. The request is shared and is read afterwards, when no client
// is current.
std::shared_ptr<HttpRequest> Fetch(Http& client, const std::string& url) {
    Http::SetCurrent(&client);
    auto r = Http::Get(url);
    Http::SetCurrent(nullptr);
    return r;
}

TEST(Http, FetchesOnlyWebAndLocalFileAddresses) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://127.0.0.1/a.json", true}, {"HTTPS://example.invalid/a", true}, {"file:///tmp/a.json", true},
        {"file://localhost/tmp/a", true},  {"file://host/tmp/a", false},        {"file://", false},
        {"ftp://127.0.0.1/a", false},      {"javascript:alert(1)", false},      {"", false},
        {"/etc/passwd", false},            {"http://a b/", false},              {"data:text/plain,hi", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Http::Fetchable(c.url), c.ok) << c.url;
    // The query is dropped and escapes are decoded: %20 becomes a space and ?x is gone.
    EXPECT_EQ(Http::FilePath("file:///tmp/a%20b.gif?x"), "/tmp/a b.gif");
}

TEST(Http, ResolvesReferencesAgainstTheirDocument) {
    struct Case {
        const char* base;
        const char* ref;
        const char* out;
    } cases[] = {
        {"file:///a/samples/promo.json", "../art/x.png", "file:///a/art/x.png"},
        {"file:///a/samples/promo.json", "x.png", "file:///a/samples/x.png"},
        {"http://127.0.0.1:8000/d/promo.json?v=2", "i/x.gif", "http://127.0.0.1:8000/d/i/x.gif"},
        {"http://127.0.0.1:8000/d/promo.json", "/x.gif", "http://127.0.0.1:8000/x.gif"},
        {"http://127.0.0.1:8000/d/promo.json", "../../../x.gif", "http://127.0.0.1:8000/x.gif"},
        {"http://127.0.0.1/promo.json", "https://cdn.invalid/x.gif", "https://cdn.invalid/x.gif"},
        // A web document may not send the game to a local file, nor elsewhere by "//host".
        {"http://127.0.0.1/promo.json", "file:///etc/passwd", ""},
        {"http://127.0.0.1/promo.json", "//other.invalid/x.gif", ""},
        {"http://127.0.0.1/promo.json", "", ""},
    };
    // The last segment of the base and its query are dropped before joining. From /d/promo.json,
    // ../../../x.gif climbs past the root and stops there, giving /x.gif. An empty result means
    // the reference is refused.
    for (const Case& c : cases) EXPECT_EQ(Http::Resolve(c.base, c.ref), c.out) << c.base << " + " << c.ref;
}

TEST(Http, LoopbackAnswersErrorsAndBounds) {
    test::LoopbackServer server;
    server.replies["/ok"] = {200, "{\"Version\": 1}"};
    server.replies["/big"] = {200, std::string(5000, 'x')};
    server.replies["/gone"] = {404, "<html>404</html>"};
    server.replies["/stall"] = {200, "x", true};
    server.Start();
    CurlHttp client({1024, 5, 1, true});
    struct Case {
        const char* path;
        const char* body;
        const char* error;
    } cases[] = {
        {"/ok", "{\"Version\": 1}", ""},
        {"/gone", "", "HTTP error 404"},
        {"/big", "", "larger than 1024 bytes"},
        {"/stall", "", "Timeout"},
    };
    for (const Case& c : cases) {
        auto r = Fetch(client, server.Url(c.path));
        ASSERT_TRUE(r->isDone()) << c.path;
        EXPECT_EQ(r->text(), c.body) << c.path;
        // An empty expected text would be found in any string, so success needs the exact
        // comparison in the other branch.
        if (*c.error) EXPECT_NE(r->error().find(c.error), std::string::npos) << c.path << ": " << r->error();
        else EXPECT_EQ(r->error(), "") << c.path;
    }
}

TEST(Http, ReadsLocalFilesWithinTheBound) {
    const std::string dir = test::FreshDir("http");
    std::ofstream(dir + "/small.json") << "{}";
    std::ofstream(dir + "/big.gif") << std::string(2000, 'g');
    CurlHttp client({1024, 5, 1, true});
    auto small = Fetch(client, "file://" + dir + "/small.json");
    ASSERT_TRUE(small->isDone());
    EXPECT_EQ(small->text(), "{}");
    EXPECT_EQ(small->error(), "");
    // Each fails for its own reason: 2000 bytes exceed the client's limit of 1024, the second file
    // does not exist, and the third path is a folder.
    for (const std::string& bad : {dir + "/big.gif", dir + "/none.json", dir}) {
        auto r = Fetch(client, "file://" + bad);
        ASSERT_TRUE(r->isDone());
        EXPECT_FALSE(r->error().empty()) << bad;
        EXPECT_TRUE(r->text().empty()) << bad;
    }
    // Fetch has already cleared the current client, so this refusal has to come from the address
    // alone.
    auto refused = Http::Get("gopher://127.0.0.1/");
    ASSERT_TRUE(refused->isDone());
    EXPECT_EQ(refused->error(), "only http, https and file addresses are fetched");
}

}  // namespace
