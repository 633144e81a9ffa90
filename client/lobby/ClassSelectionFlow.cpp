/*
 * Holds the state of the class-selection screen without any window. The constructor reads the
 * start body, then settles the team, the talent allowance, the ban phase and the countdown, and
 * shows a first class. Arrow clicks and picker changes go through selectClass, onSpellsChanged and
 * onTalentsChanged, and each of these ends in sendDraft. A draft ("PV") and a lock ("PC") are both
 * built by choiceLine, so they carry the same members. sendDraft drops a line identical to the
 * last one sent, and it stays silent once the choice being edited is locked or sent. update only
 * counts the timers down.
 */
#include "client/lobby/ClassSelectionFlow.h"

#include "BattleEngineLib/rules/Loadouts.h"
#include "client/lobby/LobbyJson.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/ServerMessage.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>
#include <cmath>

namespace sk {

ClassSelectionFlow::ClassSelectionFlow(Services services, const std::string& startBody)
    : services_(std::move(services)) {
    const nlohmann::json start = lobbyjson::parseObject(startBody);
    // The start line opens the screen: a member of the wrong type takes its
    // default rather than leaving the player without a screen.
    const auto intOr = [&start](const char* key, int fallback) {
        try {
            return lobbyjson::intMember(start, key, fallback);
        } catch (const std::exception&) {
            return fallback;
        }
    };
    // Any team other than 2 becomes 1: a start body with team 0 or 3 puts the player on team 1.
    team_ = intOr("team", 1) == 2 ? 2 : 1;
    chosenAppearance_ = services_.appearances->currentAppearance();
    // allowedTalents_ must be set before setTalents, because validTalents trims the saved talents
    // to this count. A negative value clamps to 0.
    allowedTalents_ = std::max(0, intOr("talents", 0));
    setTalents(services_.settings->talents);
    banSeconds_ = static_cast<float>(std::max(0, intOr("ban", 0)));
    // There is a ban phase only when the body gives a positive ban time. A missing or negative
    // "ban" gives 0 seconds and no ban phase.
    banPhase_ = banSeconds_ > 0.f;
    // Without an integer "seconds" member, countdown_ keeps its default of -1, and update never
    // counts it down.
    if (start.is_object() && start.contains("seconds") && start["seconds"].is_number_integer()) {
        countdown_ = static_cast<float>(std::max(0, intOr("seconds", 0)));
    }
    refreshSubtitle();
    // During a ban the arrows start on the first class rather than on the saved preferred one.
    // selectClass also sends the first draft.
    selectClass(banPhase_ ? 0 : preferredClassIndex());
    // Runs after chosenAppearance_ has been read from the store, so the label names that
    // appearance.
    refreshAppearances();
}

int ClassSelectionFlow::shownClassId() const {
    // selectClass wraps classIndex_ into the list, so the index is in range whenever the list has
    // entries.
    return classIds_.empty() ? 0 : classIds_[static_cast<std::size_t>(classIndex_)];
}

// Returns the first position whose id matches the saved preference. A preferred class that is not
// in the list gives 0, the first class.
int ClassSelectionFlow::preferredClassIndex() const {
    for (std::size_t i = 0; i < classIds_.size(); ++i) {
        if (classIds_[i] == services_.settings->preferredClass) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

sf::String ClassSelectionFlow::className(int classId) const {
    if (const battle::ClassDef* def = data().findClass(classId)) {
        return toSfString(def->name);
    }
    // A class missing from the game data still gets a name: id 7 shows as "Classe 7".
    return toSfString("Classe ") + toSfString(classId);
}

void ClassSelectionFlow::selectClass(int index) {
    if (classIds_.empty()) {
        return;
    }
    const int n = static_cast<int>(classIds_.size());
    // Wraps in both directions. With 4 classes, index -1 gives ((-1 % 4) + 4) % 4 = 3, and index 4
    // gives 0.
    classIndex_ = ((index % n) + n) % n;
    const int id = shownClassId();
    // Each class restores the spells saved for it in the settings, and giveSpells fits them to the
    // class.
    giveSpells(id, services_.settings->spellsForClass(id));
    // Grows even when the same class is chosen again, so the screen rebuilds its sheet on every
    // selection.
    ++classShownCount_;
    refreshSubtitle();
    sendDraft();
}

void ClassSelectionFlow::giveSpells(int classId, const std::vector<std::int32_t>& wanted) {
    if (const battle::ClassDef* def = data().findClass(classId)) {
        spellClassId_ = classId;
        // The wanted list is fitted to the class's own loadout. A class not found in the data
        // empties the picker and sets its class to 0.
        spells_ = battle::sanitizeLoadout(*def, wanted);
    } else {
        spellClassId_ = 0;
        spells_.clear();
    }
}

void ClassSelectionFlow::setTalents(const std::vector<std::string>& wanted) {
    talents_ = battle::validTalents(data(), wanted, allowedTalents_);
}

bool ClassSelectionFlow::spellsComplete() const {
    const battle::ClassDef* def = data().findClass(spellClassId_);
    // Complete only when the selection has as many spells as the class's default loadout. With no
    // class (id 0) the lookup fails and the answer is false.
    return def != nullptr && spells_.size() == battle::defaultLoadout(*def).size();
}

bool ClassSelectionFlow::choiceComplete() const {
    // Talents need at least the allowed count, so with 0 allowed only the spells decide.
    return spellsComplete() && static_cast<int>(talents_.size()) >= allowedTalents_;
}

void ClassSelectionFlow::onMainButton() {
    // Sent at once, from the class shown now: an arrow clicked before the next
    // frame must not change what the button sends.
    if (banPhase_) {
        banRequest();
    } else if (teammateMode_) {
        teammateLock();
    } else {
        ownLock();
    }
}

void ClassSelectionFlow::onSpellsChanged(const std::vector<std::int32_t>& spells) {
    // Taken as the picker gives it, without fitting it to the class again.
    spells_ = spells;
    sendDraft();
}

void ClassSelectionFlow::onTalentsChanged(const std::vector<std::string>& talents) {
    talents_ = talents;
    sendDraft();
}

std::string ClassSelectionFlow::choiceLine(const char* code, bool teammate) const {
    nlohmann::json body = nlohmann::json::object();
    body["appearance"] = chosenAppearance_;
    body["class"] = shownClassId();
    body["spells"] = spells_;
    body["talents"] = talents_;
    if (teammate) {
        body["teammate"] = true;
    }
    // The two-letter code is followed directly by the JSON object, which holds the shown class,
    // spells, talents, appearance and, for a teammate, "teammate": true.
    return code + dumpJson(body);
}

void ClassSelectionFlow::sendDraft() {
    // No draft with an empty class list. No draft either once the choice being edited is settled:
    // your own choice after the "PO", or the teammate's choice once it has been sent.
    if (classIds_.empty() || (teammateMode_ ? teammateChoiceSent_ : ownLocked_)) {
        return;
    }
    std::string line = choiceLine("PV", teammateMode_);
    // Clicks that change nothing visible, such as picking the current appearance again, send no
    // repeat line.
    if (line == lastDraft_) {
        return;
    }
    lastDraft_ = std::move(line);
    services_.send(lastDraft_);
}

void ClassSelectionFlow::update(float dt) {
    if (banPhase_) {
        // Both timers stop at 0 rather than going negative.
        banSeconds_ = std::max(banSeconds_ - dt, 0.f);
    }
    if (countdown_ > 0.f) {
        countdown_ = std::max(countdown_ - dt, 0.f);
    }
    if (messageTimer_ > 0.f) {
        messageTimer_ -= dt;
    }
}

void ClassSelectionFlow::ownLock() {
    ClientSettings& settings = *services_.settings;
    // Spells are saved under the class shown now, so the next visit to that class starts from
    // them.
    settings.spells[shownClassId()] = std::vector<int>(spells_.begin(), spells_.end());
    // A screen that allows no talents keeps the saved talents instead of overwriting them with an
    // empty list.
    if (allowedTalents_ > 0) {
        settings.talents = talents_;
    }
    settings.appearance = chosenAppearance_;
    settings.save();
    // Not marked locked here: the server confirms with "PO", and until then a
    // second click sends the choice again.
    services_.send(choiceLine("PC", false));
}

void ClassSelectionFlow::onAppearanceClicked(const std::string& id) {
    // Only unlocked appearances can be chosen. A locked one that is known in the data shows how it
    // is unlocked, and an unknown id changes nothing but the refresh.
    const std::vector<std::string> unlocked = services_.appearances->unlockedAppearances();
    if (std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) {
        // Once your own choice is locked, an appearance click still clears the notice but keeps
        // the locked appearance, except while the teammate's choice is being edited.
        if (!ownLocked_ || teammateMode_) {
            chosenAppearance_ = id;
        }
        appearanceNotice_.clear();
    } else if (const battle::AppearanceDef* def = data().findAppearance(id)) {
        appearanceNotice_ = toSfString(def->name + " : à débloquer (" + def->unlockText() + ")");
    }
    refreshAppearances();
    sendDraft();
}

void ClassSelectionFlow::refreshAppearances() {
    // A pending notice takes the label's place. With neither a notice nor a known appearance, the
    // label keeps its previous text.
    if (!appearanceNotice_.isEmpty()) {
        appearanceLabel_ = appearanceNotice_;
    } else if (const battle::AppearanceDef* def = data().findAppearance(chosenAppearance_)) {
        appearanceLabel_ = toSfString("Apparence : " + def->name);
    }
}

} // namespace sk
