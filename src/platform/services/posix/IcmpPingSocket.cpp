/*
 * Sends one ICMP echo request to an IPv4 address and passes the round-trip time to Finish when the
 * matching answer arrives. Run gets a socket from OpenSocket, builds and checksums the packet,
 * sends it, then polls until a reply fits, stop_ is set or the wait runs out. ReplyIn hides the
 * difference between the two socket kinds, so Run reads id and sequence at the same offsets for
 * both. Each way out without a match returns without calling Finish.
 */
#include "platform/services/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "platform/core/Log.h"

namespace ws {
namespace {

// One's complement sum of big-endian 16-bit words, inverted. Carries above bit 15 are folded back
// in: bytes FF FF 00 02 add up to 0x10001, fold to 0x0002 and give 0xFFFD.
uint16_t Checksum(const uint8_t* data, size_t n) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < n; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (n & 1) sum += static_cast<uint32_t>(data[n - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

// Owns the descriptor, so each early return in Run closes it. The -1 default keeps the destructor
// from closing a descriptor that was never opened.
struct Socket {
    int fd = -1;
    bool raw = false;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// Unprivileged first; the raw socket needs the right to open one.
bool OpenSocket(Socket* s) {
    s->fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s->fd >= 0) return true;
    s->fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    // From here ReplyIn must step over an IP header and Run must compare the id itself.
    s->raw = true;
    return s->fd >= 0;
}

// The echo reply in a received packet, or null (raw sockets see every ICMP packet with its IP
// header; unprivileged ones only their own replies, without it).
const uint8_t* ReplyIn(const uint8_t* buf, size_t n, bool raw) {
    if (raw) {
        if (n < 20) return nullptr;
        // The low four bits give the header length in 32-bit words: 0x45 means 5 * 4 = 20 bytes.
        const size_t ihl = static_cast<size_t>(buf[0] & 0x0F) * 4;
        // Eight bytes after the header must be present, because Run reads up to reply[7].
        if (ihl < 20 || n < ihl + 8) return nullptr;
        buf += ihl;
    } else if (n < 8) {
        return nullptr;
    }
    return buf[0] == ICMP_ECHOREPLY ? buf : nullptr;
}

}  // namespace

void IcmpPing::Run(int replyWaitMs) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (::inet_pton(AF_INET, ip().c_str(), &to.sin_addr) != 1) {
        Log::Error("Ping: \"" + ip() + "\" is not an IPv4 address");
        return;
    }
    Socket s;
    if (!OpenSocket(&s)) {
        Log::Warning("Ping: no ICMP socket can be opened here (" + std::string(std::strerror(errno)) + ")");
        return;
    }
    // Shared by all pings of the process, so pings running at the same time wait for different
    // numbers. It wraps from 65535 to 0.
    static std::atomic<uint16_t> nextSeq{1};
    const uint16_t seq = nextSeq++;
    const uint16_t id = static_cast<uint16_t>(::getpid() & 0xFFFF);
    // The checksum bytes must be zero while the sum is taken; they are filled in afterwards.
    uint8_t packet[16] = {ICMP_ECHO, 0, 0, 0, static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id),
                          static_cast<uint8_t>(seq >> 8), static_cast<uint8_t>(seq), 'w', 's', 'a', 'l', 'o', 'n', 0, 0};
    const uint16_t sum = Checksum(packet, sizeof packet);
    packet[2] = static_cast<uint8_t>(sum >> 8);
    packet[3] = static_cast<uint8_t>(sum);

    const auto sent = std::chrono::steady_clock::now();
    if (::sendto(s.fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
        Log::Warning("Ping: cannot send to " + ip() + " (" + std::strerror(errno) + ")");
        return;
    }
    const auto deadline = sent + std::chrono::milliseconds(replyWaitMs);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        pollfd p{s.fd, POLLIN, 0};
        // Waiting in slices of 50 ms lets the loop notice stop_ soon; a timeout or an interrupted
        // poll just goes round again.
        if (::poll(&p, 1, 50) <= 0) continue;
        uint8_t buf[512];
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(s.fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n <= 0 || from.sin_addr.s_addr != to.sin_addr.s_addr) continue;
        const uint8_t* reply = ReplyIn(buf, static_cast<size_t>(n), s.raw);
        if (!reply) continue;
        // The kernel rewrites the id of unprivileged probes and filters replies by it.
        const uint16_t gotSeq = static_cast<uint16_t>(reply[6] << 8 | reply[7]);
        const uint16_t gotId = static_cast<uint16_t>(reply[4] << 8 | reply[5]);
        // A late answer to an earlier ping carries another sequence number and is passed over, as
        // is another process's reply on a raw socket.
        if (gotSeq != seq || (s.raw && gotId != id)) continue;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
        // The cast drops fractions, so an answer after 0.7 ms is reported as 0.
        Finish(static_cast<int>(ms.count()));
        return;
    }
}

}  // namespace ws
