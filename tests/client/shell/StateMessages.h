#pragma once

// The messages a state's labels can take, each shown in turn through the way
// the program shows it: a server line, a step of the tutorial's own script, a
// spell chosen for the hint line, a toast. Texts that come from the server are
// as long as the screen lets them be, with names as long as the lists show.

#include <functional>
#include <string>
#include <vector>

namespace sk {
class Screen;
}

namespace sktest {

struct StateMessage {
    // The label that shows it and the message, for the check's rows.
    std::string label;
    std::string text;
    // Shows it on the screen; the next frame lays it out.
    std::function<void()> show;
};

std::vector<StateMessage> stateMessages(sk::Screen* screen);

} // namespace sktest
