/*
 * Picks the ping service in use and manages the life of its probes. A desktop probe runs on its
 * own thread from construction on, and Start either returns at once or first joins that thread.
 */
#include "platform/services/Ping.h"

#include "platform/core/Log.h"

namespace ws {

namespace {
PingService* g_current = nullptr;

}  // namespace

PingService* PingService::Current() {
    static DesktopPingService desktop;
    return g_current ? g_current : &desktop;
}

void PingService::SetCurrent(PingService* s) { g_current = s; }

std::shared_ptr<Ping> DesktopPingService::Start(const std::string& ip) {
    auto ping = std::make_shared<IcmpPing>(ip, replyWaitMs_);
    if (waitForOutcome_) ping->WaitForOutcome();
    return ping;
}

std::shared_ptr<Ping> AnsweringPingService::Start(const std::string& ip) {
    // Finish is protected, so a derived type is needed to complete the probe during construction.
    struct Answered : Ping {
        Answered(std::string at, int ms) : Ping(std::move(at)) { Finish(ms); }
    };
    return std::make_shared<Answered>(ip, kReplyMs);
}

void IcmpPing::WaitForOutcome() {
    if (worker_.joinable()) worker_.join();
}

IcmpPing::IcmpPing(std::string ip, int replyWaitMs) : Ping(std::move(ip)) {
    worker_ = std::thread([this, replyWaitMs] { Run(replyWaitMs); });
}

// The worker uses this object, so it must have ended before the members go.
IcmpPing::~IcmpPing() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

}  // namespace ws
