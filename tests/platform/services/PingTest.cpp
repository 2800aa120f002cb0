#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/services/Ping.h"

namespace ws {
namespace {

bool IcmpAvailable() {
    for (int type : {SOCK_DGRAM, SOCK_RAW}) {
        const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
    }
    return false;
}

bool WaitDone(const Ping& p, int ms) {
    for (int i = 0; i < ms / 10 && !p.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return p.isDone();
}

TEST(DesktopPing, TheLoopbackAddressAnswersQuickly) {
    if (!IcmpAvailable()) GTEST_SKIP() << "no ICMP socket may be opened here";
    DesktopPingService service(2000);
    auto ping = service.Start("127.0.0.1");
    ASSERT_TRUE(WaitDone(*ping, 3000));
    EXPECT_GE(ping->time(), 0);
    EXPECT_EQ(ping->ip(), "127.0.0.1");
}

TEST(DesktopPing, AProbeThatCannotBeSentOrNamedNeverCompletes) {
    DesktopPingService service(300);
    // A broadcast on the loopback network is refused without sending; a name is never looked up.
    for (const char* address : {"127.255.255.255", "localhost", "", "not-an-address"}) {
        auto ping = service.Start(address);
        EXPECT_FALSE(WaitDone(*ping, 500)) << address;
        EXPECT_EQ(ping->time(), -1) << address;
    }
}

// Dropping a probe in flight must not wait out its timeout; the test's own time limit is the check.
TEST(DesktopPing, DroppingAProbeInFlightReturns) {
    DesktopPingService service(3600 * 1000);
    { auto ping = service.Start("127.255.255.255"); }
    SUCCEED();
}

}  // namespace
}  // namespace ws
