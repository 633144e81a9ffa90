// Linked into the test programs that open windows. An Xvfb started without
// "-noreset" (as a plain `xvfb-run` starts it) resets itself each time its
// last client leaves, and hangs up on every client that connects while the
// reset runs: the graphics library then logs "Failed to open X11 display" and
// aborts the test, or the process dies of SIGPIPE while it sends its greeting.
// Tests run side by side start and end all the time, and a single test that
// closes its last window and opens another meets the same reset. So every
// such test program holds one connection to the display for its whole life,
// which keeps the server from resetting under it and under the programs it
// starts; only this first connection can meet a reset left by another
// process, and it is tried again while the server's socket is there.
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The socket file of a local display (":N", ":N.S" or "unix:N"); empty for
// any other kind of display.
std::string localSocket(const std::string& display)
{
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || (colon != 0 && display.compare(0, colon, "unix") != 0)) {
        return {};
    }
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return {};
    }
    return "/tmp/.X11-unix/X" + number;
}

// One connection, opened before the first test and closed as the program ends.
class HeldDisplay {
public:
    HeldDisplay() : display_(open()), owner_(::getpid()) {}
    ~HeldDisplay()
    {
        // A death test's forked child ends through here too, and must leave
        // the connection it shares with its parent alone.
        if (display_ != nullptr && ::getpid() == owner_) {
            XCloseDisplay(display_);
        }
    }
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;

private:
    static Display* open()
    {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') {
            return nullptr;
        }
        const std::string socket = localSocket(name);
        // A reset takes milliseconds; the deadline only bounds the wait when
        // the socket outlived its server.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            if (Display* display = openQuietly()) {
                return display;
            }
            struct stat status {};
            if (socket.empty() || ::stat(socket.c_str(), &status) != 0 ||
                std::chrono::steady_clock::now() > deadline) {
                // No display to wait for: the tests that need one report it.
                return nullptr;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // XOpenDisplay, with the SIGPIPE of a server that hung up before the
    // greeting was sent held back and dropped.
    static Display* openQuietly()
    {
        sigset_t brokenPipe;
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        sigset_t previous;
        pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);
        Display* display = XOpenDisplay(nullptr);
        const timespec none{};
        while (sigtimedwait(&brokenPipe, nullptr, &none) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return display;
    }

    Display* display_;
    pid_t owner_;
};

const HeldDisplay held;

} // namespace
