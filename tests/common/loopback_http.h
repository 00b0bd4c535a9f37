// A one-thread HTTP server on 127.0.0.1 for tests: it answers every request with
// a fixed status line, or holds the connection without an answer, and keeps the
// requests it read.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mhtest {

class LoopbackHttp {
public:
    LoopbackHttp() = default;
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;
    ~LoopbackHttp() { stop(); }

    // Listens on `port` (0 picks a free one) and answers with `status` (0: never
    // answers). Returns the port, or -1 when it cannot listen there.
    int start(int status, int port = 0) {
        stop();
        status_ = status;
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0 ||
            ::pipe(wake_) != 0) {
            ::close(fd_);
            fd_ = -1;
            return -1;
        }
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
        return port_;
    }

    // Stops listening and closes every connection it holds.
    void stop() {
        if (fd_ < 0) return;
        char c = 'q';
        (void)!::write(wake_[1], &c, 1);
        thread_.join();
        ::close(fd_);
        ::close(wake_[0]);
        ::close(wake_[1]);
        fd_ = -1;
    }

    // A port on 127.0.0.1 that nothing listened on a moment ago.
    static int freePort() {
        LoopbackHttp s;
        return s.start(200);
    }

    int port() const { return port_; }

    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lk(m_);
        return requests_;
    }

private:
    void serve() {
        std::vector<int> held;
        for (;;) {
            pollfd p[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (::poll(p, 2, -1) < 0) continue;
            if (p[1].revents) break;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string req;
            char buf[512];
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> lk(m_);
                requests_.push_back(req);
            }
            if (status_ == 0) {  // never answers; closed when the server stops
                held.push_back(c);
                continue;
            }
            std::string resp = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: 0\r\n\r\n";
            (void)!::send(c, resp.data(), resp.size(), MSG_NOSIGNAL);
            ::close(c);
        }
        for (int c : held) ::close(c);
    }

    int fd_ = -1, port_ = 0, status_ = 200;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    std::mutex m_;
    std::vector<std::string> requests_;
};

}  // namespace mhtest
