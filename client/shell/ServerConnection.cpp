/*
 * Keeps the process's one server connection: a TCP socket, a LineBuffer that frames its bytes into
 * lines, and listeners tagged with registration ids. Each poll reads what is waiting without
 * blocking, up to maxBytesPerPoll, then handles the buffered lines in order. Pings are answered,
 * and game data, maps and appearances go to the holders. Other lines, appearances included, reach
 * each listener still registered. A generation counter, raised by every connect, disconnect and
 * loss, keeps a poll from reporting a loss once a handler has already replaced or closed the
 * connection.
 */
#include "client/shell/ServerConnection.h"

#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/ClientSettings.h"

#include <SFML/Network/IpAddress.hpp>
#include <SFML/System/Lock.hpp>

#include <algorithm>
#include <exception>
#include <iostream>

namespace {

const sf::Time kConnectTimeout = sf::seconds(3.f);

// GD, MP and PA payloads reach the stores only through these function objects.
ServerConnection::Holders processWideHolders() {
    ServerConnection::Holders holders;
    holders.gameData = [](const std::string& text) { return sk::GameDataStore::instance().loadFromText(text); };
    holders.maps = [](const std::string& text) { return sk::MapLibrary::instance().registerJson(text); };
    holders.appearances = [](const std::string& body) { sk::onAppearancesMessage(body); };
    return holders;
}

bool startsWith(const std::string& line, const char* code) {
    return line.size() >= 2 && line[0] == code[0] && line[1] == code[1];
}

} // namespace

ServerConnection& ServerConnection::instance() {
    // Never destroyed: the socket and the listener list must outlive every screen,
    // whatever order static objects are torn down in at exit.
    static ServerConnection* connection = new ServerConnection();
    return *connection;
}

ServerConnection::ServerConnection() : holders(processWideHolders()) {}

bool ServerConnection::connect() {
    const ClientSettings& settings = ClientSettings::instance();
    return connect(settings.serverHost, settings.serverPort);
}

bool ServerConnection::connect(const std::string& host, std::uint16_t port) {
    // Raised before anything else, so a poll that is delivering lines when a handler reconnects
    // won't report the old connection's loss.
    ++generation_;
    socket.setBlocking(true);
    const sf::IpAddress address(host);
    if (address == sf::IpAddress::None || socket.connect(address, port, kConnectTimeout) != sf::Socket::Done) {
        socket.disconnect();
        std::cout << "Erreur de connexion a " << host << ":" << port << std::endl;
        connected = false;
        return false;
    }
    buffer.clear();
    connected = true;
    return true;
}

void ServerConnection::disconnect() {
    ++generation_;
    if (connected) {
        socket.disconnect();
    }
    buffer.clear();
    connected = false;
}

bool ServerConnection::send(const std::string& text) {
    // Lines are framed by newlines, so an embedded CR or LF would reach the server as a broken
    // message or as two messages.
    if (text.find_first_of("\r\n") != std::string::npos) {
        // Never log the text itself: the login line carries the password.
        std::cout << "Envoi refuse (" << text.substr(0, 2) << ") : saut de ligne dans le message." << std::endl;
        return false;
    }
    const std::string line = text + "\n";
    return socket.send(line.data(), line.size()) == sf::Socket::Done;
}

bool ServerConnection::send(const sf::String& text) {
    const auto utf8 = text.toUtf8();
    return send(std::string(utf8.begin(), utf8.end()));
}

void ServerConnection::addListener(ServerMessageListener* listener) {
    sf::Lock lock(listenersMutex);
    listeners_.push_back({listener, nextRegistrationId_++});
}

void ServerConnection::removeListener(ServerMessageListener* listener) {
    sf::Lock lock(listenersMutex);
    std::erase_if(listeners_, [listener](const Registration& r) { return r.listener == listener; });
}

// Returns a copy, so delivery runs without holding the mutex, and listeners may add or remove
// registrations from inside onMessage.
std::vector<ServerConnection::Registration> ServerConnection::registrations() {
    sf::Lock lock(listenersMutex);
    return listeners_;
}

