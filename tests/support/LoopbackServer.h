#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: a table of paths, served by one thread until the
// server goes out of scope. Every wait is bounded, so a test can never hang on it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace ws::test {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool stall = false;  // send the headers and a byte, then nothing more
    };
    std::map<std::string, Reply> replies;

    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    void Start() { thread_ = std::thread([this] { Run(); }); }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void Run() {
        for (int served = 0; !stop_ && served < 64;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            ++served;
            Serve(c);
            ::close(c);
        }
    }
    void Serve(int c) {
        std::string request;
        char buf[1024];
        for (int tries = 0; tries < 40 && request.find("\r\n\r\n") == std::string::npos; ++tries) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<size_t>(n));
        }
        const size_t sp = request.find(' ');
        const std::string path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
        auto it = replies.find(path);
        Reply r = it == replies.end() ? Reply{404, "<html>Not Found</html>"} : it->second;
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + (r.status == 200 ? " OK" : " Error") +
                           "\r\nConnection: close\r\nContent-Length: " +
                           std::to_string(r.stall ? r.body.size() + 100 : r.body.size()) + "\r\n\r\n";
        ::send(c, head.data(), head.size(), MSG_NOSIGNAL);
        ::send(c, r.body.data(), r.body.size(), MSG_NOSIGNAL);
        // A stalled reply holds the line until the client gives up (or 5 s at most).
        for (int i = 0; r.stall && !stop_ && i < 100; ++i) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && ::recv(c, buf, sizeof buf, 0) <= 0) break;
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace ws::test
