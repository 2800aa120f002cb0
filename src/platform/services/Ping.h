#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ws {

// One ICMP echo probe, started when it is made. Read on the main thread: done once the reply
// has come, and then the reply time in whole milliseconds; -1 until then. A probe that cannot be
// sent, or gets no reply, simply never becomes done.
class Ping {
public:
    explicit Ping(std::string ip) : ip_(std::move(ip)) {}
    virtual ~Ping() = default;
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& ip() const { return ip_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    int time() const { return isDone() ? timeMs_.load(std::memory_order_relaxed) : -1; }

protected:
    void Finish(int ms) {
        timeMs_.store(ms, std::memory_order_relaxed);
        done_.store(true, std::memory_order_release);
    }

private:
    std::string ip_;
    std::atomic<bool> done_{false};
    std::atomic<int> timeMs_{-1};
};

// Makes echo probes.
class PingService {
public:
    virtual ~PingService() = default;

    // The current service; without one set, the desktop one.
    static PingService* Current();
    // Null goes back to the desktop service. The caller keeps ownership.
    static void SetCurrent(PingService* s);

    virtual std::shared_ptr<Ping> Start(const std::string& ip) = 0;
};

// A real echo request to an IPv4 address (no names are looked up) from a worker thread: an
// unprivileged ICMP socket where the system allows it, a raw socket otherwise. It waits up to
// `replyWaitMs` for the reply; the caller keeps its own, frame-based budget.
// waitForOutcome: Start returns only once the reply has come or the wait is over, so that
// headless runs on the virtual clock see the verdict at the same frame every time.
class DesktopPingService : public PingService {
public:
    explicit DesktopPingService(int replyWaitMs = 3000, bool waitForOutcome = false)
        : replyWaitMs_(replyWaitMs), waitForOutcome_(waitForOutcome) {}
    std::shared_ptr<Ping> Start(const std::string& ip) override;

private:
    int replyWaitMs_;
    bool waitForOutcome_;
};

// The desktop probe itself; its destructor stops and joins the worker (within 50 ms).
class IcmpPing : public Ping {
public:
    IcmpPing(std::string ip, int replyWaitMs);
    ~IcmpPing() override;
    void WaitForOutcome();

private:
    void Run(int replyWaitMs);
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

// Answers every probe at once, as a near host would: scripted runs then play the same whether or
// not the machine lets them send echo requests.
class AnsweringPingService : public PingService {
public:
    std::shared_ptr<Ping> Start(const std::string& ip) override;
    static constexpr int kReplyMs = 1;
};

// Scriptable double: each probe started takes the next scripted reply time (or, past the end of
// the script or for a negative-means-never entry, stays pending until the test finishes it).
class ScriptedPingService : public PingService {
public:
    class Probe : public Ping {
    public:
        using Ping::Ping;
        void Reply(int ms) { Finish(ms); }
    };
    static constexpr int kNever = -1000;
    std::vector<int> replies;  // reply time per started probe, in order; kNever: no reply
    std::vector<std::shared_ptr<Probe>> started;

    std::shared_ptr<Ping> Start(const std::string& ip) override {
        auto p = std::make_shared<Probe>(ip);
        const size_t i = started.size();
        if (i < replies.size() && replies[i] != kNever) p->Reply(replies[i]);
        started.push_back(p);
        return p;
    }
};

}  // namespace ws
