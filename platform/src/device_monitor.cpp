// The network reachability monitor and its probe: plain sockets, one worker thread.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "mh/device.h"
#include "mh/stage.h"

namespace mh {

namespace {

// The parts of an address the probe needs. The path keeps its query but not its fragment, and the
// host carries no brackets.
struct Target {
    bool https = false;
    std::string host, port, path;
};

std::optional<Target> parseTarget(const std::string& url, std::string& why) {
    // linkRefusal() has made sure of the scheme, so the search for "://" below needs no check of
    // its own.
    if (auto r = linkRefusal(url)) { why = *r; return std::nullopt; }
    Target t;
    auto colon = url.find("://");
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    t.https = scheme == "https";
    std::string rest = url.substr(colon + 3);
    auto slash = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, slash);
    t.path = slash == std::string::npos ? "/" : rest.substr(slash);
    if (t.path[0] != '/') t.path = "/" + t.path;
    if (auto hash = t.path.find('#'); hash != std::string::npos) t.path.erase(hash);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority[0] == '[') {
        auto close = authority.find(']');
        if (close == std::string::npos) { why = "bad host"; return std::nullopt; }
        t.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size() && authority[close + 1] == ':') t.port = authority.substr(close + 2);
    } else {
        auto pc = authority.rfind(':');
        t.host = authority.substr(0, pc);
        if (pc != std::string::npos) t.port = authority.substr(pc + 1);
    }
    if (t.port.empty()) t.port = t.https ? "443" : "80";
    if (t.host.empty() || !std::all_of(t.port.begin(), t.port.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        why = "bad host or port";
        return std::nullopt;
    }
    return t;
}

bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Never negative, because poll() takes a negative timeout as a wait without end.
    return static_cast<int>(std::max<int64_t>(0, left));
}

bool waitFd(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        int r = ::poll(&p, 1, msLeft(deadline));
        // Ready can also mean an error or a hang-up; the socket call that follows reports which.
        if (r > 0) return true;
        if (r == 0) return false;
        // A signal only interrupts the wait. The loop goes round with the time then left, so
        // signals cannot stretch the deadline.
        if (errno != EINTR) return false;
    }
}

struct Fd {
    int fd = -1;
    ~Fd() { if (fd >= 0) ::close(fd); }
};

}  // namespace

ProbeResult probeUrl(const std::string& url, int timeoutMs, bool allowRemote) {
    std::string why;
    auto t = parseTarget(url, why);
    if (!t) return {false, "bad address: " + why};
    if (!allowRemote && !isLoopback(t->host)) return {false, "not probed: remote host not allowed"};
    // One deadline covers connecting, sending and receiving together, so slow steps do not add up
    // to several timeouts. The name lookup is not cut short by it.
    auto deadline = Clock::now() + std::chrono::milliseconds(std::max(1, timeoutMs));

    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = AF_UNSPEC;
    // Loopback names are resolved here, so no name service is asked for them.
    std::string host = t->host == "localhost" ? "127.0.0.1" : t->host;
    // With this flag getaddrinfo() accepts only numeric addresses and fails instead of asking a
    // name service.
    if (!allowRemote) hints.ai_flags = AI_NUMERICHOST;
    hints.ai_flags |= AI_NUMERICSERV;
    addrinfo* res = nullptr;
    if (::getaddrinfo(host.c_str(), t->port.c_str(), &hints, &res) != 0 || !res)
        return {false, "host not found"};
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> guard(res, ::freeaddrinfo);

    Fd s;
    // Non-blocking, so that connect() returns at once and the waiting happens in waitFd() under
    // the deadline. Only the first address of the list is tried.
    s.fd = ::socket(res->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s.fd < 0) return {false, "no socket"};
    if (::connect(s.fd, res->ai_addr, res->ai_addrlen) != 0) {
        if (errno != EINPROGRESS) return {false, std::string("connect failed: ") + std::strerror(errno)};
        if (!waitFd(s.fd, POLLOUT, deadline)) return {false, "timeout"};
        // The socket also becomes writable when the connection attempt fails; SO_ERROR tells the
        // two apart.
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) return {false, std::string("connect failed: ") + std::strerror(err)};
    }
    // An https address counts as reachable once its port accepts a connection.
    if (t->https) return {true, "connected"};

    std::string req = "GET " + t->path + " HTTP/1.0\r\nHost: " + t->host +
                      "\r\nUser-Agent: morvelhaven\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    while (sent < req.size()) {
        if (!waitFd(s.fd, POLLOUT, deadline)) return {false, "timeout"};
        // MSG_NOSIGNAL turns a connection closed by the peer into an error code; otherwise SIGPIPE
        // could end the process. The call may also take only part of the request, hence the loop.
        ssize_t n = ::send(s.fd, req.data() + sent, req.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return {false, "send failed"};
        }
        sent += static_cast<size_t>(n);
    }
    std::string head;
    // Only the status line matters. Reading stops at the first line end or once 512 bytes are in;
    // with 256 bytes a read, head holds at most 767.
    while (head.find("\r\n") == std::string::npos && head.size() < 512) {
        if (!waitFd(s.fd, POLLIN, deadline)) return {false, "timeout"};
        char buf[256];
        ssize_t n = ::recv(s.fd, buf, sizeof buf, 0);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return {false, "receive failed"};
        }
        if (n == 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    // Status line: "HTTP/1.x NNN ..."
    int code = 0;
    if (head.rfind("HTTP/", 0) == 0) {
        auto sp = head.find(' ');
        // In "HTTP/1.1 204 No Content" the space is at 8 and the digits at 9 to 11, so at least sp
        // + 4 = 12 characters are needed.
        if (sp != std::string::npos && sp + 4 <= head.size() && std::isdigit((unsigned char)head[sp + 1]) &&
            std::isdigit((unsigned char)head[sp + 2]) && std::isdigit((unsigned char)head[sp + 3]))
            code = std::stoi(head.substr(sp + 1, 3));
    }
    if (code == 0) return {false, "no HTTP response"};
    // Redirects count as available; a 404 does not, although a server answered.
    return {code >= 200 && code < 400, "HTTP " + std::to_string(code)};
}

