#pragma once

#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"

#include <SFML/System/String.hpp>

#include <functional>
#include <vector>

namespace sk {

// What the tutorial screen shows in one frame, as the lessons' tests see it.
// The screen builds it anew every frame; the tests only read it.
struct TutorialContext {
    // The displayed state (it lags behind the engine while events play back).
    const battle::BattleState* state = nullptr;
    const battle::BattleMap* map = nullptr;
    int playerId = 0;
    int dummyId = 1;
    // Where the player's fighter stood when the fight began; (-1, -1) before.
    battle::Cell startCell{-1, -1};
    battle::Cell hoveredCell{-1, -1};
    int hoveredFighter = -1;
    int selectedSpell = -1;
    // The facts below are cleared by the screen whenever a lesson is done.
    bool turnEnded = false;
    bool pinged = false;
    bool specialSeen = false;
    // A spell was cast: chosen too, even when the choice and the cast came within one frame.
    bool spellCast = false;
    // The dummy has taken damage and the hit has been played back.
    bool dummyHit = false;
};

struct TutorialStep {
    sf::String title;
    sf::String text;
    bool showContinue = false;
    std::function<bool(const TutorialContext&)> done;
    // The fighters the lesson's text sends the player's eyes to, which the step panel leaves in view.
    bool namesPlayer = false;
    bool namesDummy = false;
    // The lesson sends the player to hover the special cells: one of each kind stays in view.
    bool namesSpecialCells = false;
};

// The lessons of the tutorial and the one in progress. Knows nothing of the
// screen: it moves on by at most one lesson per call of advance.
class TutorialScript {
public:
    TutorialScript();

    // The nine lessons; the sixth names the turn duration of the game data held
    // at the time of the call.
    static std::vector<TutorialStep> standardSteps();
    static std::vector<TutorialStep> standardSteps(int turnSeconds);

    void setCurrent(int n);
    // The lesson in progress; the last one once every lesson is done.
    const TutorialStep& currentStep() const;
    bool finished() const { return current >= static_cast<int>(steps.size()); }
    // True when the lesson in progress was completed by this call.
    bool advance(const TutorialContext& context);

    std::vector<TutorialStep> steps;
    int current = 0;
};

} // namespace sk
