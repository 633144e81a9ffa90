#pragma once

// A virtual X screen of the test's own, for tests that drive the program with
// real input (xdotool). Tests run side by side on the shared display would
// move each other's pointer and find each other's "Skarnel" windows; with its
// own screen a test only ever sees its own program. DISPLAY points at it for
// the life of the object, so the program and xdotool started through the
// shell reach it; the previous value comes back afterwards. Without Xvfb the
// shared display is kept.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sktest {

class PrivateDisplay {
public:
    explicit PrivateDisplay(const char* screen = "1920x1080x24")
    {
        if (const char* previous = std::getenv("DISPLAY")) {
            previous_ = previous;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // Without -noreset the server resets whenever its last client
            // leaves and hangs up on whoever connects meanwhile, as the
            // program does right after xdotool or its own display check.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return;
        }
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        while (poll(&ready, 1, 60000) > 0) {
            char c = 0;
            const ssize_t got = read(fds[0], &c, 1);
            if (got <= 0 || c == '\n') {
                break;
            }
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            stop();
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        active_ = true;
    }

    ~PrivateDisplay()
    {
        stop();
        if (previous_) {
            setenv("DISPLAY", previous_->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }

    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Whether the test got a screen of its own.
    bool active() const { return active_; }

private:
    void stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
        active_ = false;
    }

    std::optional<std::string> previous_;
    pid_t pid_ = -1;
    bool active_ = false;
};

} // namespace sktest
