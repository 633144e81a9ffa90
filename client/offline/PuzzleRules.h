#pragma once

#include "BattleEngineLib/content/Puzzle.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"
#include "client/shell/ClientSettings.h"

#include <SFML/Graphics/Color.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

// The decisions of a puzzle fight and of the puzzle list, kept apart from the
// screens so that they can be checked without a window.

namespace sk {

enum class PuzzleVerdict { Playing = 0, Solved = 1, Failed = 2 };

// The puzzle at `index` of the catalogue, null when the index is out of range.
const PuzzleDef* puzzleAt(const std::vector<PuzzleDef>& catalogue, int index);

// A puzzle can be judged only when it exists and its starting position holds
// a fighter of each team: anything else (an index out of range, a puzzle whose
// fighters the engine refused) is never solved and never recorded.
bool isPlayablePuzzle(const PuzzleDef* puzzle, const battle::BattleState& start);

// The verdict on the engine's state; Playing while the puzzle is unplayable.
PuzzleVerdict judgePuzzle(const battle::BattleState& state, bool playable);

// Adds the solved puzzle to the settings and saves them at once, with the
// outcome of that save. Nothing (and nothing written) for a puzzle without id,
// or one already recorded while the file holds the settings; one recorded by a
// save that failed is saved again.
std::optional<ClientSettings::SaveResult> recordSolvedPuzzle(ClientSettings& settings, const PuzzleDef& puzzle);

// What the panel above a puzzle fight shows.
struct PuzzlePanelText {
    std::string title;
    sf::Color titleColour;
    std::string text;
    bool hintVisible = false;
    std::string restartLabel;
    bool restartVisible = true;
    bool nextVisible = false;
};

PuzzlePanelText puzzlePanelText(PuzzleVerdict verdict, int index, int count, const PuzzleDef& puzzle,
                                bool hintShown, bool playable);

// The cells a puzzle's solution moves through or casts at, each once.
std::vector<battle::Cell> puzzleSolutionCells(const PuzzleDef& puzzle);

// Width of the panel on a view `viewWidth` pixels wide.
float puzzlePanelWidth(float viewWidth);

// Left edge of a panel centred at the top of a fight, moved left when the
// centre would put it over the turn order (whose left edge is given).
float panelXBesideTurnOrder(float viewWidth, float panelWidth, float turnOrderLeft);

// One decision of the demonstration that plays a puzzle's solution.
struct PuzzleSolutionCommand {
    enum Kind { None, Show, Send };
    Kind kind = None;
    // Show: the spell slot to select and the cell to hover.
    int slot = -1;
    battle::Cell target;
    // Send: the command and its body; a cast also clears the selection.
    std::string code;
    nlohmann::json body;
};

// Plays a solution one step at a time: 0.7 s of idle time before each step,
// and each cast shown (spell selected, target hovered) 0.7 s before it is sent.
class PuzzleSolutionPlayer {
public:
    static constexpr float kStepSeconds = 0.7f;

    // `ready`: the player may act, the playback is idle and nothing is pending.
    PuzzleSolutionCommand step(float seconds, const std::vector<PuzzleAction>& steps, bool ready,
                               int controlledFighter, int selectedSlot);

    std::size_t next = 0;
    float timer = 0.f;
};

// The puzzle list: one button per puzzle, solved ones marked.
struct PuzzleListEntry {
    std::string text;
    bool solved = false;
    float y = 0.f;
};

struct PuzzleListLayout {
    std::vector<PuzzleListEntry> entries;
    // Where the empty-list message goes (used only without puzzles).
    float messageY = 0.f;
    float backY = 0.f;
    float panelHeight = 0.f;
};

PuzzleListLayout puzzleListLayout(const std::vector<PuzzleDef>& catalogue, const std::set<std::string>& solved,
                                  float introHeight);

// The panel's top-left corner in a window of that size.
float puzzleListPanelX(float windowWidth);
float puzzleListPanelY(float windowHeight, float panelHeight);

} // namespace sk
