/*
 * Runs the tutorial fight: the player against a dummy with lowered hit points on a fixed map, with
 * a step panel that follows a script of lessons. Each update ends the dummy's idle turns, may
 * demonstrate the first steps itself, and asks the script to advance from a context built from the
 * displayed state and from facts that the send override records. A finished lesson clears older
 * facts and shows a toast. layoutPanels keeps the step panel clear of the HUD and of what the
 * lesson names. Once the fight ends, a final panel offers free training, puzzles or back, which
 * leave turns into the next screen.
 */
#include "client/offline/TutorialScreen.h"

#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/rules/Loadouts.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"
#include "client/battle/BattleHud.h"
#include "client/lobby/LoginScreen.h"
#include "client/offline/PuzzleRules.h"
#include "client/offline/PuzzleSelectScreen.h"
#include "client/offline/TrainingSetupScreen.h"
#include "client/shell/AudioManager.h"
#include "client/shell/MakeLabel.h"
#include "client/ui/Gui.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>

namespace sk {

namespace {

const sf::Color kGold(255, 215, 0, 255);
const sf::Color kWellDone(120, 255, 120, 255);

// The warrior's default loadout, or none when the game data has no warrior.
std::vector<int> playerSpells(const battle::GameData& data)
{
    const battle::ClassDef* warrior = data.findClass(4);
    return warrior != nullptr ? battle::sanitizeLoadout(*warrior, {}) : std::vector<int>{};
}

} // namespace

TutorialScreen::TutorialScreen(ui::Gui* guiIn, Origin originIn, int autoSteps)
    : LocalBattleScreen(guiIn, kMapId), origin(originIn)
{
    construct(autoSteps);
}

TutorialScreen::TutorialScreen(ui::Gui* guiIn, Origin originIn, int autoSteps, Headless headlessTag)
    : LocalBattleScreen(guiIn, kMapId, headlessTag), origin(originIn), withDisplay_(false)
{
    construct(autoSteps);
}

void TutorialScreen::construct(int autoSteps)
{
    tickEngine = false;
    textFont.loadFromFile("./assets/font/OpenSans-Regular.ttf");
    const battle::GameData& data = GameDataStore::instance().ensureLoaded();

    // The dummy is placed and readied on a scratch engine, then starts the
    // real fight with its hit points lowered so that a few hits finish it.
    battle::BattleEngine scratch(&data, battleMap, 7);
    scratch.addFighter(1, 4, "Joueur", playerSpells(data), {"garde"}, "");
    // The dummy carries no spells; its id is kept for the context, the demonstrations and the
    // handling of the dummy's turns.
    dummyId = scratch.addFighter(2, 2, "Mannequin", {}, {"garde"}, "");
    scratch.startPlacement(clockMs);
    // A map with no start cell on that side leaves the dummy unplaced when it is readied.
    if (!battleMap.startCells[2].empty()) {
        scratch.place(dummyId, battleMap.startCells[2].front());
    }
    scratch.setReady(dummyId, true, clockMs);
    // Only the scratch engine's state is kept; the fight runs on a new engine built with the same
    // data, map and 7.
    battle::BattleState start = scratch.state;
    if (battle::Fighter* dummy = start.findFighter(dummyId)) {
        // A dummy at 120 hit points starts at 50; one already at 30 keeps 30.
        dummy->hp = std::min(dummy->hp, 50);
    }
    // The player is fighter 0, the id that context and the lessons use.
    setEngine(std::make_unique<battle::BattleEngine>(&data, battleMap, start, 7), 0);

    if (hud != nullptr) {
        hud->showLeaveButton("Quitter");
        // Turn timers and the turn alert are switched off, and Quitter goes through
        // onLeaveClicked, so that after the end it opens the final panel instead of leaving.
        hud->showTurnTimers = false;
        hud->turnAlertSeconds = 0;
        hud->leave = [this] { onLeaveClicked(); };
    }

    stepPanel = ui::Panel::create(ui::Layout2d("100%", "100%"));
    stepPanel->getRenderer()->setBackgroundColor(sf::Color(15, 15, 25, 230));
    stepPanel->getRenderer()->setBorders(ui::Borders(2.f));
    stepPanel->getRenderer()->setBorderColor(kGold);
    stepTitle = makeLabel(font, "", 19, kGold);
    stepTitle->setPosition(14.f, 10.f);
    stepPanel->add(stepTitle);
    stepText = makeLabel(textFont, "", 17, sf::Color::White);
    stepText->setPosition(14.f, 40.f);
    stepPanel->add(stepText);
    continueButton = ui::Button::create("Continuer");
    continueButton->setInheritedFont(font);
    continueButton->setTextSize(16);
    continueButton->setSize(130.f, 36.f);
    continueButton->onPress.connect([this] { onContinueClicked(); });
    stepPanel->add(continueButton);
    // Headless screens build the panel but never add it to a gui.
    if (withDisplay_ && gui != nullptr) {
        gui->add(stepPanel);
    }

    const int count = static_cast<int>(script.steps.size());
    // autoSteps sets how many steps are demonstrated. With 10 steps, 3 demonstrates the first
    // three and -1 none, while 12 demonstrates all ten and also opens the final panel once the end
    // summary shows.
    demoLimit = std::clamp(autoSteps, 0, count);
    finalAfterEnd = autoSteps > count;
    refreshStepPanel();
}

TutorialScreen::~TutorialScreen()
{
    // The step texts point to the text font.
    removeOwnWidgets();
}

void TutorialScreen::send(const std::string& code, const nlohmann::json& body)
{
    // Each code sets the fact a lesson waits for before the code reaches the base screen: Ct a
    // turn ended, CG a ping, CL a spell cast.
    if (code == "Ct") {
        facts.turnEnded = true;
    } else if (code == "CG") {
        facts.pinged = true;
    } else if (code == "CL") {
        facts.spellCast = true;
    }
    LocalBattleScreen::send(code, body);
}

TutorialContext TutorialScreen::context() const
{
    TutorialContext c;
    // Lessons read the displayed state, which is what the player sees, while the dummy's damage
    // comes from the engine's state.
    c.state = &displayed;
    c.map = &battleMap;
    c.playerId = 0;
    c.dummyId = dummyId;
    c.startCell = startCell;
    c.hoveredCell = hoveredCell;
    c.hoveredFighter = hoveredFighterId;
    c.selectedSpell = selectedSlot;
    c.turnEnded = facts.turnEnded;
    c.pinged = facts.pinged;
    c.specialSeen = facts.specialSeen;
    c.spellCast = facts.spellCast;
    const battle::Fighter* dummy = engine != nullptr ? engine->state.findFighter(dummyId) : nullptr;
    // The hit counts only once playback is idle, so the lesson is passed after the blow has been
    // shown.
    c.dummyHit = isPlaybackIdle() && dummy != nullptr && dummy->record.taken > 0;
    return c;
}

void TutorialScreen::handleEvents(sf::RenderWindow& windowIn, ui::Gui& guiIn)
{
    LocalBattleScreen::handleEvents(windowIn, guiIn);
    // Once the camera has fitted the map, it zooms in 12 % a single time and centres a little up
    // and left of the map's middle: on a 15-wide map, at x = 5.8.
    if (cameraFitted && !zoomApplied) {
        zoomApplied = true;
        camera.setZoom(camera.zoom * 1.12f);
        camera.centerOn(static_cast<float>(battleMap.width - 1) / 2.f - 1.2f,
                        static_cast<float>(battleMap.height - 1) / 2.f - 1.2f);
    }
    layoutPanels();
}

void TutorialScreen::update(float seconds)
{
    // The dummy does nothing by itself. While it holds the fight-phase turn and playback is idle,
    // time accumulates; after 0.8 s the screen ends its turn and flushes the engine's events to
    // the display.
    if (engine != nullptr && engine->state.phase == battle::Phase::FIGHT &&
        engine->state.currentFighterId() == dummyId && isPlaybackIdle()) {
        dummyIdleSeconds += seconds;
        if (dummyIdleSeconds >= 0.8f) {
            dummyIdleSeconds = 0.f;
            engine->endTurn(dummyId, clockMs);
            flushEngineEvents();
        }
    } else {
        dummyIdleSeconds = 0.f;
    }

    // When a demonstration runs past the last step, the final panel opens as soon as the end
    // summary is shown.
    if (finalAfterEnd && endShown && finalPanel == nullptr) {
        showFinal();
    }

    // A demonstration is attempted every 0.5 s, only below demoLimit and while nothing is playing
    // or awaiting an answer; demonstrateStep itself skips steps it has already done.
    if (!script.finished() && script.current < demoLimit && hasState && isPlaybackIdle() && !actionPending) {
        demoSeconds += seconds;
        if (demoSeconds >= 0.5f) {
            demoSeconds = 0.f;
            demonstrateStep(script.current);
        }
    }

    // The player's first cell in the fight is recorded once and passed to the lessons through
    // context.
    if (startCell.x < 0 && displayed.phase == battle::Phase::FIGHT) {
        if (const battle::Fighter* player = displayed.findFighter(0)) {
            startCell = player->cell;
        }
    }

    // At most one lesson advances per update, and reaching the end of the fight also completes the
    // script.
    const bool advanced = advanceLesson();
    if (advanced || finishAtTheEnd()) {
        lessonDone();
    }

    layoutPanels();
    LocalBattleScreen::update(seconds);
    // The fight may have ended in this update: the lesson the last blow completes counts (one lesson a frame), the
    // rest are skipped, and the panel says so and makes way for the summary before the frame that first shows the
    // summary is drawn.
    if (!script.finished() && displayed.phase == battle::Phase::ENDED) {
        if (!advanced) {
            advanceLesson();
        }
        finishAtTheEnd();
        lessonDone();
    }
    layoutPanels();
    // This is a snapshot of the facts for the next lessonDone, which keeps only the facts that
    // turned true after this point.
    factsAtLastUpdate_ = facts;
}

bool TutorialScreen::advanceLesson()
{
    // When advance returns true, the current step has already moved on, so the lesson just passed
    // is the one before current.
    if (!script.advance(context())) {
        return false;
    }
    // A line per lesson done lets whoever runs the program follow the player.
    const auto title = script.steps[static_cast<std::size_t>(script.current - 1)].title.toUtf8();
    std::cout << "Étape réussie : " << std::string(title.begin(), title.end()) << std::endl;
    return true;
}

bool TutorialScreen::finishAtTheEnd()
{
    if (script.finished() || displayed.phase != battle::Phase::ENDED) {
        return false;
    }
    // Jumps past every step, so the script counts as finished and the remaining lessons are
    // skipped.
    script.setCurrent(static_cast<int>(script.steps.size()));
    return true;
}

void TutorialScreen::lessonDone()
{
    // A fact already true at the previous update is cleared, while one set during this frame is
    // kept: a turn ended long ago no longer passes the next lesson, but a spell cast this frame
    // still can.
    forgetFactsBefore(factsAtLastUpdate_);
    toast(ui::fromUtf8(script.finished() ? "Tutoriel réussi !" : "Bien joué !"), kWellDone, 1.5f);
    refreshStepPanel();
}

void TutorialScreen::forgetFactsBefore(const Facts& before)
{
    facts.turnEnded = facts.turnEnded && !before.turnEnded;
    facts.pinged = facts.pinged && !before.pinged;
    facts.specialSeen = facts.specialSeen && !before.specialSeen;
    facts.spellCast = facts.spellCast && !before.spellCast;
}

void TutorialScreen::demonstrateStep(int step)
{
    const battle::Fighter* me = authoritative.findFighter(myFighterId);
    const battle::Fighter* dummy = authoritative.findFighter(dummyId);
    if (me == nullptr || dummy == nullptr) {
        return;
    }
    // Steps 7 and 8 may be demonstrated again: the ping takes several calls, and attacking takes
    // one action per call.
    const bool repeats = step == 7 || step == 8;
    // Step 0, placement, runs before the player may act; every other step waits for canActNow.
    if ((step == lastDemonstrated && !repeats) || (step != 0 && !canActNow())) {
        return;
    }
    lastDemonstrated = step;
    const battle::Cell dummyCell = dummy->cell;
    switch (step) {
    case 0:
        // Places the player on the first start cell of side 1, when there is one, then readies.
        if (!battleMap.startCells[1].empty()) {
            const battle::Cell cell = battleMap.startCells[1].front();
            send("CP", {{"x", cell.x}, {"y", cell.y}});
        }
        send("Cs", {{"ready", true}});
        break;
    case 1: {
        nlohmann::json path = nlohmann::json::array();
        // findPath gives the cells towards (4, 4), and each is sent as an [x, y] pair.
        for (const battle::Cell& cell : battle::findPath(authoritative, battleMap, *me, battle::Cell(4, 4))) {
            path.push_back({cell.x, cell.y});
        }
        sendAction("Cm", {{"path", path}});
        break;
    }
    case 2:
        // Nothing is sent here; the fact is set directly.
        facts.specialSeen = true;
        break;
    case 3:
        selectSpell(1);
        hoveredCell = dummyCell;
        break;
    case 4:
        // Casts slot 1, the spell step 3 selected, on the dummy's cell, then clears the selection.
        sendAction("CL", {{"slot", 1}, {"x", dummyCell.x}, {"y", dummyCell.y}});
        selectSpell(-1);
        break;
    case 5:
        sendAction("Ct", nlohmann::json::object());
        break;
    case 6:
        hoveredFighterId = dummyId;
        break;
    case 7:
        // Headless, the ping is sent directly; with a HUD, the wheel is opened on one call and
        // used on a later one.
        if (hud == nullptr) {
            send("CG", {{"x", dummyCell.x}, {"y", dummyCell.y}, {"kind", 1}});
        } else if (!hud->isPingWheelOpen()) {
            pingCell = dummyCell;
            const sf::Vector2f centre = demoWheelCentre();
            hud->openPingWheel(centre.x, centre.y);
            // Setting the timer to -1.5 makes the next attempt wait 2 s instead of 0.5, which
            // leaves the open wheel in view.
            demoSeconds = -1.5f;
        } else if (hud->ping) {
            hud->hidePingWheel();
            hud->ping(1);
        }
        break;
    case 8: {
        const battle::GameData& data = gameData();
        // Casts the first of slots 0 and 1 whose cost check returns nothing and whose targets
        // include the dummy's cell; with neither, the turn is ended.
        for (int slot = 0; slot < 2; ++slot) {
            const battle::SpellDef* spell = data.spellForSlot(*me, slot);
            if (spell == nullptr || !battle::checkCastCost(*me, *spell).empty()) {
                continue;
            }
            const std::vector<battle::Cell> targets = battle::validTargets(authoritative, battleMap, data, *me, *spell);
            if (std::find(targets.begin(), targets.end(), dummyCell) != targets.end()) {
                sendAction("CL", {{"slot", slot}, {"x", dummyCell.x}, {"y", dummyCell.y}});
                return;
            }
        }
        sendAction("Ct", nlohmann::json::object());
        break;
    }
    default:
        break;
    }
}

void TutorialScreen::refreshStepPanel()
{
    const int count = static_cast<int>(script.steps.size());
    if (!script.finished()) {
        const TutorialStep& step = script.currentStep();
        // Steps are numbered from 1: with current at 2 of 10, the title reads "Étape 3/10 - "
        // followed by the step title.
        stepTitle->setText(ui::fromUtf8("Étape " + std::to_string(script.current + 1) + "/" + std::to_string(count) +
                                        " - ") +
                           step.title);
        stepText->setText(step.text);
        continueButton->setVisible(step.showContinue);
    } else {
        stepTitle->setText(ui::fromUtf8("Tutoriel terminé !"));
        stepText->setText(ui::fromUtf8("Le bilan présente vos hauts faits. Cliquez sur Fermer pour la suite."));
        continueButton->setVisible(false);
    }
    // Zeroing the stored width makes the next layoutPanels see a new size and place the panel
    // again for the new text.
    lastLayoutSize.x = 0.f;
}

void TutorialScreen::layoutPanels()
{
    if (gui == nullptr) {
        return;
    }
    const sf::Vector2f view = gui->getView().getSize();
    const HudKeepClear clear = hudKeepClear(hud.get(), view, false);
    const std::vector<battle::Cell> standing = standingFighterCells(displayed);
    // The panel is placed again only when the view, the HUD's clearances, the zoom or the standing
    // fighters' cells change.
    if (view == lastLayoutSize && clear == lastHud && zoomApplied == laidOutOverFramedMap &&
        standing == laidOutFighters) {
        return;
    }
    lastLayoutSize = view;
    lastHud = clear;
    laidOutOverFramedMap = zoomApplied;
    laidOutFighters = standing;
    // fit wraps the text to the panel width, less the margins and, when the button shows, its 146
    // pixels. It returns the panel height, at least 84, and puts the button in the bottom right
    // corner.
    const auto fit = [this](float width) {
        stepText->setMaximumTextWidth(width - 28.f - (continueButton->isVisible() ? 146.f : 0.f));
        // Setting the same text again rewraps it at the new width.
        stepText->setText(stepText->getText());
        const float height = std::max(stepText->getSize().y + 54.f, 84.f);
        continueButton->setPosition(width - 144.f, height - 48.f);
        return height;
    };
    // The preferred width is the view width less 760, kept between 480 and 760: 1920 gives 760,
    // 1280 gives 520 and 1000 gives 480.
    const float d = std::max(480.f, std::min(760.f, view.x - 760.f));
    // Where the HUD leaves too little room, the panel narrows rather than hide what the lesson talks about; its
    // text keeps some width beside the "Continuer" button.
    const float narrowest = continueButton->isVisible() ? 420.f : 320.f;
    // Once the summary is up, the panel that points to it keeps by it, in a place that neither the mouse nor the
    // order in which the end came can change.
    const ui::Panel::Ptr& summary = hud != nullptr ? hud->endPanel() : nullptr;
    // Before the camera frames the map nothing tells where the fighters will show.
    const std::vector<sf::FloatRect> fighters =
        zoomApplied ? fightersShown(camera, view, displayed) : std::vector<sf::FloatRect>{};
    sf::FloatRect place;
    if (summary != nullptr && summary->isVisible()) {
        place = placeBySummary(sf::FloatRect(summary->getAbsolutePosition(), summary->getSize()), d, narrowest, fit,
                               clear, fighters);
    }
    // Without a visible summary, or when no place beside it fits, the panel goes beside the turn
    // order, 52 pixels from the top, away from the fighters and the lesson's cells.
    if (place.width <= 0.f) {
        place = placeOffFighters({panelXBesideTurnOrder(view.x, d, clear.turnOrderLeft), 52.f}, d, 480.f, fit, clear,
                                 fighters, shownLesson(view), true, narrowest);
    }
    stepPanel->setSize(place.width, fit(place.width));
    stepPanel->setPosition(place.left, place.top);
    settleScreenPanel(hud.get(), camera, view, sf::FloatRect(stepPanel->getPosition(), stepPanel->getSize()),
                      fighters, shownLesson(view));
    if (finalPanel != nullptr) {
        // The 860 by 680 final panel is centred, never closer than 10 pixels to the top.
        finalPanel->setPosition((view.x - 860.f) / 2.f, std::max((view.y - 680.f) / 2.f, 10.f));
    }
}

sf::Vector2f TutorialScreen::demoWheelCentre() const
{
    // Without a gui the view is zero-sized, and the centre is (0, 0).
    const sf::Vector2f view = gui != nullptr ? gui->getView().getSize() : sf::Vector2f();
    const sf::Vector2f centre = view / 2.f;
    if (hud == nullptr || hud->pingWheel() == nullptr) {
        return centre;
    }
    const sf::Vector2f size = hud->pingWheel()->getSize();
    // As the HUD places the wheel around a point: inside the window.
    const sf::FloatRect atCentre(std::max(0.f, std::min(centre.x - size.x / 2.f, view.x - size.x)),
                                 std::max(0.f, std::min(centre.y - size.y / 2.f, view.y - size.y)), size.x, size.y);
    const sf::FloatRect panel(stepPanel->getPosition(), stepPanel->getSize());
    // The window centre is kept unless the wheel there would cover a visible step panel: in a 1280
    // by 720 view, a 300 by 300 wheel spans 490 to 790 across and 210 to 510 down.
    if (!stepPanel->isVisible() || !atCentre.intersects(panel)) {
        return centre;
    }
    // The lesson reads its text while the wheel is open: the wheel finds a place clear of the step panel and of
    // the HUD, sparing the dummy it is about where it can.
    HudKeepClear clear = hudKeepClear(hud.get(), view, false);
    // The step panel joins the HUD's parts as a place to avoid.
    clear.others.push_back(panel);
    const sf::FloatRect place = placeClearOfHud({atCentre.left, atCentre.top}, size.x, size.x,
                                                [&size](float) { return size.y; }, clear, shownLesson(view));
    // The returned point is the middle of the chosen rectangle, since openPingWheel is given a
    // centre.
    return {place.left + size.x / 2.f, place.top + size.y / 2.f};
}

std::vector<sf::FloatRect> TutorialScreen::shownLesson(sf::Vector2f view) const
{
    // Before the camera frames the map nothing tells where the fighters will show.
    if (!zoomApplied) {
        return {};
    }
    std::vector<battle::Cell> fighters;
    const auto add = [&](int id, bool named) {
        const battle::Fighter* fighter = displayed.findFighter(id);
        // Only fighters that the current step names, and that are alive, are added.
        if (named && fighter != nullptr && fighter->alive) {
            fighters.push_back(fighter->cell);
        }
    };
    // Once every lesson is done, the end of the fight is what there is to see.
    const bool finished = script.finished();
    add(myFighterId, finished || script.currentStep().namesPlayer);
    add(dummyId, finished || script.currentStep().namesDummy);
    // The placement lesson asks for a click on one of the player's start cells.
    std::vector<battle::Cell> cells =
        displayed.phase == battle::Phase::PLACEMENT ? battleMap.startCells[1] : std::vector<battle::Cell>{};
    if (!finished && script.currentStep().namesSpecialCells) {
        // With no player found, distances are measured from a default-constructed Cell.
        const battle::Fighter* player = displayed.findFighter(myFighterId);
        const std::vector<battle::Cell> nearest =
            specialCellsInSight(view, player != nullptr ? player->cell : battle::Cell());
        cells.insert(cells.end(), nearest.begin(), nearest.end());
    }
    return shownOnMap(camera, view, fighters, cells);
}

std::vector<battle::Cell> TutorialScreen::specialCellsInSight(sf::Vector2f view, battle::Cell from) const
{
    // Embers, springs and tall grass: of each kind, one the player already sees where there is one, since the map
    // need not move for it, and of those the one the player reaches first.
    const std::vector<sf::FloatRect> hudParts = partsOverTheMap(hudKeepClear(hud.get(), view, false));
    const auto inSight = [&](battle::Cell c) {
        const std::vector<sf::FloatRect> shown = shownOnMap(camera, view, {}, {c});
        // shownOnMap with one cell gives one rectangle; the cell is in sight when that rectangle
        // lies inside the view and under no HUD part over the map.
        const sf::FloatRect& r = shown.front();
        return r.left >= 0.f && r.top >= 0.f && r.left + r.width <= view.x && r.top + r.height <= view.y &&
               std::none_of(hudParts.begin(), hudParts.end(),
                            [&](const sf::FloatRect& part) { return r.intersects(part); });
    };
    const std::function<bool(battle::Cell)> kinds[] = {
        [this](battle::Cell c) { return battleMap.cellDamage(c) > 0; },
        [this](battle::Cell c) { return battleMap.cellHeal(c) > 0; },
        [this](battle::Cell c) { return battleMap.blocksSight(c); },
    };
    std::vector<battle::Cell> nearest;
    for (const auto& ofKind : kinds) {
        std::optional<battle::Cell> best;
        bool bestSeen = false;
        const auto distance = [&from](battle::Cell c) { return std::abs(c.x - from.x) + std::abs(c.y - from.y); };
        for (int y = 0; y < battleMap.height; ++y) {
            for (int x = 0; x < battleMap.width; ++x) {
                const battle::Cell cell(x, y);
                // Only walkable cells of the kind count.
                if (!battleMap.isWalkable(cell) || !ofKind(cell)) {
                    continue;
                }
                const bool seen = inSight(cell);
                // A seen cell beats any unseen one, then the smaller Manhattan distance wins, and
                // on a tie the earlier cell in row order stays: a seen cell 9 away beats an unseen
                // one 2 away.
                if (!best || (seen && !bestSeen) || (seen == bestSeen && distance(cell) < distance(*best))) {
                    best = cell;
                    bestSeen = seen;
                }
            }
        }
        // A kind the map lacks adds nothing, so the result holds zero to three cells.
        if (best) {
            nearest.push_back(*best);
        }
    }
    return nearest;
}

void TutorialScreen::onLeaveClicked()
{
    // After the fight has ended, Quitter opens the final panel instead of leaving; before that,
    // the screen leaves with whatever exitChoice it holds.
    if (displayed.phase == battle::Phase::ENDED) {
        showFinal();
        return;
    }
    leaveRequested = true;
}

void TutorialScreen::onFreeTrainingClicked()
{
    exitChoice = 1;
    leaveRequested = true;
}

void TutorialScreen::onPuzzlesClicked()
{
    exitChoice = 2;
    leaveRequested = true;
}

void TutorialScreen::onBackClicked()
{
    exitChoice = 0;
    leaveRequested = true;
}

void TutorialScreen::showFinal()
{
    // The panel opens only once, and the step panel is hidden for it.
    if (finalPanel != nullptr) {
        return;
    }
    stepPanel->setVisible(false);
    finalPanel = ui::Panel::create(ui::Layout2d(860.f, 680.f));
    finalPanel->getRenderer()->setBackgroundColor(sf::Color(15, 15, 25, 255));
    finalPanel->getRenderer()->setBorders(ui::Borders(2.f));
    finalPanel->getRenderer()->setBorderColor(kGold);
    ui::Label::Ptr title = makeLabel(font, ui::fromUtf8("Prêt pour le tournoi !"), 30, kGold);
    title->setPosition(26.f, 20.f);
    finalPanel->add(title);
    const battle::GameRules& rules = gameData().rules;
    // The turn time and the time bank are read from the game rules.
    const std::string body =
        "Le jour du tournoi, vous jouerez en équipe de deux contre une autre équipe.\n\n-  Avant chaque match, "
        "choisissez votre classe et emportez 4 de ses 7 sorts (dont un sort de terrain). Le bloc « Votre "
        "coéquipier » montre sa classe et vos combinaisons possibles.\n-  Talents : chaque match joué vous en fait "
        "gagner un (3 au plus), à choisir avant chaque match. Le talent Garde, qui vous a protégé ici, en est un.\n-  "
        "Bannissement, si l'organisateur l'a prévu : chaque équipe interdit une classe à l'autre avant le match.\n-  "
        "On gagne en mettant l'équipe adverse hors combat, ou en tenant la zone dorée au centre de la carte. Si "
        "l'organisateur les active, des orbes (soin, énergie, protection) apparaissent au centre.\n"
        "-  Un tour dure " +
        std::to_string(rules.turnSeconds) + " s ; au-delà, votre réserve de " + std::to_string(rules.timeBankSeconds) +
        " s pour tout le combat s'entame.\n"
        "-  Seul dans votre équipe, ou si votre coéquipier est absent : vous jouez les deux personnages.\n-  En "
        "combat, H affiche l'aide des commandes. Parlez avec votre coéquipier : les signaux (Alt + clic : Ici, "
        "Attaquez, Repli, Danger) et les combinaisons de sorts font la différence.\n\nHauts faits, victoires et "
        "énigmes débloquent des apparences ; bouton Options : mode daltonien, taille du texte. Entraînez-vous contre "
        "l'ordinateur (jusqu'au niveau Difficile), résolvez les énigmes, et gardez le guide du joueur à côté du "
        "clavier !";
    ui::Label::Ptr text = makeLabel(textFont, ui::fromUtf8(body), 18, sf::Color::White);
    text->setMaximumTextWidth(808.f);
    // Setting the text again wraps it at 808 pixels.
    text->setText(text->getText());
    text->setPosition(26.f, 78.f);
    finalPanel->add(text);
    struct Choice {
        const char* label;
        float x;
        bool gold;
        void (TutorialScreen::*action)();
    };
    // Each button calls its member function through the pointer captured together with this.
    for (const Choice& choice : {Choice{"Entraînement libre", 50.f, true, &TutorialScreen::onFreeTrainingClicked},
                                 Choice{"Énigmes", 310.f, false, &TutorialScreen::onPuzzlesClicked},
                                 Choice{"Retour", 570.f, false, &TutorialScreen::onBackClicked}}) {
        ui::Button::Ptr button = ui::Button::create(choice.label);
        button->setInheritedFont(font);
        button->setTextSize(18);
        button->setSize(240.f, 46.f);
        button->setPosition(choice.x, 610.f);
        if (choice.gold) {
            button->getRenderer()->setBackgroundColor(sf::Color(255, 215, 0, 220));
        }
        const auto action = choice.action;
        button->onPress.connect([this, action] { (this->*action)(); });
        finalPanel->add(button);
    }
    if (withDisplay_ && gui != nullptr) {
        gui->add(finalPanel);
    }
    // Forces the next layoutPanels to run, which centres the new panel.
    lastLayoutSize.x = 0.f;
}

void TutorialScreen::leave()
{
    removeOwnWidgets();
    resetWindowView();
    AudioManager::instance().playMenuMusic();
    Screen* successor = nullptr;
    // exitChoice 2 opens the puzzles. exitChoice 1, or any exit from a tutorial opened from the
    // training setup, returns to that setup. Otherwise the login screen opens.
    if (exitChoice == 2) {
        successor = new PuzzleSelectScreen(gui);
    } else if (exitChoice == 1 || origin == Origin::TrainingSetup) {
        successor = new TrainingSetupScreen(gui);
    } else {
        successor = new LoginScreen(gui);
    }
    handOver(successor);
}

} // namespace sk
