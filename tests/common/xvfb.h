// Shared by the tests that need a real X display.
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// A private Xvfb server for a test. It picks a free display itself (-displayfd), so
// tests that run in parallel never race for one, and it goes when the test process
// goes, however that ends.
class Xvfb {
public:
    // Starts the server with one screen of `screen` ("WxH"); false with the reason.
    bool start(std::string& why, const std::string& screen = "1600x1200") {
        if (!onPath("Xvfb")) {
            why = "Xvfb is not installed";
            return false;
        }
        int fds[2];
        if (::pipe(fds) != 0) return false;
        std::string fd = std::to_string(fds[1]);
        std::string depth = screen + "x24";
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", depth.c_str(),
                              "-nolisten", "tcp", "-noreset", nullptr};
        pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // The server goes when the test process goes, however it ends.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(127);
            ::close(fds[0]);
            ::execvp("Xvfb", const_cast<char**>(argv));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            why = "Xvfb could not be started";
            return false;
        }
        // Xvfb writes its display number once it accepts clients.
        std::string num;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (::poll(&p, 1, 30000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') num += c;
        ::close(fds[0]);
        if (num.empty()) {
            why = "Xvfb did not report a display";
            return false;
        }
        display_ = ":" + num;
        return true;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }

private:
    static bool onPath(const char* name) {
        const char* path = std::getenv("PATH");
        std::string all = path ? path : "";
        size_t i = 0;
        while (i <= all.size()) {
            size_t j = all.find(':', i);
            std::string dir = all.substr(i, j == std::string::npos ? std::string::npos : j - i);
            if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return true;
            if (j == std::string::npos) break;
            i = j + 1;
        }
        return false;
    }
    pid_t pid_ = -1;
    std::string display_;
};
