/*
 * Checks that analytics events become single JSON lines, are appended to a file and, when a
 * collector address is given, are posted there as well. The file is the lasting record: it gets
 * its lines whether or not the post succeeds. Posts finish on their own time, so the tests wait
 * for them before looking at what arrived.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/services/Analytics.h"
#include "platform/storage/DataFolder.h"
#include "support/LoopbackHttp.h"
#include "support/TestWorld.h"

namespace ws {
namespace {

// Returns the lines without their newlines. A newline at the end of the file adds no empty entry,
// and a file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(Analytics, OneJsonLinePerEventWithItsParametersInOrder) {
    EXPECT_EQ(Analytics::JsonLine("Self Retention", {{"AssignAdIds", "1.5"}}),
              R"({"event":"Self Retention","parameters":{"AssignAdIds":"1.5"}})");
    EXPECT_EQ(Analytics::JsonLine("Start", {}), R"({"event":"Start","parameters":{}})");
    // Quotes, newlines and broken UTF-8 cannot split or spoil a line.
    const std::string tricky = Analytics::JsonLine("a\"b\nc", {{"p", std::string("\xff\xfe", 2)}});
    EXPECT_EQ(tricky.find('\n'), std::string::npos);
    EXPECT_NE(tricky.find(R"(a\"b\nc)"), std::string::npos);
}

TEST(FileAnalytics, AppendsLinesAcrossRuns) {
    const std::string path = test::FreshDir("analytics") + "/analytics.jsonl";
    {
        FileAnalytics a(path);
        a.CustomEvent("Self Retention", {{"AssignAdIds", "0"}});
    }
    {
        // A second object on the same path stands for the next run; it must add to the first one's
        // line, giving three lines in total.
        FileAnalytics a(path);
        a.CustomEvent("Self Retention", {{"AssignAdIds", "1"}});
        a.CustomEvent("Tap", {});
    }
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"event":"Self Retention","parameters":{"AssignAdIds":"0"}})");
    EXPECT_EQ(lines[2], R"({"event":"Tap","parameters":{}})");
}

TEST(FileAnalytics, AnUnwritableFileIsOneErrorNotACrash) {
    FileAnalytics a(test::FreshDir("analytics-ro") + "/no/such/dir/analytics.jsonl");
    a.CustomEvent("x", {});
    a.CustomEvent("y", {});
    SUCCEED();
}

TEST(FileAnalytics, PostsEachLineToALoopbackCollector) {
    test::LoopbackHttp collector("204 No Content", "", 2);
    ASSERT_TRUE(collector.ok());
    const std::string path = test::FreshDir("analytics-post") + "/analytics.jsonl";
    FileAnalytics a(path, collector.url("/collect"));
    a.CustomEvent("Self Retention", {{"AssignAdIds", "0"}});
    a.CustomEvent("Second", {});
    // Without this wait the collector could be asked for its requests before both had arrived.
    a.WaitForPosts(2);
    const auto reqs = collector.requests();
    ASSERT_EQ(reqs.size(), 2u);
    // A match at position 0 ties the text to the start of the request, and the space after the
    // path rules out a longer path.
    EXPECT_EQ(reqs[0].rfind("POST /collect ", 0), 0u);
    EXPECT_NE(reqs[0].find("Content-Type: application/json"), std::string::npos);
    EXPECT_NE(reqs[0].find(R"({"event":"Self Retention","parameters":{"AssignAdIds":"0"}})"), std::string::npos);
    EXPECT_EQ(Lines(path).size(), 2u) << "the file keeps every line as well";
}

TEST(FileAnalytics, ADeadCollectorLosesNothingFromTheFile) {
    int port = 0;
    {
        test::LoopbackHttp gone("200 OK", "", 0, 0);  // a port that was ours, now closed
        // The first 17 characters are the scheme, the loopback address and the colon; what follows
        // is the port number.
        port = std::stoi(gone.url().substr(17));
    }
    const std::string path = test::FreshDir("analytics-dead") + "/analytics.jsonl";
    FileAnalytics a(path, "http://127.0.0.1:" + std::to_string(port) + "/collect");
    a.CustomEvent("One", {});
    a.WaitForPosts(1);
    // A post that fails counts as ended too, so waiting on a dead collector comes to an end.
    EXPECT_EQ(a.postsEnded(), 1);
    EXPECT_EQ(Lines(path).size(), 1u);
}

}  // namespace
}  // namespace ws
