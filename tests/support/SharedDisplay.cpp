// Linked into the test programs that open windows. An Xvfb started without
// "-noreset" (as a plain `xvfb-run` starts it) resets itself each time its
// last client leaves, and hangs up on every client that connects while the
// reset runs: the graphics library then logs "Failed to open X11 display" and
// aborts the test. Tests run side by side start and end all the time, and a
// single test that closes its last window and opens another meets the same
// reset. So every such test program holds one connection to the display for
// its whole life, which keeps the server from resetting under it and under
// the programs it starts; only this first connection can meet a reset left by
// another process, and it is tried again while the server's socket is there.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/stat.h>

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

Display* const heldDisplay = [] () -> Display* {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return nullptr;
    }
    const std::string socket = localSocket(name);
    // A reset takes milliseconds; the deadline only bounds the wait when the
    // socket outlived its server.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        if (Display* display = XOpenDisplay(nullptr)) {
            return display;
        }
        struct stat status {};
        if (socket.empty() || ::stat(socket.c_str(), &status) != 0 || std::chrono::steady_clock::now() > deadline) {
            // No display to wait for: the tests that need one report it.
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}();

} // namespace
