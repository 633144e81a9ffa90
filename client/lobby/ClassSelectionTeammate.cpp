/*
 * Handles the teammate's side of class selection: it reads the teammate's state message, decides
 * when the local player picks on behalf of an absent teammate, and builds the header, status and
 * combo texts about the teammate. onTeammateState stores the teammate's fields and then calls
 * updateTeammateMode, which recomputes whether that mode applies and, when leaving it, puts back
 * the player's own locked class, spells, talents and appearance. teammateLock sends the choice
 * made in that mode with the "PC" code. combosText compares the player's class with the teammate's
 * class to list the combos that work between them.
 */
#include "client/lobby/ClassSelectionFlow.h"

#include "BattleEngineLib/rules/Loadouts.h"
#include "client/lobby/LobbyJson.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/TextFunctions.h"

namespace sk {

// A missing member takes its default. A teammate therefore counts as present unless "present" is
// false, and "standIn" true means the player plays both characters alone.
void ClassSelectionFlow::onTeammateState(const std::string& body) {
    const nlohmann::json state = lobbyjson::parseObject(body);
    // parseObject turns a body that is not an object into null, so such a body is ignored and no
    // state changes.
    if (!state.is_object()) {
        return;
    }
    mateSeen_ = true;
    mateName_ = lobbyjson::textMember(state, "name");
    mateClass_ = lobbyjson::intMember(state, "class", 0);
    mateViewing_ = lobbyjson::intMember(state, "viewing", 0);
    mateLocked_ = lobbyjson::boolMember(state, "locked", false);
    matePresent_ = lobbyjson::boolMember(state, "present", true);
    solo_ = lobbyjson::boolMember(state, "standIn", false);
    mateAppearance_ = lobbyjson::textMember(state, "appearance");
    updateTeammateMode();
}

void ClassSelectionFlow::updateTeammateMode() {
    // The mode applies only when all of these hold: the player's own choice is locked, a teammate
    // state has arrived, the teammate is absent and not locked, and the ban phase is over.
    // Example: own locked, present=false, locked=false gives true.
    const bool wanted = ownLocked_ && mateSeen_ && !matePresent_ && !mateLocked_ && !banPhase_;
    // Returning when nothing changed means a repeated state message does not reset
    // teammateChoiceSent_ or move the shown class.
    if (wanted == teammateMode_) {
        return;
    }
    teammateMode_ = wanted;
    teammateChoiceSent_ = false;
    pickersLocked_ = !wanted;
    arrowsVisible_ = wanted;
    if (wanted) {
        // On entering the mode, the shown class moves one step past the current one. If that class
        // is the one the opponent forbade (forbidden_ is nonzero), it moves one step more.
        selectClass(classIndex_ + 1);
        if (forbidden_ != 0 && shownClassId() == forbidden_) {
            selectClass(classIndex_ + 1);
        }
    } else {
        // On leaving the mode, the view goes back to the locked class. Spells are given back only
        // if that class exists in the data.
        for (std::size_t i = 0; i < classIds_.size(); ++i) {
            if (classIds_[i] == lockedClass_) {
                selectClass(static_cast<int>(i));
            }
        }
        if (data().findClass(lockedClass_) != nullptr) {
            giveSpells(lockedClass_, lockedSpells_);
        }
        setTalents(lockedTalents_);
        chosenAppearance_ = lockedAppearance_;
        appearanceNotice_.clear();
        refreshAppearances();
    }
    refreshSubtitle();
}

void ClassSelectionFlow::teammateLock() {
    // Set before sending so that mainButton shows "Choix envoyé" and countdownText treats the
    // choice as done.
    teammateChoiceSent_ = true;
    services_.send(choiceLine("PC", true));
}

sf::String ClassSelectionFlow::teammateHeader() const {
    return solo_ ? toSfString("Votre second personnage") : toSfString("Votre coéquipier : " + mateName_);
}

// The text comes from the first case that matches, in this order: teammate mode, teammate locked,
// solo, teammate present, teammate absent. The colour is green when the teammate has locked, white
// when present, solo or in teammate mode, and reddish only for an absent teammate who has not
// locked.
ClassSelectionFlow::ColouredText ClassSelectionFlow::teammateStatus() const {
    ColouredText status;
    if (teammateMode_) {
        status.text = toSfString("Votre personnage : ") + className(lockedClass_) +
                      toSfString(" (verrouillé). Choisissez maintenant ") +
                      toSfString(solo_ ? std::string("le second.") : "celui de " + mateName_ + ".");
    } else if (mateLocked_) {
        status.text = toSfString(matePresent_ ? "A choisi : " : "Choisi : ") + className(mateClass_) +
                      toSfString(" (verrouillé)");
        if (!mateAppearance_.empty()) {
            status.text += toSfString(", apparence " + services_.appearances->appearanceName(mateAppearance_));
        }
    } else if (solo_) {
        status.text = toSfString(
            "Seul dans votre équipe, vous jouez les deux personnages : choisissez le vôtre, puis le second.");
    } else if (matePresent_) {
        // A viewing id of 0 means the teammate has not looked at any class yet.
        status.text = mateViewing_ != 0 ? toSfString("Regarde : ") + className(mateViewing_)
                                         : toSfString("Choisit sa classe...");
    } else {
        status.text = toSfString("Absent pour le moment : vous jouerez aussi son personnage.");
    }
    if (mateLocked_) {
        status.colour = sf::Color(130, 255, 130);
    } else if (matePresent_ || solo_ || teammateMode_) {
        status.colour = sf::Color::White;
    } else {
        status.colour = sf::Color(255, 160, 140);
    }
    return status;
}

// Names are joined with commas and " ou " before the last one: ["A","B","C"] gives "A, B ou C". A
// single name stands alone, and an empty list gives empty text.
sf::String ClassSelectionFlow::joinSpellNames(const std::vector<std::string>& names) {
    sf::String joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            joined += toSfString(i + 1 == names.size() ? " ou " : ", ");
        }
        joined += toSfString(names[i]);
    }
    return joined;
}

