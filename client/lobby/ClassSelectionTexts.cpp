/*
 * Turns the class-selection flow's state into what the screen shows: the spell-count hint, the
 * main button's label and state, the countdown line, a class's stats and description, and the
 * appearance swatches with their tooltips. Every method here is const. Each reads flow fields
 * together with the game data from data(), and the appearance methods also use
 * services_.appearances.
 */
#include "client/lobby/ClassSelectionFlow.h"

#include "BattleEngineLib/model/Stat.h"
#include "BattleEngineLib/rules/Loadouts.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

sf::String text(const std::string& utf8) { return toSfString(utf8); }

} // namespace

sf::String ClassSelectionFlow::spellsHint() const {
    // A class with fewer than four spells carries all of them: the figure
    // follows its real loadout.
    std::size_t count = 4;
    // When spellClassId_ is not in the data, the hint keeps the figure 4.
    if (const battle::ClassDef* def = data().findClass(spellClassId_)) {
        count = battle::defaultLoadout(*def).size();
    }
    // A count of 1 takes the singular "sort".
    return text("Choisissez ") + toSfString(static_cast<int>(count)) + text(count == 1 ? " sort" : " sorts");
}

ClassSelectionFlow::ButtonState ClassSelectionFlow::mainButton() const {
    // Only three branches set enabled: banning a class, locking for the teammate, and locking the
    // player's own choice.
    ButtonState button;
    const bool complete = choiceComplete();
    const bool spellsDone = spellsComplete();
    // The cases are checked in priority order: ban phase, teammate mode, the player's own lock
    // states, a forbidden class, a complete choice, spells done, and finally the spell hint.
    if (banPhase_) {
        if (ownBan_ != 0) {
            button.text = text("Bannissement fait");
        } else if (banSent_) {
            button.text = text("Bannissement envoyé");
        } else {
            button.text = text("Bannir cette classe");
            button.enabled = true;
        }
    } else if (teammateMode_) {
        if (teammateChoiceSent_) {
            button.text = text("Choix envoyé");
        } else if (shownClassForbidden()) {
            button.text = text("Interdite par l'adversaire");
        } else if (complete) {
            button.text = solo_ ? text("Verrouiller le 2e personnage") : text("Verrouiller pour " + mateName_);
            button.enabled = true;
        } else if (spellsDone) {
            button.text = text("Choisissez ses talents");
        } else {
            button.text = spellsHint();
        }
    } else if (ownLocked_ && (!mateLocked_ || matePresent_)) {
        button.text = lockedBy_.empty() ? text("Choix verrouillé") : text("Choisi pour vous par " + lockedBy_);
    } else if (ownLocked_) {
        button.text = solo_ ? text("Vos deux personnages sont prêts") : text("Choix verrouillés pour vous deux");
    } else if (shownClassForbidden()) {
        button.text = text("Interdite par l'adversaire");
    } else if (complete) {
        button.text = text("Verrouiller mon choix");
        button.enabled = true;
    } else if (spellsDone) {
        button.text = text("Choisissez vos talents");
    } else {
        button.text = spellsHint();
    }
    // Labels of up to 24 characters use size 20, longer ones size 16. Example: "Verrouiller mon
    // choix" has 21 characters, so it gets 20.
    button.textSize = button.text.getSize() <= 24 ? 20 : 16;
    return button;
}

ClassSelectionFlow::ColouredText ClassSelectionFlow::countdownText() const {
    ColouredText label{{}, sf::Color(255, 225, 120)};
    // A pending message takes precedence over the countdown and shows in red while messageTimer_
    // stays above zero.
    if (messageTimer_ > 0.f) {
        label.text = message_;
        label.colour = sf::Color(255, 130, 110);
        return label;
    }
    // A negative countdown means there is no timer, so the label stays empty in the default
    // yellow.
    if (banPhase_ || countdown_ < 0.f) {
        return label;
    }
    // ceil rounds up, so 0.2 s left shows as 1 s. Because negative values returned above, seconds
    // is 0 only when countdown_ is exactly zero.
    const int seconds = static_cast<int>(std::ceil(countdown_));
    // In teammate mode, the player is done only after the teammate's choice has also been sent.
    const bool done = ownLocked_ && (!teammateMode_ || teammateChoiceSent_);
    if (seconds > 0) {
        label.text = done ? text("Début du combat dans ") + toSfString(seconds) + text(" s au plus.")
                          : text("Sans verrouillage, la classe affichée sera retenue dans ") + toSfString(seconds) +
                                text(" s.");
    } else {
        label.text = text("Délai écoulé : le combat commence dès que les deux équipes sont là.");
    }
    // In the last ten seconds, a player who is not done sees the line in orange.
    if (!done && seconds <= 10) {
        label.colour = sf::Color(255, 160, 90);
    }
    return label;
}

