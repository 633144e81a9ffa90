#pragma once

#include "client/shell/ServerConnection.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sktest {

// A listener that keeps what it receives and can run a test's action on a line.
class RecordingListener : public ServerMessageListener {
public:
    void onMessage(std::string line) override {
        lines.push_back(line);
        if (onLine) {
            onLine(line);
        }
    }
    void onDisconnected() override {
        ++disconnections;
        if (onLoss) {
            onLoss();
        }
    }

    std::vector<std::string> lines;
    int disconnections = 0;
    std::function<void(const std::string&)> onLine;
    std::function<void()> onLoss;
};

// Polls once per "frame" until `done` holds or `seconds` pass; returns `done`.
inline bool pollUntil(ServerConnection& connection, const std::function<bool()>& done, double seconds = 5.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        connection.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace sktest