sf::String ClassSelectionFlow::combosText() const {
    // Once locked, the player's class is the locked one; before that it is the shown one. The
    // other class is the shown one in teammate mode, otherwise the teammate's locked class, or
    // else the class the teammate is viewing. If either id is 0, the text is empty.
    const int own = ownLocked_ ? lockedClass_ : shownClassId();
    const int other = teammateMode_ ? shownClassId() : (mateLocked_ ? mateClass_ : mateViewing_);
    if (own == 0 || other == 0) {
        return {};
    }
    // When one player plays both characters, each hint tells them to do both steps. Otherwise the
    // wording depends on whether combo.markClass is the player's own class.
    const bool playsBoth = solo_ || !matePresent_;
    sf::String lines;
    for (const battle::ComboInfo& combo : battle::combosBetween(data(), own, other)) {
        const sf::String marks = joinSpellNames(combo.markSpells);
        const sf::String strikes = joinSpellNames(combo.strikeSpells);
        sf::String way;
        if (playsBoth) {
            way = toSfString("marquez avec ") + marks + toSfString(", puis frappez avec ") + strikes;
        } else if (combo.markClass == own) {
            way = toSfString("marquez avec ") + marks + toSfString(", puis votre coéquipier frappe avec ") + strikes;
        } else {
            way = toSfString("votre coéquipier marque avec ") + marks + toSfString(", puis frappez avec ") + strikes;
        }
        lines += toSfString("\n- " + combo.name + " (+") + toSfString(combo.percent) + toSfString(" %) : ") + way +
                 toSfString(".");
    }
    if (lines.isEmpty()) {
        return toSfString("Pas de combinaison entre vos deux classes.");
    }
    return toSfString("Combinaisons possibles :") + lines;
}

} // namespace sk
