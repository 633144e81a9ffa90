/*
 * Holds the rules a puzzle fight and the puzzle list follow, as free functions and one small
 * player, none of which touches a window. The playability result is passed into judgePuzzle, so an
 * unplayable puzzle stays Playing; recordSolvedPuzzle writes progress into the settings, and
 * puzzlePanelText turns a verdict into the panel's texts and buttons. PuzzleSolutionPlayer keeps
 * its next step index and timer between frames, and each step call yields at most one command. The
 * layout functions place the list's rows 58 pixels apart below the intro.
 */
#include "client/offline/PuzzleRules.h"

#include "client/shell/ClientSettings.h"

#include <algorithm>

namespace sk {

const PuzzleDef* puzzleAt(const std::vector<PuzzleDef>& catalogue, int index)
{
    // The size is cast to int, so a negative index is rejected instead of wrapping.
    if (index < 0 || index >= static_cast<int>(catalogue.size())) {
        return nullptr;
    }
    return &catalogue[static_cast<std::size_t>(index)];
}

bool isPlayablePuzzle(const PuzzleDef* puzzle, const battle::BattleState& start)
{
    if (puzzle == nullptr || puzzle->id.empty()) {
        return false;
    }
    bool allies = false;
    bool enemies = false;
    for (const battle::Fighter& fighter : start.fighters) {
        if (fighter.alive) {
            (fighter.team == 2 ? enemies : allies) = true;
        }
    }
    // Dead fighters do not count, and the start must already be in the FIGHT phase.
    return allies && enemies && start.phase == battle::Phase::FIGHT;
}

PuzzleVerdict judgePuzzle(const battle::BattleState& state, bool playable)
{
    if (!playable) {
        return PuzzleVerdict::Playing;
    }
    // Solved is checked first, so a state that is both solved and failed counts as Solved.
    if (isPuzzleSolved(state)) {
        return PuzzleVerdict::Solved;
    }
    return isPuzzleFailed(state) ? PuzzleVerdict::Failed : PuzzleVerdict::Playing;
}

std::optional<ClientSettings::SaveResult> recordSolvedPuzzle(ClientSettings& settings, const PuzzleDef& puzzle)
{
    if (puzzle.id.empty()) {
        return std::nullopt;
    }
    // insert reports false for an id already present; that skips the save unless the last save
    // failed, in which case saving is tried again.
    if (!settings.puzzles.insert(puzzle.id).second && !settings.lastSaveFailed()) {
        return std::nullopt;
    }
    return settings.save();
}

PuzzlePanelText puzzlePanelText(PuzzleVerdict verdict, int index, int count, const PuzzleDef& puzzle,
                                bool hintShown, bool playable)
{
    PuzzlePanelText panel;
    panel.restartLabel = verdict == PuzzleVerdict::Failed ? "Réessayer" : "Recommencer";
    if (!playable) {
        // Only the command line can ask for a puzzle that is not there.
        panel.title = "Énigme introuvable";
        panel.titleColour = sf::Color(255, 140, 110, 255);
        panel.text = "Cette énigme n'existe pas ou ne peut pas être jouée. Choisissez-en une dans la liste.";
        panel.restartVisible = false;
        return panel;
    }
    switch (verdict) {
    case PuzzleVerdict::Playing:
        // index is zero-based: index 0 of 5 shows "Énigme 1/5".
        panel.title = "Énigme " + std::to_string(index + 1) + "/" + std::to_string(count) + " - " + puzzle.title;
        panel.titleColour = sf::Color(255, 215, 0, 255);
        panel.text = puzzle.goal +
                     "\nDans les énigmes, les sorts font leurs dégâts minimum (premier chiffre de l'aperçu).";
        break;
    case PuzzleVerdict::Solved:
        panel.title = "Réussi ! - " + puzzle.title;
        panel.titleColour = sf::Color(130, 255, 130, 255);
        panel.text = index + 1 < count ? "Bravo ! Passez à l'énigme suivante, ou rejouez celle-ci."
                                       : "Bravo, vous avez résolu la dernière énigme !";
        break;
    case PuzzleVerdict::Failed:
        panel.title = "Raté - " + puzzle.title;
        panel.titleColour = sf::Color(255, 140, 110, 255);
        panel.text = "Vos tours sont finis et l'objectif n'est pas atteint. Réessayez !";
        break;
    }
    if (hintShown && verdict != PuzzleVerdict::Solved) {
        panel.text += "\nIndice : " + puzzle.hint;
    }
    // The hint button shows until the hint has been shown, and never once the puzzle is solved.
    panel.hintVisible = verdict != PuzzleVerdict::Solved && !hintShown;
    // Next appears only when a later puzzle exists: index 4 of 5 gives 5 < 5, which is false.
    panel.nextVisible = verdict == PuzzleVerdict::Solved && index + 1 < count;
    return panel;
}

std::vector<battle::Cell> puzzleSolutionCells(const PuzzleDef& puzzle)
{
    std::vector<battle::Cell> cells;
    const auto add = [&cells](const battle::Cell& cell) {
        // A linear search keeps the cells in first-seen order and drops repeats.
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) {
            cells.push_back(cell);
        }
    };
    for (const PuzzleAction& action : puzzle.solution) {
        if (action.kind == PuzzleAction::CAST) {
            // Only casts add their target cell, while every action adds the cells of its path.
            add(battle::Cell(action.x, action.y));
        }
        for (const battle::Cell& cell : action.path) {
            add(cell);
        }
    }
    return cells;
}

