/*
 * Kills a separate writer process at varied moments and checks that the store it wrote to
 * survives. Each round spawns the writer, collects the frame numbers it reports through a pipe,
 * sends SIGKILL, then opens the same file here and compares it with the values each frame number
 * implies. The file is shared by all the rounds, so each one starts at the frame after the last
 * one stored and every earlier frame is checked again.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>

#include "PrefsKillFrames.h"
#include "StorageTestUtil.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

extern char** environ;

namespace ws {
namespace {

#ifdef WS_PREFS_KILL_WRITER_PATH
constexpr const char* kWriter = WS_PREFS_KILL_WRITER_PATH;
#else
constexpr const char* kWriter = WS_BUILD_DIR "/ws_prefs_kill_writer";
#endif

using Clock = std::chrono::steady_clock;

// A default Round has status 0, which reads as a normal exit, so a round that could not start its
// writer fails the caller's SIGKILL check.
struct Round {
    std::vector<uint32_t> reports;
    int status = 0;
};

// Starts the writer at `first`, kills it `delay` after its start (or after its first report) and
// returns what it reported. The clock only picks the moment; nothing asserts on time.
Round RunAndKill(const std::string& file, uint32_t first, std::chrono::microseconds delay, bool afterFirstReport) {
    Round round;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return round;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends are close-on-exec, so the child keeps only this copy on descriptor 3, the
    // number passed as its last argument.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    const std::string firstText = std::to_string(first);
    char* argv[] = {const_cast<char*>(kWriter), const_cast<char*>(file.c_str()), const_cast<char*>(firstText.c_str()),
                    const_cast<char*>("3"), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, kWriter, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        ADD_FAILURE() << "spawn " << kWriter << ": " << std::strerror(rc);
        return round;
    }

    std::string bytes;
    // Returns false only at end of file or on a real read error; a timeout or an interrupted call
    // counts as still open. A negative timeout waits until data or end of file arrives.
    auto drain = [&](int timeoutNs) {
        timespec ts{0, timeoutNs};
        pollfd p{fds[0], POLLIN, 0};
        if (::ppoll(&p, 1, timeoutNs < 0 ? nullptr : &ts, nullptr) <= 0) return true;
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) bytes.append(buf, static_cast<size_t>(n));
        return n > 0 || (n < 0 && errno == EINTR);
    };
    const auto start = Clock::now();
    // With afterFirstReport the kill time stays at max until four bytes have arrived, and only
    // then is it set to that moment plus the delay.
    auto killAt = afterFirstReport ? Clock::time_point::max() : start + delay;
    // A child that never reports (slow start under a sanitizer) is still killed in the end.
    const auto giveUp = start + std::chrono::seconds(10);
    bool open = true;
    while (open && Clock::now() < killAt && Clock::now() < giveUp) {
        // Waits at most 0.2 ms, so the loop gets back to its time checks often enough to hit short
        // delays.
        open = drain(200'000);
        if (afterFirstReport && killAt == Clock::time_point::max() && bytes.size() >= sizeof(uint32_t)) {
            killAt = Clock::now() + delay;
        }
    }
    ::kill(pid, SIGKILL);
    while (open) open = drain(-1);
    ::close(fds[0]);
    ::waitpid(pid, &round.status, 0);
    // Takes whole four-byte numbers only; leftover bytes at the end are dropped.
    for (size_t i = 0; i + sizeof(uint32_t) <= bytes.size(); i += sizeof(uint32_t)) {
        uint32_t f;
        std::memcpy(&f, bytes.data() + i, sizeof f);
        round.reports.push_back(f);
    }
    return round;
}

TEST(PreferencesKill, KilledWriterLosesAtMostTheFrameInFlight) {
    ASSERT_TRUE(Files::Exists(kWriter)) << kWriter << " is missing: tests/platform/storage/storage.cmake builds it";
    test::TempFolder dir;
    const std::string file = dir / "preferences.sqlite3";
    std::mt19937 rng(20240611u);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    uint32_t next = 1;
    int inFlightCommitted = 0;
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Even rounds count from the spawn, so some kills land while the store is being opened.
        const bool afterFirstReport = kill % 2 == 1;
        const Round round = RunAndKill(file, next, std::chrono::microseconds(delayUs(rng)), afterFirstReport);
        ASSERT_TRUE(WIFSIGNALED(round.status) && WTERMSIG(round.status) == SIGKILL)
            << "the writer ended by itself, exit code " << (WIFEXITED(round.status) ? WEXITSTATUS(round.status) : -1);
        if (afterFirstReport) {
            ASSERT_FALSE(round.reports.empty());
        }
        for (size_t i = 0; i < round.reports.size(); ++i) ASSERT_EQ(round.reports[i], next + i);
        // With no report, everything up to next - 1 is known from the previous round; in the first
        // round that gives 0.
        const uint32_t reported = round.reports.empty() ? next - 1 : round.reports.back();

        {
            test::RawDb raw(file);
            ASSERT_EQ(raw.Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        }
        Preferences prefs;
        std::string error;
        ASSERT_TRUE(prefs.Open(file, &error)) << error;
        ASSERT_FALSE(Files::Exists(file + ".damaged-1")) << "the store was found damaged";
        const auto last = static_cast<uint32_t>(prefs.GetInt("last", 0));
        // The writer commits before it reports, so a kill between the two leaves one stored frame
        // unreported. With 7 as the last report, "last" may be 7 or 8.
        ASSERT_TRUE(last == reported || last == reported + 1) << "last " << last << ", reported " << reported;
        for (uint32_t f = 1; f <= reported; ++f) {
            ASSERT_EQ(killtest::CountIntact(prefs, f), killtest::KeysInFrame(f)) << "frame " << f;
        }
        // The frame in flight is all there or not at all; nothing after it.
        const uint32_t flight = reported + 1;
        const int intact = killtest::CountIntact(prefs, flight);
        ASSERT_EQ(intact, last == flight ? killtest::KeysInFrame(flight) : 0) << "frame in flight " << flight;
        ASSERT_FALSE(prefs.HasKey(killtest::KeyOf(flight + 1, 0)));
        inFlightCommitted += last == flight;
        // Continues after what is really stored, not after what was reported: if 7 was reported
        // but 8 is in the file, the next writer starts at 9.
        next = last + 1;
    }
    RecordProperty("frames", static_cast<int>(next - 1));
    RecordProperty("inFlightCommitted", inFlightCommitted);
}

}  // namespace
}  // namespace ws
