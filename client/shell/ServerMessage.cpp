/*
 * Splits received lines into a two-letter code and a body, parses JSON bodies, and builds outgoing
 * text: compact JSON and the login payload that carries the protocol version.
 */
#include "client/shell/ServerMessage.h"

#include "BattleEngineLib/content/JsonText.h"

namespace sk {

bool ServerMessage::jsonBody(nlohmann::json& out) const {
    // Checking the first byte keeps bodies that plainly are not JSON away from the parser.
    if (body.empty() || (body.front() != '{' && body.front() != '[')) {
        return false;
    }
    out = parseJsonText(body);
    return !out.is_discarded();
}

bool splitMessage(const std::string& line, ServerMessage& out) {
    if (line.size() < 2) {
        return false;
    }
    // A line of exactly two bytes gives an empty body.
    out.code = line.substr(0, 2);
    out.body = line.substr(2);
    return true;
}

std::string dumpJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string makeLoginPayload(const std::string& login, const std::string& password) {
    return login + ";" + password + ";v" + std::to_string(kProtocolVersion);
}

} // namespace sk