float puzzlePanelWidth(float viewWidth)
{
    // A 1600-pixel view gives min(860, 780) = 780; a 1000-pixel view gives 260, raised to 520.
    return std::max(520.f, std::min(viewWidth - 740.f, 780.f));
}

float panelXBesideTurnOrder(float viewWidth, float panelWidth, float turnOrderLeft)
{
    // View 1600, panel 780: a turn order at 1200 gives min(410, 410) = 410; one at 1000 gives
    // min(410, 210) = 210.
    return std::min((viewWidth - panelWidth) * 0.5f, std::max(turnOrderLeft - 10.f - panelWidth, 10.f));
}

PuzzleSolutionCommand PuzzleSolutionPlayer::step(float seconds, const std::vector<PuzzleAction>& steps, bool ready,
                                                 int controlledFighter, int selectedSlot)
{
    PuzzleSolutionCommand command;
    // While not ready the timer does not advance, so waiting time never counts toward a step.
    if (!ready || next >= steps.size()) {
        return command;
    }
    timer += seconds;
    if (timer < kStepSeconds) {
        return command;
    }
    // The timer restarts whether the step is sent, shown or skipped, so each retry waits another
    // 0.7 s.
    timer = 0.f;
    const PuzzleAction& action = steps[next];
    // A step for another fighter is not consumed: next stays put and the step is tried again after
    // each interval.
    if (action.fighter != controlledFighter) {
        return command;
    }
    // A cast whose spell is not selected first yields Show without advancing, so the same cast is
    // sent on a later step once the slot matches.
    if (action.kind == PuzzleAction::CAST && action.spell != selectedSlot) {
        command.kind = PuzzleSolutionCommand::Show;
        command.slot = action.spell;
        command.target = battle::Cell(action.x, action.y);
        return command;
    }
    // next advances before the command is built, so each sent step is handed out once.
    ++next;
    command.kind = PuzzleSolutionCommand::Send;
    if (action.kind == PuzzleAction::MOVE) {
        nlohmann::json path = nlohmann::json::array();
        for (const battle::Cell& cell : action.path) {
            path.push_back({cell.x, cell.y});
        }
        command.code = "Cm";
        command.body = {{"path", path}};
    } else if (action.kind == PuzzleAction::CAST) {
        command.code = "CL";
        command.body = {{"slot", action.spell}, {"x", action.x}, {"y", action.y}};
    } else {
        command.code = "Ct";
        command.body = nlohmann::json::object();
    }
    return command;
}

PuzzleListLayout puzzleListLayout(const std::vector<PuzzleDef>& catalogue, const std::set<std::string>& solved,
                                  float introHeight)
{
    PuzzleListLayout layout;
    const float top = introHeight + 30.f;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        PuzzleListEntry entry;
        entry.solved = solved.count(catalogue[i].id) > 0;
        entry.text = std::to_string(i + 1) + ".  " + catalogue[i].title + (entry.solved ? "   -   réussie" : "");
        entry.y = top + 58.f * static_cast<float>(i);
        layout.entries.push_back(entry);
    }
    layout.messageY = top;
    // An empty catalogue still reserves one row, where the empty-list message goes at messageY.
    layout.backY = top + 58.f * static_cast<float>(std::max<std::size_t>(catalogue.size(), 1)) + 10.f;
    layout.panelHeight = layout.backY + 64.f;
    return layout;
}

float puzzleListPanelX(float windowWidth)
{
    // Centres the 720-pixel-wide list; a window narrower than that gives a negative x.
    return (windowWidth - 720.f) / 2.f;
}

float puzzleListPanelY(float windowHeight, float panelHeight)
{
    // A window of 800 with a panel of 400 gives 200 + 40 = 240; the top is never above 120.
    return std::max((windowHeight - panelHeight) / 2.f + 40.f, 120.f);
}

} // namespace sk
