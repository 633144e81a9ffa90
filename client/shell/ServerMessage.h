#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace sk {

inline constexpr int kProtocolVersion = 8;

// A received line split into its two-letter code and the rest.
struct ServerMessage {
    std::string code;
    std::string body;

    // Parses the body when it starts with "{" or "[" (no leading spaces skipped);
    // true exactly when it parsed. A body nested deeper than any real message
    // does not parse. Never throws.
    bool jsonBody(nlohmann::json& out) const;
};

// False for a line shorter than two bytes (out untouched).
bool splitMessage(const std::string& line, ServerMessage& out);

// Compact JSON for outgoing bodies; invalid UTF-8 becomes U+FFFD instead of
// failing, so a bad text from the game data can never stop a send.
std::string dumpJson(const nlohmann::json& value);

// "login;password;v8": the body of the login line "HG". Empty credentials ask
// for spectator access.
std::string makeLoginPayload(const std::string& login, const std::string& password);

} // namespace sk
