/*
 * Runs one puzzle of the catalogue as a local fight, framed by a goal panel with hint, restart,
 * next-puzzle and list buttons. Construction copies the puzzle definition, builds its starting
 * state, and hands the base screen an engine whose rolls are at their minimum; the panel widgets
 * are built after that. Each frame, update first plays a step of the stored solution when
 * demonstrating, then judges the position once playback is idle, then lays the panel out again.
 * handleEvents frames the camera once the base has fitted it. The buttons only record an exit
 * action, and leave turns that action into the next screen: the same puzzle, the next one, or the
 * list.
 */
#include "client/offline/PuzzleScreen.h"

#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "client/battle/BattleHud.h"
#include "client/offline/PuzzleSelectScreen.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/AudioManager.h"
#include "client/shell/ClientSettings.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>

namespace sk {

namespace {

// Called in the base-class initializer, before the puzzle member is set, so it looks the puzzle up
// again; an index outside the catalogue gives map 0.
int mapOf(int index)
{
    const PuzzleDef* def = puzzleAt(puzzleCatalogue(), index);
    return def != nullptr ? def->map : 0;
}

} // namespace

// The two constructors differ only in the base's headless tag and in whether construct adds the
// panel to the gui.
PuzzleScreen::PuzzleScreen(ui::Gui* guiIn, int index, bool demo)
    : LocalBattleScreen(guiIn, mapOf(index)), puzzleIndex(index), showSolution(demo)
{
    construct(index, true);
}

PuzzleScreen::PuzzleScreen(ui::Gui* guiIn, int index, bool demo, Headless headlessTag)
    : LocalBattleScreen(guiIn, mapOf(index), headlessTag), puzzleIndex(index), showSolution(demo)
{
    construct(index, false);
}

void PuzzleScreen::construct(int index, bool withDisplay)
{
    swallowEnd = true;
    panelFont.loadFromFile("./assets/font/OpenSans-Regular.ttf");
    // An index outside the catalogue leaves puzzle at its default value and start empty, which
    // isPlayablePuzzle then reports as unplayable.
    const PuzzleDef* def = puzzleAt(puzzleCatalogue(), index);
    if (def != nullptr) {
        puzzle = *def;
    }

    const battle::GameData& data = GameDataStore::instance().ensureLoaded();
    battle::BattleState start;
    if (def != nullptr) {
        buildPuzzleState(start, data, battleMap, puzzle);
    }
    playable = isPlayablePuzzle(def, start);
    auto fight = std::make_unique<battle::BattleEngine>(&data, battleMap, start, 1);
    // Minimum rolls make every play of the same actions give the same result, so the stored
    // solution and the verdict do not depend on chance.
    fight->rollMode = battle::RollMode::MINIMUM;
    // The view follows the first team-1 fighter that is not piloted; when there is none it stays
    // on id 0.
    int viewer = 0;
    for (const battle::Fighter& fighter : start.fighters) {
        if (fighter.team == 1 && !fighter.piloted) {
            viewer = fighter.id;
            break;
        }
    }
    setEngine(std::move(fight), viewer);

    // The HUD is set up before the panel; in headless mode there is none and prepareHud returns at
    // once.
    prepareHud();

    // A starting size only: layoutPanel resizes and moves the panel from the window and the HUD.
    panel = ui::Panel::create(ui::Layout2d(520.f, 120.f));
    panel->getRenderer()->setBackgroundColor(sf::Color(15, 15, 25, 235));
    panel->getRenderer()->setBorders(ui::Borders(2.f));
    panel->getRenderer()->setBorderColor(sf::Color(255, 215, 0, 255));
    titleLabel = ui::Label::create();
    // The title uses the base screen's font and the body text uses panelFont, which lives in this
    // screen; that is why the destructor removes the widgets first.
    titleLabel->setInheritedFont(font);
    titleLabel->setTextSize(19);
    titleLabel->setPosition(14.f, 10.f);
    panel->add(titleLabel);
    textLabel = ui::Label::create();
    textLabel->setInheritedFont(panelFont);
    textLabel->setTextSize(16);
    textLabel->getRenderer()->setTextColor(sf::Color::White);
    textLabel->setPosition(14.f, 40.f);
    panel->add(textLabel);
    // makeButton adds to panel, so the panel must exist first; each button keeps the fixed width
    // given here, and layoutPanel only positions them.
    hintButton = makeButton("Indice", 120.f);
    hintButton->onPress.connect([this] { onHintClicked(); });
    restartButton = makeButton("Recommencer", 175.f);
    restartButton->onPress.connect([this] { onRestartClicked(); });
    nextButton = makeButton("Énigme suivante", 210.f);
    nextButton->getRenderer()->setBackgroundColor(sf::Color(255, 215, 0, 220));
    nextButton->onPress.connect([this] { onNextClicked(); });
    listButton = makeButton("Énigmes", 130.f);
    listButton->onPress.connect([this] { onBackToList(); });
    // Headless screens still build every widget, so refreshPanel and the judging code can use
    // them, but the panel is never shown.
    if (withDisplay && gui != nullptr) {
        gui->add(panel);
    }
    // Fills the title, text and button visibility for the Playing state.
    refreshPanel();
}

PuzzleScreen::~PuzzleScreen()
{
    // The panel's texts point to the panel font.
    removeOwnWidgets();
}

void PuzzleScreen::prepareHud()
{
    if (hud == nullptr) {
        return;
    }
    hud->showTurnTimers = false;
    hud->turnAlertSeconds = 0;
    hud->showLeaveButton("Quitter");
    // Leaving from the HUD goes through the same path as the "Énigmes" button.
    hud->leave = [this] { onBackToList(); };
}

// Example: on a 15 by 17 map the camera zooms in by 12% and centres on (5.8, 6.8), that is (14 ×
// 0.5 − 1.2, 16 × 0.5 − 1.2).
void PuzzleScreen::frameOpening(Camera& camera, int mapWidth, int mapHeight)
{
    camera.setZoom(camera.zoom * 1.12f);
    camera.centerOn(static_cast<float>(mapWidth - 1) * 0.5f - 1.2f, static_cast<float>(mapHeight - 1) * 0.5f - 1.2f);
}

// Every button is 34 high with text size 15 and joins the panel; its position is set only by
// layoutPanel.
ui::Button::Ptr PuzzleScreen::makeButton(const char* text, float width)
{
    ui::Button::Ptr button = ui::Button::create(text);
    button->setInheritedFont(font);
    button->setTextSize(15);
    button->setSize(width, 34.f);
    panel->add(button);
    return button;
}

void PuzzleScreen::onHintClicked()
{
    // The hint stays shown for the rest of this screen; a restart builds a new screen with
    // hintShown false.
    hintShown = true;
    refreshPanel();
}

void PuzzleScreen::onRestartClicked()
{
    // The click only records the choice and raises leaveRequested; leave reads exitAction to pick
    // the successor.
    exitAction = ExitAction::Restart;
    leaveRequested = true;
}

void PuzzleScreen::onNextClicked()
{
    exitAction = ExitAction::Next;
    leaveRequested = true;
}

void PuzzleScreen::onBackToList()
{
    exitAction = ExitAction::BackToList;
    leaveRequested = true;
}

void PuzzleScreen::handleEvents(sf::RenderWindow& windowIn, ui::Gui& guiIn)
{
    LocalBattleScreen::handleEvents(windowIn, guiIn);
    // zoomApplied makes the framing happen once: frameOpening multiplies the zoom, so calling it
    // every frame would keep zooming in.
    if (cameraFitted && !zoomApplied) {
        zoomApplied = true;
        frameOpening(camera, battleMap.width, battleMap.height);
    }
    // Laid out after the events, so a resize is followed in the same frame.
    layoutPanel();
}

void PuzzleScreen::update(float seconds)
{
    if (mapMissing) {
        // Only the command line can ask for a puzzle that is not there: the
        // list lets the player pick one instead of a missing-map notice.
        onBackToList();
        // The exit action is set before leave, so leave picks the list.
        leave();
        return;
    }
    // The order matters: the solution step may send an action, judge then sees the settled state,
    // and the panel is placed before the base update draws the HUD.
    playSolutionStep(seconds);
    judge();
    layoutPanel();
    LocalBattleScreen::update(seconds);
    // The fight's update fills the heads-up display the panel keeps clear of:
    // a fighter panel that shows for the first time moves the goal aside
    // before the frame is drawn.
    if (currentScreen() == this) {
        // The base update can hand the screen over, after which the widgets are gone; the second
        // layout is skipped then.
        layoutPanel();
    }
}

void PuzzleScreen::playSolutionStep(float seconds)
{
    // Only the demonstration plays the solution, and only until a verdict is reached.
    if (!showSolution || state != PuzzleVerdict::Playing) {
        return;
    }
    // The solution player gets this readiness, so it issues the next command only when the fighter
    // may act, no animation runs and no sent action is still waiting.
    const bool ready = canActNow() && isPlaybackIdle() && !actionPending;
    const PuzzleSolutionCommand command =
        solution.step(seconds, puzzle.solution, ready, controlledFighter(), selectedSlot);
    // A Show command selects the spell and hovers its target so the viewer sees the aim before the
    // matching Send.
    if (command.kind == PuzzleSolutionCommand::Show) {
        selectSpell(command.slot);
        hoveredCell = command.target;
    } else if (command.kind == PuzzleSolutionCommand::Send) {
        sendAction(command.code, command.body);
        // After a send with code "CL" the spell selection is cleared.
        if (command.code == "CL") {
            selectSpell(-1);
        }
    }
}

void PuzzleScreen::judge()
{
    // Waiting for idle playback keeps the verdict from showing before the animations that lead to
    // it have ended; leaving Playing makes judging happen only once.
    if (state != PuzzleVerdict::Playing || engine == nullptr || !isPlaybackIdle()) {
        return;
    }
    const PuzzleVerdict verdict = judgePuzzle(engine->state, playable);
    if (verdict == PuzzleVerdict::Solved) {
        state = verdict;
        // Recording goes to the injected settings when given, else to the process-wide ones.
        ClientSettings& saved = settings != nullptr ? *settings : ClientSettings::instance();
        const AppearanceStore appearances(saved, []() -> const battle::GameData& {
            return GameDataStore::instance().ensureLoaded();
        });
        // The unlocked appearances are read before the solve is recorded, so the loop below can
        // report exactly the ones this solve unlocked.
        const std::vector<std::string> before = appearances.unlockedAppearances();
        const auto record = recordSolvedPuzzle(saved, puzzle);
        toast(ui::fromUtf8("Énigme réussie !"), sf::Color(120, 255, 120, 255), 2.f);
        if (record && !*record) {
            // Solved all the same, and kept in the settings: a later save writes it.
            const sf::String failure = ui::fromUtf8(record->failureText());
            toast(failure, sf::Color(255, 140, 110, 255), 4.f);
            logLine(failure, sf::Color(255, 140, 110, 255));
        }
        // Each appearance absent from the earlier list gets its own toast and log line; when none
        // is new, only the success toast shows.
        for (const std::string& id : appearances.unlockedAppearances()) {
            if (std::find(before.begin(), before.end(), id) != before.end()) {
                continue;
            }
            const sf::String line =
                ui::fromUtf8("Énigme réussie ! Nouvelle apparence débloquée : " + appearances.appearanceName(id));
            toast(line, sf::Color(255, 215, 70, 255), 4.f);
            logLine(line, sf::Color(255, 215, 70, 255));
        }
        refreshPanel();
    } else if (verdict == PuzzleVerdict::Failed) {
        // A failure only changes the panel: nothing is recorded.
        state = verdict;
        refreshPanel();
    }
}

void PuzzleScreen::refreshPanel()
{
    // The catalogue size lets the panel text tell whether a next puzzle exists.
    const int count = static_cast<int>(puzzleCatalogue().size());
    const PuzzlePanelText text = puzzlePanelText(state, puzzleIndex, count, puzzle, hintShown, playable);
    titleLabel->setText(text.title);
    titleLabel->getRenderer()->setTextColor(text.titleColour);
    textLabel->setText(text.text);
    hintButton->setVisible(text.hintVisible);
    restartButton->setText(text.restartLabel);
    restartButton->setVisible(text.restartVisible);
    nextButton->setVisible(text.nextVisible);
    // The list button is the only one shown in every state.
    listButton->setVisible(true);
    // Zeroing the last size makes the next layoutPanel run in full, since the new text can change
    // the panel's height.
    lastLayoutSize = sf::Vector2f();
}

void PuzzleScreen::layoutPanel()
{
    if (gui == nullptr) {
        return;
    }
    const sf::Vector2f view = gui->getView().getSize();
    // Once solved, the panel leaves the toasts' line free for the success and the appearances it unlocks.
    const HudKeepClear clear = hudKeepClear(hud.get(), view, state == PuzzleVerdict::Solved);
    const std::vector<battle::Cell> standing = standingFighterCells(displayed);
    // Nothing is laid out again unless the window size, the HUD clearance, the camera framing or a
    // fighter's cell changed since the last layout.
    if (view == lastLayoutSize && clear == lastHud && zoomApplied == laidOutOverFramedMap &&
        standing == laidOutFighters) {
        return;
    }
    lastLayoutSize = view;
    lastHud = clear;
    laidOutOverFramedMap = zoomApplied;
    laidOutFighters = standing;
    // Lays the text and the buttons out for a panel width and gives the panel's height; buttons that no longer
    // fit on the row start another one.
    const auto fit = [this](float width) {
        textLabel->setMaximumTextWidth(width - 28.f);
        // Setting the text again after changing the maximum width lets the label's size follow the
        // new wrap before its height is read.
        textLabel->setText(textLabel->getText());
        const float top = textLabel->getSize().y + 48.f;
        sf::Vector2f at(14.f, top);
        for (const ui::Button::Ptr& button : {hintButton, restartButton, nextButton, listButton}) {
            if (!button->isVisible()) {
                continue;
            }
            // The at.x > 14 test keeps a button wider than the row on a row of its own instead of
            // pushing it down again.
            if (at.x > 14.f && at.x + button->getSize().x > width - 14.f) {
                at = sf::Vector2f(14.f, at.y + 44.f);
            }
            button->setPosition(at);
            at.x += button->getSize().x + 10.f;
        }
        return at.y + 46.f;
    };
    const float w = puzzlePanelWidth(view.x);
    // Before the camera frames the map nothing tells where the fighters will show.
    const std::vector<sf::FloatRect> fighters =
        zoomApplied ? fightersShown(camera, view, displayed) : std::vector<sf::FloatRect>{};
    // placeOffFighters gets the fit lambda so it can measure the panel's height for each width it
    // tries.
    const sf::FloatRect place = placeOffFighters({panelXBesideTurnOrder(view.x, w, clear.turnOrderLeft), 52.f}, w,
                                                 520.f, fit, clear, fighters, shownPuzzle(view));
    // fit runs again at the chosen width, so the buttons end up placed for that width and not for
    // the last one tried.
    panel->setSize(place.width, fit(place.width));
    panel->setPosition(place.left, place.top);
    settleScreenPanel(hud.get(), camera, view, sf::FloatRect(panel->getPosition(), panel->getSize()), fighters,
                      shownPuzzle(view));
}

std::vector<sf::FloatRect> PuzzleScreen::shownPuzzle(sf::Vector2f view) const
{
    // Before the camera frames the map nothing tells where the fighters will show.
    if (!zoomApplied) {
        return {};
    }
    // Covers both the fighters' cells and the cells the solution plays on, so the panel can avoid
    // hiding either.
    return shownOnMap(camera, view, standingFighterCells(displayed), puzzleSolutionCells(puzzle));
}

void PuzzleScreen::leave()
{
    // Widgets go before the successor is built, while the fonts they point to still exist.
    removeOwnWidgets();
    resetWindowView();
    const int count = static_cast<int>(puzzleCatalogue().size());
    Screen* successor = nullptr;
    if (exitAction == ExitAction::Restart) {
        // A restart never plays the demonstration, even from a demonstration.
        successor = new PuzzleScreen(gui, puzzleIndex, false);
    } else if (exitAction == ExitAction::Next && puzzleIndex + 1 < count) {
        successor = new PuzzleScreen(gui, puzzleIndex + 1, false);
    } else {
        // Menu music starts only on the way back to the list; a restart or next puzzle keeps the
        // music playing.
        AudioManager::instance().playMenuMusic();
        successor = new PuzzleSelectScreen(gui);
    }
    handOver(successor);
}

} // namespace sk
