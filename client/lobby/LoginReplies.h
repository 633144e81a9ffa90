#pragma once

#include <SFML/System/String.hpp>

#include <optional>
#include <set>
#include <string>

// What the login screen makes of its form and of the server's replies, apart from
// any window so that tests can drive it.
namespace sk::login {

inline constexpr const char* kBadAddress = "Adresse du serveur invalide (exemple : 192.168.1.10 ou 192.168.1.10:12345)";
inline constexpr const char* kServerNotFound = "Serveur introuvable : ";
inline constexpr const char* kRefused = "Login ou mot de passe incorrect ...";
inline constexpr const char* kLineBreakInField =
    "Le nom d'utilisateur et le mot de passe ne peuvent pas contenir de saut de ligne.";
inline constexpr const char* kConnectionLost = "Connexion au serveur perdue.";
inline constexpr float kMessageSeconds = 5.f;

enum class Route {
    Ignored,
    Battle,
    ClassSelection,
    Spectator,
    Admin,
    WaitingRoom,
    VersionRefused,
    Refused,
};

struct Reply {
    Route route = Route::Ignored;
    // The map of "HG" (0 when no number follows the code).
    int mapId = 0;
    // The line without its code.
    std::string body;
};

Reply readReply(const std::string& line);

// Whether the reply makes the client a player ("HG", "HC", "HW").
bool makesPlayer(Route route);

// "PZ" with the puzzles solved on this computer; empty when there are none.
std::string solvedPuzzlesLine(const std::set<std::string>& solved);

// Why the login line cannot be sent with these fields; empty when it can. A CR or
// LF would end the line early and let a field write a line of its own.
std::string credentialsProblem(const std::string& login, const std::string& password);

struct VersionRefusal {
    // Empty when the server's page or port cannot make a safe address: then the
    // message tells of the mismatch only and no download is offered.
    std::string downloadAddress;
    sf::String message;
};

// The body of "HV" for the configured server host. None when the body is not a
// JSON object; throws (the line is refused and logged) when a member has the
// wrong type.
std::optional<VersionRefusal> readVersionRefusal(const std::string& body, const std::string& serverHost);

} // namespace sk::login
