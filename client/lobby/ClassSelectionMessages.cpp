/*
 * Decodes the server lines addressed to the class-selection flow. onMessage splits off the
 * two-letter code and routes the body to a handler; once an exit is set, it ignores everything. A
 * "PO" locks your own choice: the locked class, spells, talents and appearance replace the ones
 * being edited, are fitted to the game data, and are copied into the locked snapshot. An "ER"
 * shows the refusal message for a few seconds and may reopen the teammate's choice. "HG" and "HW"
 * only set the exit and the map, which the screen reads afterwards.
 */
#include "client/lobby/ClassSelectionFlow.h"

#include "BattleEngineLib/rules/Loadouts.h"
#include "client/lobby/LobbyJson.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/TextFunctions.h"

#include <cctype>
#include <stdexcept>

namespace sk {

namespace {

// The decimal number at the start of the text, 0 when there is none.
int leadingNumber(const std::string& text) {
    // Reads digits up to the first non-digit: "12abc" gives 12, while "" and "abc" give 0. Past
    // the int range the whole number gives 0, so "3000000000" gives 0.
    long long value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > 2147483647LL) {
            return 0;
        }
    }
    return static_cast<int>(value);
}

} // namespace

void ClassSelectionFlow::onMessage(const std::string& line) {
    // Once an exit is set, later lines are dropped, so the screen hands over only once.
    if (line.size() < 2 || exit_ != Exit::Stay) {
        return;
    }
    const std::string code = line.substr(0, 2);
    const std::string body = line.substr(2);
    if (code == "PO") {
        onOwnChoiceLocked(body);
    } else if (code == "PA") {
        // Newly unlocked appearances are taken from the store before the label is refreshed.
        services_.appearances->takeNewAppearances();
        refreshAppearances();
    } else if (code == "PT") {
        onTeammateState(body);
    } else if (code == "BB") {
        onBanState(body);
    } else if (code == "ER") {
        onRefusal(body);
    } else if (code == "HG") {
        // The map id is the number at the start of the body; a body with none gives map 0.
        battleMap_ = leadingNumber(body);
        exit_ = Exit::Battle;
    } else if (code == "HW") {
        exit_ = Exit::WaitingRoom;
    }
}

void ClassSelectionFlow::onOwnChoiceLocked(const std::string& body) {
    nlohmann::json choice = lobbyjson::parseObject(body);
    if (!choice.is_object()) {
        // Only the short form, a bare class id, stands for a choice; a body
        // written as JSON that does not read as an object (cut, or nested past
        // what any choice holds) locks nothing.
        if (!body.empty() && (body.front() == '{' || body.front() == '[')) {
            throw std::runtime_error("choix illisible");
        }
        // The short form "3" is read as {"class": 3}.
        choice = nlohmann::json{{"class", leadingNumber(body)}};
    }
    // Set before selectClass below, so that outside teammate mode the selectClass call sends no
    // own draft.
    ownLocked_ = true;
    lockedClass_ = lobbyjson::intMember(choice, "class", 0);
    // Shows the locked class. This also loads that class's saved spells, which the lock's own
    // spells then replace when it has any.
    for (std::size_t i = 0; i < classIds_.size(); ++i) {
        if (classIds_[i] == lockedClass_) {
            selectClass(static_cast<int>(i));
        }
    }
    // Spells from the lock are applied only for a class the data knows and only when the member is
    // present. A non-array member, or entries that are not integers, leave an empty or shorter
    // list for giveSpells to fit.
    if (data().findClass(lockedClass_) != nullptr && choice.contains("spells")) {
        std::vector<std::int32_t> wanted;
        if (choice["spells"].is_array()) {
            for (const auto& entry : choice["spells"]) {
                if (entry.is_number_integer()) {
                    wanted.push_back(entry.get<std::int32_t>());
                }
            }
        }
        giveSpells(lockedClass_, wanted);
    }
    // Talents follow the same rule: entries that are not strings are skipped, and setTalents trims
    // the rest to the allowance.
    if (choice.contains("talents")) {
        std::vector<std::string> wanted;
        if (choice["talents"].is_array()) {
            for (const auto& entry : choice["talents"]) {
                if (entry.is_string()) {
                    wanted.push_back(entry.get<std::string>());
                }
            }
        }
        setTalents(wanted);
    }
    const auto appearance = choice.find("appearance");
    // A missing, non-string or empty appearance keeps the one already chosen.
    if (appearance != choice.end() && appearance->is_string() && !appearance->get<std::string>().empty()) {
        chosenAppearance_ = appearance->get<std::string>();
    }
    const auto by = choice.find("by");
    lockedBy_ = by != choice.end() && by->is_string() ? by->get<std::string>() : std::string();

    // The snapshot is taken after fitting, so it holds what the pickers will actually show.
    lockedSpells_ = spells_;
    lockedTalents_ = talents_;
    lockedAppearance_ = chosenAppearance_;
    pickersLocked_ = true;
    arrowsVisible_ = false;
    appearanceNotice_.clear();
    refreshAppearances();
    updateTeammateMode();
}

void ClassSelectionFlow::onRefusal(const std::string& body) {
    const nlohmann::json refusal = lobbyjson::parseObject(body);
    // A refusal body that is not an object is ignored entirely, with no message.
    if (!refusal.is_object()) {
        return;
    }
    // A refused teammate lock can be sent again, and teammate drafts resume.
    if (lobbyjson::textMember(refusal, "op") == "PC" && teammateMode_) {
        teammateChoiceSent_ = false;
    }
    message_ = toSfString(lobbyjson::textMember(refusal, "message"));
    // The message shows for kMessageSeconds (5 s), counted down in update.
    messageTimer_ = kMessageSeconds;
}

} // namespace sk
