/*
 * Serves canned HTTP replies from a background thread, so client code can be tested over a real
 * socket. The constructor binds and listens before starting the thread, so a client may connect as
 * soon as it returns. The thread handles one connection at a time, records the request text and
 * sends the same reply. The test should check ok() before using the URL, and may read the recorded
 * requests while the server runs.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: a port of its own, at most `maxRequests` requests,
// each answered with one fixed response, and a deadline after which it stops by itself.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ws::test {

class LoopbackHttp {
public:
    // The port is left zero, so the system picks a free one and getsockname reads it back. If any
    // step fails, port_ stays 0 and no thread starts.
    LoopbackHttp(std::string status, std::string body, int maxRequests = 4, int deadlineMs = 10000)
        : status_(std::move(status)), body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this, maxRequests, deadlineMs] { Serve(maxRequests, deadlineMs); });
    }
    ~LoopbackHttp() {
        // The thread polls fd_, so it must be stopped and joined before the socket is closed.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return port_ != 0; }
    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Returns a copy made under the lock, because the thread may be appending.
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve(int maxRequests, int deadlineMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
        for (int served = 0; served < maxRequests && !stop_ && std::chrono::steady_clock::now() < end;) {
            pollfd p{fd_, POLLIN, 0};
            // The short wait lets an idle server notice stop_ or the deadline within about 20 ms.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string req;
            char buf[4096];
            // Headers, then as much body as Content-Length says.
            for (;;) {
                pollfd q{c, POLLIN, 0};
                // A client that goes quiet for 500 ms is answered with what has arrived so far.
                if (::poll(&q, 1, 500) <= 0) break;
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
                const size_t head = req.find("\r\n\r\n");
                if (head == std::string::npos) continue;
                size_t want = 0;
                const size_t cl = req.find("Content-Length: ");
                // The header name and its space take 16 characters, so the number starts at cl +
                // 16. Matches past the header end are body text and are ignored.
                if (cl != std::string::npos && cl < head) want = std::stoul(req.substr(cl + 16));
                // The blank line takes 4 bytes: with head at 100 and a 5-byte body, reading ends
                // at 109 bytes.
                if (req.size() >= head + 4 + want) break;
            }
            {
                // Recorded before the reply goes out, so a client that has its answer will find
                // its request in the list.
                std::lock_guard lock(mutex_);
                requests_.push_back(req);
            }
            const std::string resp = "HTTP/1.1 " + status_ + "\r\nContent-Length: " + std::to_string(body_.size()) +
                                     "\r\nConnection: close\r\n\r\n" + body_;
            (void)::send(c, resp.data(), resp.size(), MSG_NOSIGNAL);
            ::close(c);
            ++served;
        }
    }
    std::string status_, body_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace ws::test
