#pragma once

#include "BattleEngineLib/content/Puzzle.h"
#include "client/offline/HudClearance.h"
#include "client/offline/LocalBattleScreen.h"
#include "client/offline/PuzzleRules.h"
#include "client/ui/Button.h"
#include "client/ui/Label.h"
#include "client/ui/Panel.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>

class ClientSettings;

namespace sk {

// One puzzle of the catalogue played on a local fight: every enemy must be
// out of the fight before the enemy team's first turn, with every roll at its
// minimum. A panel at the top shows the goal, the hint and the verdict; the
// demonstration plays the stored solution by itself.
class PuzzleScreen : public LocalBattleScreen {
public:
    enum class ExitAction { BackToList = 0, Restart = 1, Next = 2 };

    PuzzleScreen(ui::Gui* gui, int puzzleIndex, bool showSolution);
    // Without a display (tests): no window, no HUD, no panel drawn.
    PuzzleScreen(ui::Gui* gui, int puzzleIndex, bool showSolution, Headless);
    ~PuzzleScreen() override;

    // Frames the opening and places the goal panel with the rest of the layout, so that the first frame
    // shows them in place.
    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void leave() override;

    void onHintClicked();
    void onRestartClicked();
    void onNextClicked();
    void onBackToList();

    // The view a puzzle opens on, over a camera already fitted to the map: a
    // little more of the map, a little lower, so that the panel over the top
    // of the window hides less of it.
    static void frameOpening(Camera& camera, int mapWidth, int mapHeight);
    // Turn timers off and "Quitter" back to the list: a puzzle has no clock.
    void prepareHud();

    void playSolutionStep(float seconds);
    void judge();
    void refreshPanel();
    void layoutPanel();
    // Where the fighters and the cells the solution plays on show in a view of that size.
    std::vector<sf::FloatRect> shownPuzzle(sf::Vector2f view) const;

    int puzzleIndex = 0;
    PuzzleDef puzzle;
    bool showSolution = false;
    PuzzleSolutionPlayer solution;
    PuzzleVerdict state = PuzzleVerdict::Playing;
    ExitAction exitAction = ExitAction::BackToList;
    bool hintShown = false;
    bool zoomApplied = false;
    // False for an index outside the catalogue or a puzzle the engine could
    // not set up: such a screen is never judged and never records anything.
    bool playable = false;
    // Where solved puzzles are recorded; null for the process-wide settings.
    ClientSettings* settings = nullptr;
    sf::Vector2f lastLayoutSize;
    // The HUD as the last panel layout kept clear of it.
    HudKeepClear lastHud;
    // Whether the last panel layout knew where the camera shows the map.
    bool laidOutOverFramedMap = false;
    // Where the fighters stood at the last panel layout: the panel finds its place again once one has moved.
    std::vector<battle::Cell> laidOutFighters;
    sf::Font panelFont;
    ui::Panel::Ptr panel;
    ui::Label::Ptr titleLabel;
    ui::Label::Ptr textLabel;
    ui::Button::Ptr hintButton;
    ui::Button::Ptr restartButton;
    ui::Button::Ptr nextButton;
    ui::Button::Ptr listButton;

private:
    void construct(int index, bool withDisplay);
    ui::Button::Ptr makeButton(const char* text, float width);
};

} // namespace sk
