/*
 * Reads the server's login replies and builds the lines the login step sends. readReply maps a
 * two-letter code to a route and keeps the rest as the body; makesPlayer says which routes enter a
 * match as a player. The other helpers build the "PZ" line for solved puzzles, check credentials
 * for line breaks, and turn an "HV" body into a refusal message with a download address when that
 * address passes the check.
 */
#include "client/lobby/LoginReplies.h"

#include "client/lobby/LobbyJson.h"
#include "client/shell/DecimalText.h"
#include "client/shell/OpenExternal.h"
#include "client/shell/ServerMessage.h"
#include "client/shell/TextFunctions.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace sk::login {

Reply readReply(const std::string& line) {
    Reply reply;
    // A line shorter than two characters returns a default Reply. An unknown code keeps the
    // default route but still stores the body.
    if (line.size() < 2) {
        return reply;
    }
    const std::string code = line.substr(0, 2);
    reply.body = line.substr(2);
    if (code == "HG") {
        reply.route = Route::Battle;
        // For "HG", the map id is read from the start of the body, that is, from what follows the
        // code.
        reply.mapId = leadingInt(reply.body);
    } else if (code == "HC") {
        reply.route = Route::ClassSelection;
    } else if (code == "HS") {
        reply.route = Route::Spectator;
    } else if (code == "AD") {
        reply.route = Route::Admin;
    } else if (code == "HW") {
        reply.route = Route::WaitingRoom;
    } else if (code == "HV") {
        reply.route = Route::VersionRefused;
    } else if (code == "HK") {
        reply.route = Route::Refused;
    }
    return reply;
}

bool makesPlayer(Route route) {
    return route == Route::Battle || route == Route::ClassSelection || route == Route::WaitingRoom;
}

// An empty set gives no line. Otherwise the line is "PZ" followed by {"solved":[...]}, with ids in
// the set's sorted order.
std::string solvedPuzzlesLine(const std::set<std::string>& solved) {
    if (solved.empty()) {
        return {};
    }
    nlohmann::json ids = nlohmann::json::array();
    for (const std::string& id : solved) {
        ids.push_back(id);
    }
    return "PZ" + dumpJson(nlohmann::json{{"solved", ids}});
}

std::string credentialsProblem(const std::string& login, const std::string& password) {
    // A CR or LF in either field returns kLineBreakInField. An empty string means there is no
    // problem.
    const bool broken =
        login.find_first_of("\r\n") != std::string::npos || password.find_first_of("\r\n") != std::string::npos;
    return broken ? kLineBreakInField : std::string();
}

std::optional<VersionRefusal> readVersionRefusal(const std::string& body, const std::string& serverHost) {
    const nlohmann::json object = lobbyjson::parseObject(body);
    if (!object.is_object()) {
        return std::nullopt;
    }
    // Missing members fall back to the "/telecharger.html" page, port 8080 and versions 0.
    const std::string page = lobbyjson::textMember(object, "page", "/telecharger.html");
    const int port = lobbyjson::intMember(object, "httpPort", 8080);
    const int server = lobbyjson::intMember(object, "server", 0);
    const int client = lobbyjson::intMember(object, "client", 0);

    VersionRefusal refusal;
    const std::string mismatch = "Ce jeu (version " + std::to_string(client) + ") ne correspond pas au serveur (version " +
                                 std::to_string(server) + ").";
    const std::string address = "http://" + serverHost + ":" + std::to_string(port) + page;
    // The page and port come from the server: only an address that stays on the
    // configured host with a plain path is ever offered.
    if (isSafeServerUrl(address, serverHost)) {
        refusal.downloadAddress = address;
        refusal.message = toSfString(mismatch + "\nTéléchargez la nouvelle version : " + address);
    } else {
        // A refused address is only logged, and the message leaves it out.
        std::cout << "Adresse de téléchargement refusée : page ou port invalide." << std::endl;
        refusal.message = toSfString(mismatch);
    }
    return refusal;
}

} // namespace sk::login