sf::String ClassSelectionFlow::statsText(int classId) const {
    const battle::ClassDef* def = data().findClass(classId);
    if (def == nullptr) {
        return {};
    }
    // A class's stats are indexed by the numeric value of the Stat enum.
    const auto stat = [def](battle::Stat which) {
        return toSfString(def->stats[static_cast<std::size_t>(which)]);
    };
    using battle::Stat;
    return text("Points de vie : ") + stat(Stat::MAX_HP) + text("\nPA : ") + stat(Stat::AP) + text("     PM : ") +
           stat(Stat::MP) + text("\nInitiative : ") + stat(Stat::INITIATIVE) + text("\nPuissance : ") +
           stat(Stat::POWER) + text(" %") + text("\nRésistance : ") + stat(Stat::RESISTANCE) + text(" %") +
           text("\nTacle : ") + stat(Stat::LOCK) + text("     Fuite : ") + stat(Stat::DODGE);
}

sf::String ClassSelectionFlow::descriptionText(int classId) const {
    const battle::ClassDef* def = data().findClass(classId);
    if (def == nullptr) {
        return {};
    }
    std::string description = def->description;
    // The passive is added only for classes whose passive type is not NONE.
    if (def->passive.type != battle::PassiveType::NONE) {
        description += "\n\nPassif - " + def->passive.name + " : " + def->passive.description;
    }
    return text(description);
}

std::vector<ClassSelectionFlow::AppearanceLook> ClassSelectionFlow::appearanceLooks() const {
    // Each appearance in the data gets one swatch, filled with its armour colour for team_. A
    // swatch that is not unlocked is drawn at 0.35 opacity. The chosen one gets a 5-pixel gold
    // border, and every other swatch a 3-pixel border in its hair colour.
    const std::vector<std::string> unlocked = services_.appearances->unlockedAppearances();
    std::vector<AppearanceLook> looks;
    for (const battle::AppearanceDef& appearance : data().appearances) {
        AppearanceLook look;
        look.id = appearance.id;
        battle::Rgb armour;
        battle::Rgb hair;
        services_.appearances->appearanceColors(appearance.id, team_, armour, hair);
        look.fill = sf::Color(static_cast<sf::Uint8>(armour[0]), static_cast<sf::Uint8>(armour[1]), static_cast<sf::Uint8>(armour[2]));
        const bool chosen = appearance.id == chosenAppearance_;
        look.opacity = std::find(unlocked.begin(), unlocked.end(), appearance.id) != unlocked.end() ? 1.f : 0.35f;
        look.border = chosen ? 5.f : 3.f;
        look.borderColour = chosen ? sf::Color(255, 215, 0) : sf::Color(static_cast<sf::Uint8>(hair[0]), static_cast<sf::Uint8>(hair[1]), static_cast<sf::Uint8>(hair[2]));
        looks.push_back(look);
    }
    return looks;
}

sf::String ClassSelectionFlow::appearanceTip(const battle::AppearanceDef& appearance) const {
    const battle::UnlockCondition& unlock = appearance.unlock;
    // Any achievement, win, MVP or puzzle requirement makes the appearance conditional. Without
    // one, the tooltip says it is available from the start.
    const bool conditional = !unlock.achievement.empty() || unlock.wins > 0 || unlock.mvp > 0 || unlock.puzzles > 0;
    return text(appearance.name + "\n" +
                (conditional ? "Débloquée par : " + appearance.unlockText() : std::string("Disponible dès le départ")));
}

} // namespace sk