// ---- the monitor ----

NetworkMonitor::NetworkMonitor(Stage& stage, MonitorSettings settings)
    : stage_(stage), settings_(std::move(settings)) {
    static std::atomic<int> serial{0};
    // The serial number gives each monitor its own listener name, as a second listener under a
    // name already in use would be ignored.
    listenerName_ = "networkMonitor#" + std::to_string(++serial);
    thread_ = std::thread([this] { worker(); });
}

NetworkMonitor::~NetworkMonitor() {
    // Detaches from the stage before ending the thread. join() then waits for a probe in progress
    // to finish, since quit_ is only looked at between probes.
    stop();
    {
        // Set under the lock, so the worker cannot test quit_ and fall asleep just before the
        // notification.
        std::lock_guard<std::mutex> lk(m_);
        quit_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

void NetworkMonitor::on(const std::string& name, std::function<void()> fn) {
    for (auto& h : handlers_)
        if (h.first == name) return;
    handlers_.emplace_back(name, std::move(fn));
}

void NetworkMonitor::off(const std::string& name) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [&](const auto& h) { return h.first == name; }),
                    handlers_.end());
}

// The first probe goes out at once, not after one interval. The frame listener only compares stage
// time, so verdicts arrive on the stage's own frames and not on the worker thread.
void NetworkMonitor::start() {
    if (timer_) return;
    stage_.on(Ev::EnterFrame, listenerName_, [this](Event&) {
        if (waiting_ && stage_.now() >= verdictAt_) verdict();
    });
    timer_ = stage_.interval(std::max<int64_t>(1, settings_.intervalMs), [this] { launch(); });
    launch();
}

void NetworkMonitor::stop() {
    if (!timer_) return;
    // The stage may already be gone when the owner outlives it.
    if (Stage::instance() == &stage_) {
        stage_.clearTimer(timer_);
        stage_.off(Ev::EnterFrame, listenerName_);
    }
    timer_ = 0;
    // Drops the outstanding verdict. The worker still completes its probe, but nobody asks for
    // that result.
    waiting_ = 0;
}

void NetworkMonitor::launch() {
    // A probe waiting for its verdict is not doubled up by the next tick. This
    // is decided by stage time alone, not by how far the worker has got.
    if (waiting_) return;
    {
        std::lock_guard<std::mutex> lk(m_);
        // Numbers grow by one per probe, which leaves 0 free to mean that no verdict is awaited.
        waiting_ = ++asked_;
    }
    cv_.notify_all();
    ++probes_;
    // The verdict falls due a full timeout after launch even if the probe ends sooner: launched at
    // stage time 1000 with a timeout of 500, it comes on the first frame at or after 1500.
    verdictAt_ = stage_.now() + std::max(1, settings_.timeoutMs);
}

void NetworkMonitor::verdict() {
    uint64_t gen = waiting_;
    waiting_ = 0;
    ProbeResult r;
    {
        std::unique_lock<std::mutex> lk(m_);
        int limit = std::max(1, settings_.timeoutMs) + kStuckWorkerMs;
        // Usually the result is already there. If not, this blocks the stage for up to the timeout
        // plus kStuckWorkerMs, then reports the probe as failed.
        if (cv_.wait_for(lk, std::chrono::milliseconds(limit), [&] { return done_ >= gen; })) r = result_;
        else r = {false, "probe did not finish"};
    }
    lastDetail_ = r.detail;
    // Handlers run on the first verdict and after that only when availability changes; lastDetail_
    // is brought up to date regardless.
    if (reported_ && r.available == available_) return;
    reported_ = true;
    available_ = r.available;
    // A copy, so handlers may call on() or off() while the round runs.
    auto run = handlers_;
    for (auto& [_, fn] : run) fn();
}

void NetworkMonitor::worker() {
    std::unique_lock<std::mutex> lk(m_);
    for (;;) {
        cv_.wait(lk, [&] { return quit_ || done_ != asked_; });
        if (quit_) return;
        // The newest probe asked for (an older one whose verdict was dropped is skipped).
        uint64_t gen = asked_;
        // The lock is released during the network work, so launch() on the stage side does not
        // wait for it.
        lk.unlock();
        ProbeResult r = probeUrl(settings_.url, settings_.timeoutMs, settings_.allowRemote);
        lk.lock();
        result_ = std::move(r);
        // Records the number read before the probe, not the current asked_. If asked_ went from 3
        // to 4 meanwhile, done_ = 3 differs from it and the loop starts the next probe at once.
        done_ = gen;
        cv_.notify_all();
    }
}

}  // namespace mh