bool ServerConnection::stillRegistered(const Registration& registration) {
    // Compared by registration id as well: a listener destroyed during the delivery
    // and a new one built at the same address must not be mistaken for each other.
    sf::Lock lock(listenersMutex);
    return std::any_of(listeners_.begin(), listeners_.end(), [&registration](const Registration& r) {
        return r.listener == registration.listener && r.id == registration.id;
    });
}

// A listener removed meanwhile, such as a screen handed over by an earlier listener, is skipped.
// One added meanwhile is not in the copy and gets only later lines.
void ServerConnection::dispatch(const std::string& line) {
    for (const Registration& registration : registrations()) {
        if (stillRegistered(registration)) {
            registration.listener->onMessage(line);
        }
    }
}

bool ServerConnection::drain() {
    char chunk[kReadChunk];
    std::size_t readThisPoll = 0;
    bool lost = false;
    socket.setBlocking(false);
    // Stops after the chunk that reaches maxBytesPerPoll, so one poll can read slightly more than
    // that. The rest waits for the next poll.
    while (readThisPoll < maxBytesPerPoll) {
        std::size_t received = 0;
        const sf::Socket::Status status = socket.receive(chunk, sizeof chunk, received);
        if (status == sf::Socket::NotReady || status == sf::Socket::Partial) {
            break;
        }
        if (status != sf::Socket::Done) {
            lost = true;
            break;
        }
        readThisPoll += received;
        if (!buffer.append(chunk, received)) {
            std::cout << "Message trop long recu du serveur : deconnexion." << std::endl;
            lost = true;
            break;
        }
    }
    socket.setBlocking(true);
    return lost;
}

void ServerConnection::handleLine(const std::string& line) {
    if (line == "ZP") {
        send(std::string("ZQ"));
        return;
    }
    if (startsWith(line, "GD")) {
        holders.gameData(line.substr(2));
        return;
    }
    // Unlike GD and MP, a PA line also goes on to the listeners after the holder has it.
    if (startsWith(line, "PA")) {
        holders.appearances(line.substr(2));
    } else if (startsWith(line, "MP")) {
        if (!holders.maps(line.substr(2))) {
            std::cout << "Carte recue du serveur invalide." << std::endl;
        }
        return;
    }
    dispatch(line);
}

void ServerConnection::poll() {
    // A poll started from inside a handler returns at once. The lines it would take stay for the
    // outer loop.
    if (!connected || polling_) {
        return;
    }
    polling_ = true;
    struct PollingFlag {
        bool& flag;
        ~PollingFlag() { flag = false; }
    } pollingFlag{polling_};
    const std::uint64_t generation = generation_;
    const bool lost = drain();

    std::string line;
    while (buffer.nextLine(line)) {
        // Only the two-letter code is logged, and one failing line doesn't stop the ones after it.
        try {
            handleLine(line);
        } catch (const std::exception& error) {
            std::cout << "Message ignore (" << line.substr(0, 2) << ") : " << error.what() << std::endl;
        } catch (...) {
            std::cout << "Message ignore (" << line.substr(0, 2) << ") : erreur inconnue" << std::endl;
        }
    }
    // Lines read before the loss are delivered first. If a handler connected or disconnected
    // during delivery, the generation has moved on and no loss is reported. Disconnecting also
    // empties the buffer, so that read's remaining lines are dropped.
    if (lost && generation == generation_) {
        reportLoss();
    }
}

void ServerConnection::reportLoss() {
    ++generation_;
    if (connected) {
        socket.disconnect();
    }
    buffer.clear();
    connected = false;
    for (const Registration& registration : registrations()) {
        if (!stillRegistered(registration)) {
            continue;
        }
        // Each listener is caught on its own, so one that throws doesn't keep the others from
        // learning of the loss.
        try {
            registration.listener->onDisconnected();
        } catch (const std::exception& error) {
            std::cout << "Erreur apres la deconnexion : " << error.what() << std::endl;
        } catch (...) {
            std::cout << "Erreur apres la deconnexion : erreur inconnue" << std::endl;
        }
    }
}
