#pragma once

#include "client/shell/ServerConnection.h"

#include <SFML/Network/TcpListener.hpp>
#include <SFML/Network/TcpSocket.hpp>
#include <SFML/System/Sleep.hpp>

#include <functional>
#include <string>
#include <vector>

namespace sktest {

// The server's end of the process-wide connection, on a loopback port chosen by the
// system: a test reads what the client sent and writes what the server answers.
class LoopbackPeer {
public:
    LoopbackPeer() {
        if (listener_.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost) != sf::Socket::Done) {
            return;
        }
        ServerConnection& connection = ServerConnection::instance();
        connection.disconnect();
        if (!connection.connect("127.0.0.1", listener_.getLocalPort())) {
            return;
        }
        connected_ = listener_.accept(peer_) == sf::Socket::Done;
        peer_.setBlocking(false);
    }
    ~LoopbackPeer() { ServerConnection::instance().disconnect(); }

    bool connected() const { return connected_; }

    void send(const std::string& line) {
        const std::string framed = line + "\n";
        peer_.setBlocking(true);
        peer_.send(framed.data(), framed.size());
        peer_.setBlocking(false);
    }

    // Every complete line received so far (the client's sends are blocking, so what it
    // sent before this call is here after a short bounded wait).
    std::vector<std::string> received() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            drain();
            if (attempt > 2 && pending_.empty()) {
                break;
            }
            sf::sleep(sf::milliseconds(5));
        }
        return takeLines();
    }

    // The complete lines that have arrived, without waiting.
    std::vector<std::string> receivedNow() {
        drain();
        return takeLines();
    }

private:
    void drain() {
        char chunk[4096];
        std::size_t got = 0;
        while (peer_.receive(chunk, sizeof chunk, got) == sf::Socket::Done && got > 0) {
            pending_.append(chunk, got);
        }
    }

    std::vector<std::string> takeLines() {
        std::vector<std::string> lines;
        std::size_t newline = 0;
        while ((newline = pending_.find('\n')) != std::string::npos) {
            lines.push_back(pending_.substr(0, newline));
            pending_.erase(0, newline + 1);
        }
        return lines;
    }

    sf::TcpListener listener_;
    sf::TcpSocket peer_;
    std::string pending_;
    bool connected_ = false;
};

} // namespace sktest
