/*
 * Builds the tutorial's ordered lessons and tracks which one the player is on. Each lesson pairs
 * its title and text, converted from UTF-8, with a predicate over a TutorialContext snapshot and
 * flags for which names to show: the player, the dummy and the special cells. TutorialScript keeps
 * the list and a current index. Each advance call tests only the current lesson's predicate and
 * moves at most one lesson forward.
 */
#include "client/offline/TutorialScript.h"

#include "BattleEngineLib/data/GameDataStore.h"

#include <algorithm>
#include <string>

namespace sk {

namespace {

// Decodes the bytes as UTF-8 so the accented French lesson texts come out as the right characters.
sf::String utf8(const std::string& text)
{
    return sf::String::fromUtf8(text.begin(), text.end());
}

// Stays false until there is a state and a start cell has been recorded; x below 0 marks none yet.
// After that it is true as soon as the player stands on any other cell.
bool movedFromStart(const TutorialContext& c)
{
    if (c.state == nullptr || c.startCell.x < 0) {
        return false;
    }
    const battle::Fighter* player = c.state->findFighter(c.playerId);
    return player != nullptr && (player->cell.x != c.startCell.x || player->cell.y != c.startCell.y);
}

bool hoversSpecialCell(const TutorialContext& c)
{
    // specialSeen lets the lesson finish without hovering a special cell.
    if (c.specialSeen) {
        return true;
    }
    // Only walkable cells count, so a blocking cell that is not walkable never completes the
    // lesson.
    if (c.map == nullptr || !c.map->isWalkable(c.hoveredCell)) {
        return false;
    }
    return c.map->cellDamage(c.hoveredCell) > 0 || c.map->cellHeal(c.hoveredCell) > 0 ||
           c.map->blocksSight(c.hoveredCell);
}

} // namespace

TutorialScript::TutorialScript() : steps(standardSteps()) {}

std::vector<TutorialStep> TutorialScript::standardSteps()
{
    return standardSteps(GameDataStore::instance().ensureLoaded().rules.turnSeconds);
}

// The names argument is a bit mask of the enum below. For example, Player | SpecialCells = 5 sets
// the first and third flags of the TutorialStep and leaves the dummy flag false.
std::vector<TutorialStep> TutorialScript::standardSteps(int turnSeconds)
{
    std::vector<TutorialStep> steps;
    enum Names { Player = 1, Dummy = 2, SpecialCells = 4 };
    const auto add = [&steps](const char* title, const std::string& text, bool showContinue,
                              std::function<bool(const TutorialContext&)> done, int names) {
        steps.push_back(TutorialStep{utf8(title), utf8(text), showContinue, std::move(done), (names & Player) != 0,
                                     (names & Dummy) != 0, (names & SpecialCells) != 0});
    };
    add("Placement",
        "Avant le combat, chacun choisit sa case de départ : cliquez sur une des cases vert foncé, puis sur le "
        "bouton Prêt.",
        false, [](const TutorialContext& c) { return c.state != nullptr && c.state->phase != battle::Phase::PLACEMENT; },
        0);
    add("Déplacement",
        "Le mannequin a passé son tour : à vous (cadre doré à droite). Cliquez sur une case verte pour vous "
        "déplacer. Chaque case coûte 1 PM : le carré vert au-dessus de votre personnage indique ceux qui restent.",
        false, movedFromStart,
        Player);
    add("Cases spéciales",
        "Survolez les cases spéciales : les braises brûlent (8 dégâts au début du tour), la source soigne (+6 PV), "
        "les hautes herbes cachent des tirs. La ligne d'aide, en bas, donne la règle de la case survolée.",
        true, hoversSpecialCell,
        Player | SpecialCells);
    add("Sorts",
        "Choisissez un sort : touche 1 à 4, ou clic sur son icône en bas. En bleu clair, sa portée ; en bleu, les "
        "cases où il peut être lancé d'ici.",
        false, [](const TutorialContext& c) { return c.selectedSpell >= 0 || c.spellCast; },
        Player);
    add("Attaque",
        "Lancez un sort sur le mannequin. Charge (touche 2) l'atteint en ligne droite, de 2 à 5 cases ; Taillade "
        "(touche 1) au contact. Avant de cliquer, l'aperçu montre les PV qu'il perdra et ce que son bouclier "
        "(écusson bleu) absorbera.",
        false, [](const TutorialContext& c) { return c.dummyHit; },
        Player | Dummy);
    add("Fin du tour",
        "Quand vous n'avez plus de PA (étoile jaune) ou plus rien à faire, cliquez sur le bouton Passer le tour. "
        "En tournoi, un tour dure " +
            std::to_string(turnSeconds) + " secondes.",
        false, [](const TutorialContext& c) { return c.turnEnded; },
        Player);
    add("Anticiper",
        "Survolez le mannequin : la zone orange montre où il pourra aller à son prochain tour. Pratique pour se "
        "mettre hors de portée !",
        false, [](const TutorialContext& c) { return c.hoveredFighter == c.dummyId; },
        Dummy);
    add("Signal",
        "En 2 contre 2, guidez votre coéquipier : Alt + clic sur une case ouvre la roue des signaux (Ici, "
        "Attaquez, Repli, Danger), que seule votre équipe voit. Le clic molette envoie directement Ici.",
        false, [](const TutorialContext& c) { return c.pinged; },
        Dummy);
    add("Victoire", "Mettez le mannequin hors combat ! À la fin du combat, le bilan présente vos hauts faits.", false,
        [](const TutorialContext& c) { return c.state != nullptr && c.state->phase == battle::Phase::ENDED; },
        Dummy);
    return steps;
}

void TutorialScript::setCurrent(int n)
{
    // The upper bound is the lesson count, one past the last lesson. With 9 lessons,
    // setCurrent(12) stores 9 and setCurrent(-3) stores 0.
    current = std::clamp(n, 0, static_cast<int>(steps.size()));
}

const TutorialStep& TutorialScript::currentStep() const
{
    // Once every lesson is done, current equals the count, so the index is capped at the last
    // lesson. With 9 lessons and current 9, this returns steps[8].
    return steps[static_cast<std::size_t>(std::min(current, static_cast<int>(steps.size()) - 1))];
}

bool TutorialScript::advance(const TutorialContext& context)
{
    if (finished()) {
        return false;
    }
    const TutorialStep& step = steps[static_cast<std::size_t>(current)];
    // A lesson without a predicate never completes through advance. Later lessons are not checked
    // in the same call, even if their conditions already hold.
    if (!step.done || !step.done(context)) {
        return false;
    }
    ++current;
    return true;
}

} // namespace sk
