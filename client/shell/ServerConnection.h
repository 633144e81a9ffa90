#pragma once

#include "client/shell/LineBuffer.h"
#include "client/shell/ServerMessageListener.h"

#include <SFML/Network/TcpSocket.hpp>
#include <SFML/System/Mutex.hpp>
#include <SFML/System/String.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The one connection to the tournament server: frames the received bytes into
// lines, answers the keepalive, hands game data, maps and appearance updates to
// their holders and every other line to the registered listeners. Created on first
// use and never destroyed; tests build their own instances.
class ServerConnection {
public:
    static constexpr std::size_t kMaxLineBytes = 1'048'576;
    static constexpr std::size_t kReadChunk = 16'384;
    // One poll reads at most this much before handing the frame back; the rest
    // waits in the socket for the next frame.
    static constexpr std::size_t kMaxBytesPerPoll = 4 * 1'048'576;

    // Where the bodies of "GD", "MP" and "PA" lines go. The process-wide game data,
    // map library and appearance store by default.
    struct Holders {
        std::function<bool(const std::string&)> gameData;
        std::function<bool(const std::string&)> maps;
        std::function<void(const std::string&)> appearances;
    };

    static ServerConnection& instance();

    ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Connects to the host and port of the settings as they are now.
    bool connect();
    // Blocking, with a 3-second timeout; prints "Erreur de connexion a host:port" on failure.
    bool connect(const std::string& host, std::uint16_t port);
    // Closes the connection without telling the listeners.
    void disconnect();

    // Writes one line (text + newline) in one blocking send. A text holding a CR or
    // LF is refused with a log line: it would reach the server as two lines.
    bool send(const std::string& text);
    bool send(const sf::String& text);

    // Drains the socket without blocking and handles every complete line; reports
    // a lost connection to every listener after the lines received before it.
    void poll();

    void addListener(ServerMessageListener* listener);
    void removeListener(ServerMessageListener* listener);
    // Gives a copy of the line to each listener in registration order. A listener
    // removed or destroyed during the delivery (by itself or by another one) is not
    // called any more; one added during it gets later lines only.
    void dispatch(const std::string& line);

    bool isConnected() const { return connected; }

    Holders holders;
    std::size_t maxBytesPerPoll = kMaxBytesPerPoll;
    sf::TcpSocket socket;
    sk::LineBuffer buffer{kMaxLineBytes};
    sf::Mutex listenersMutex;
    bool connected = false;

private:
    struct Registration {
        ServerMessageListener* listener;
        std::uint64_t id;
    };

    std::vector<Registration> registrations();
    bool stillRegistered(const Registration& registration);
    // True when the connection must be treated as lost.
    bool drain();
    void handleLine(const std::string& line);
    void reportLoss();

    std::vector<Registration> listeners_;
    std::uint64_t nextRegistrationId_ = 1;
    // Changes with every connect and disconnect, so a loss seen by a drain is not
    // applied to a connection that a listener opened or closed meanwhile.
    std::uint64_t generation_ = 0;
    bool polling_ = false;
};

namespace sk {
using ::ServerConnection;
}
