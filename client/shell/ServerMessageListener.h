#pragma once

#include <string>

// Everything that receives server lines. Registered with ServerConnection by its
// owner (a screen in its constructor) and removed before it is destroyed.
class ServerMessageListener {
public:
    // One whole received line, code included.
    virtual void onMessage(std::string line) = 0;
    // The connection was lost; called once, after the lines already received.
    virtual void onDisconnected() = 0;

    virtual ~ServerMessageListener() = default;
};

namespace sk {
using ::ServerMessageListener;
}
