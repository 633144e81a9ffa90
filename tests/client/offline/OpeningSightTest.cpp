// What every puzzle and every lesson of the tutorial opens on, as the renderer draws it: no fighter's body hides
// another's, and the fighters and cells the text sends the player to lie inside the window and clear of the screen's
// panel and of every panel of the HUD, at the window and text sizes players use. And once a puzzle is solved or the
// tutorial is won, the toasts and the summary's title are clear of the screen's panel.

#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "client/battle/BattleHud.h"
#include "client/battle/OptionsPanel.h"
#include "client/offline/PuzzleRules.h"
#include "client/offline/PuzzleScreen.h"
#include "client/offline/TutorialScreen.h"
#include "client/ui/Gui.h"
#include "client/ui/UiTestSupport.h"
#include "FramingSupport.h"
#include "support/LayoutRects.h"
#include "support/ScratchSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using framing::Area;
using framing::Look;
using framing::Size;
using framing::lookName;
using framing::playerLooks;
using sk::battle::Cell;
using sktest::describe;
using sktest::inside;
using sktest::overlap;

const Size kAllSizes[] = {{1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}};

// Every window size with every text size the options offer.
std::vector<Look> allLooks()
{
    std::vector<Look> looks;
    for (const Size size : kAllSizes) {
        for (const int scale : sk::OptionsPanel::kTextScales) {
            looks.push_back({size, scale});
        }
    }
    return looks;
}

// What a lesson's text sends the player's eyes to: its fighters, and groups of cells of which at least one must show.
struct Named {
    bool player = false;
    bool dummy = false;
    std::vector<std::vector<Cell>> anyOf;
};

class OpeningSight : public framing::FramingTest {
protected:
    // Gives a screen built without a display the HUD a window of that look shows, and the camera the fight opens
    // with, then lets the screen lay its panel out over them.
    template <typename Screen, typename LayOut>
    void show(Screen& screen, const Look& look, LayOut layOut)
    {
        ClientSettings::instance().textScale = look.textScale;
        gui.removeAllWidgets();
        gui.setSize({static_cast<float>(look.size.w), static_cast<float>(look.size.h)});
        screen.hud = std::make_unique<BattleHud>(&gui, framing::programFont());
        screen.hud->showLeaveButton("Quitter");
        screen.hud->showTurnTimers = false;
        // As the screen does frame after frame: the cards take the turn order's width from the last layout.
        for (int frame = 0; frame < 2; ++frame) {
            screen.hud->layout(look.size.w, look.size.h);
            screen.hud->update(screen.displayed, screen.gameData(), screen.myFighterId, screen.myFighterId, -1, true,
                               0.f);
        }
        screen.hud->layout(look.size.w, look.size.h);
        screen.camera = sk::Camera();
        screen.camera.fitMap(screen.battleMap.width, screen.battleMap.height, {look.size.w, look.size.h}, 1.f);
        sk::PuzzleScreen::frameOpening(screen.camera, screen.battleMap.width, screen.battleMap.height);
        screen.cameraFitted = true;
        screen.zoomApplied = true;
        screen.lastLayoutSize = sf::Vector2f();
        layOut();
    }

    // No standing fighter's body hides another's: where two drawn bodies meet, they share less than a tenth of
    // the smaller one (a weapon's tip, a cloak's edge).
    static void expectBodiesApart(sk::LocalBattleScreen& screen)
    {
        std::vector<std::pair<std::string, sf::FloatRect>> bodies;
        for (const sk::battle::Fighter& fighter : screen.displayed.fighters) {
            if (fighter.alive && screen.models.count(fighter.id) != 0) {
                bodies.emplace_back(fighter.name, framing::bodyOnMap(*screen.models.at(fighter.id), fighter.cell));
                EXPECT_GT(bodies.back().second.height, 20.f) << fighter.name << ": its body is measured";
            }
        }
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                const sf::FloatRect& a = bodies[i].second;
                const sf::FloatRect& b = bodies[j].second;
                sf::FloatRect shared;
                a.intersects(b, shared);
                const float smaller = std::min(a.width * a.height, b.width * b.height);
                EXPECT_LT(shared.width * shared.height, smaller * 0.1f)
                    << bodies[i].first << " " << describe(bodies[i].second) << " and " << bodies[j].first << " "
                    << describe(bodies[j].second);
            }
        }
    }

    // Each named fighter (its body and plate) lies inside the window and under no panel; of each group of named
    // cells one at least lies inside the window and under no panel.
    static void expectInSight(sk::LocalBattleScreen& screen, const ui::Widget::Ptr& panel, const Look& look,
                              const std::vector<int>& fighters, const std::vector<std::vector<Cell>>& anyOf)
    {
        const sf::FloatRect window(0.f, 0.f, static_cast<float>(look.size.w), static_cast<float>(look.size.h));
        const std::vector<Area> panels = framing::panelsOverTheMap(*screen.hud, panel);
        ASSERT_GT(panels.size(), 5u);
        const auto hiddenBy = [&](const sf::FloatRect& shown) {
            for (const Area& area : panels) {
                if (overlap(shown, area.rect)) {
                    return area.name + " " + describe(area.rect);
                }
            }
            return inside(shown, window) ? std::string() : std::string("the window's edge");
        };
        for (const int id : fighters) {
            const sk::battle::Fighter* fighter = screen.displayed.findFighter(id);
            ASSERT_NE(fighter, nullptr);
            ASSERT_EQ(screen.models.count(id), 1u);
            sk::BaseCharacterModel& model = *screen.models.at(id);
            model.positionX = static_cast<float>(fighter->cell.x);
            model.positionY = static_cast<float>(fighter->cell.y);
            const sf::FloatRect shown = framing::toWindow(screen.camera, look.size, framing::fighterOnMap(model));
            EXPECT_EQ(hiddenBy(shown), "") << fighter->name << " " << describe(shown);
        }
        for (const std::vector<Cell>& group : anyOf) {
            std::string hidden;
            bool seen = false;
            for (const Cell& cell : group) {
                const sf::FloatRect shown = framing::toWindow(screen.camera, look.size, framing::cellOnMap(cell));
                const std::string by = hiddenBy(shown);
                seen = seen || by.empty();
                hidden += " (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ") under " + by + ";";
            }
            EXPECT_TRUE(seen) << "none of the cells shows:" << hidden;
        }
    }

    ui::Gui gui;
};

void measureWithTestFont(const std::vector<ui::Widget::Ptr>& widgets)
{
    for (const ui::Widget::Ptr& widget : widgets) {
        widget->setInheritedFont(uitest::font());
    }
}

TEST_F(OpeningSight, everyPuzzleOpensWithItsFightersApartAndItsFightersAndCellsInSight)
{
    const std::vector<sk::PuzzleDef>& catalogue = sk::puzzleCatalogue();
    ASSERT_GE(catalogue.size(), 8u);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        SCOPED_TRACE(catalogue[i].id);
        sk::PuzzleScreen screen(&gui, static_cast<int>(i), false, sk::PuzzleScreen::Headless{});
        ASSERT_TRUE(screen.playable);
        measureWithTestFont({screen.titleLabel, screen.textLabel, screen.hintButton, screen.restartButton,
                             screen.nextButton, screen.listButton});
        expectBodiesApart(screen);
        std::vector<int> fighters;
        for (const sk::battle::Fighter& fighter : screen.displayed.fighters) {
            fighters.push_back(fighter.id);
        }
        // Every cell the solution casts at is one the text sends the player to (a fighter, the place behind one).
        std::vector<std::vector<Cell>> cells;
        for (const sk::PuzzleAction& action : catalogue[i].solution) {
            if (action.kind == sk::PuzzleAction::CAST) {
                cells.push_back({Cell(action.x, action.y)});
            }
        }
        for (const Look& look : allLooks()) {
            SCOPED_TRACE(lookName(look));
            show(screen, look, [&] {
                screen.prepareHud();
                screen.layoutPanel();
            });
            expectInSight(screen, screen.panel, look, fighters, cells);
        }
    }
}

// Plays the lessons before `lesson` as the demonstration does, and stops once the lesson is shown and the fight
// stands still.
void reachLesson(sk::TutorialScreen& tutorial, int lesson)
{
    for (int frame = 0; frame < 8000 && !(tutorial.script.current == lesson && tutorial.isPlaybackIdle()); ++frame) {
        tutorial.update(0.05f);
    }
    ASSERT_EQ(tutorial.script.current, lesson);
}

TEST_F(OpeningSight, everyLessonOpensWithItsFightersApartAndWhatItTalksAboutInSight)
{
    const sk::battle::BattleMap map = sk::TutorialScreen(nullptr, sk::TutorialScreen::Origin::Menu, 0,
                                                         sk::TutorialScreen::Headless{})
                                          .battleMap;
    // The special cells of the third lesson, by kind: one of each is enough to hover.
    std::vector<Cell> embers;
    std::vector<Cell> springs;
    std::vector<Cell> grass;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const Cell cell(x, y);
            if (!map.isWalkable(cell)) {
                continue;
            }
            (map.cellDamage(cell) > 0 ? embers : map.cellHeal(cell) > 0 ? springs : grass).push_back(cell);
            if (map.cellDamage(cell) <= 0 && map.cellHeal(cell) <= 0 && !map.blocksSight(cell)) {
                grass.pop_back();
            }
        }
    }
    ASSERT_FALSE(embers.empty());
    ASSERT_FALSE(springs.empty());
    ASSERT_FALSE(grass.empty());
    // What each lesson's text talks about, in the order of the lessons.
    const Named named[] = {
        {false, false, {map.startCells[1]}},  // "cliquez sur une des cases vert foncé"
        {true, false, {}},                     // "votre personnage"
        {true, false, {embers, springs, grass}}, // "les braises", "la source", "les hautes herbes"
        {true, false, {}},                     // the reach of a spell around the player
        {true, true, {}},                      // "Lancez un sort sur le mannequin"
        {true, false, {}},                     // "plus de PA (étoile jaune)"
        {false, true, {}},                     // "Survolez le mannequin"
        {false, true, {}},                     // a signal on the dummy's cell
        {false, true, {}},                     // "Mettez le mannequin hors combat"
    };
    for (int lesson = 0; lesson < 9; ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson + 1));
        sk::TutorialScreen tutorial(&gui, sk::TutorialScreen::Origin::Menu, lesson, sk::TutorialScreen::Headless{});
        measureWithTestFont({tutorial.stepTitle, tutorial.stepText, tutorial.continueButton});
        reachLesson(tutorial, lesson);
        expectBodiesApart(tutorial);
        std::vector<int> fighters;
        if (named[lesson].player) {
            fighters.push_back(tutorial.myFighterId);
        }
        if (named[lesson].dummy) {
            fighters.push_back(tutorial.dummyId);
        }
        for (const Look& look : allLooks()) {
            SCOPED_TRACE(lookName(look));
            show(tutorial, look, [&] { tutorial.layoutPanels(); });
            expectInSight(tutorial, tutorial.stepPanel, look, fighters, named[lesson].anyOf);
        }
    }
}

// The panel a player reads the fight beside covers none of the fighters still standing, for every puzzle (being
// played and solved) and every lesson, at the smallest windows and at both ends of the text sizes.
TEST_F(OpeningSight, theScreensPanelCoversNoStandingFighter)
{
    const Look looks[] = {{{1024, 768}, 100}, {{1024, 768}, 130}, {{1280, 720}, 100}, {{1280, 720}, 130}};
    const auto expectNoneCovered = [&](sk::LocalBattleScreen& screen, const ui::Widget::Ptr& panel, const Look& look) {
        const sf::FloatRect covering = sktest::rectOf(*panel);
        for (const sk::battle::Fighter& fighter : screen.displayed.fighters) {
            if (!fighter.alive || screen.models.count(fighter.id) == 0) {
                continue;
            }
            const sf::FloatRect shown =
                framing::toWindow(screen.camera, look.size, framing::fighterOnMap(*screen.models.at(fighter.id)));
            EXPECT_FALSE(overlap(shown, covering))
                << fighter.name << " " << describe(shown) << " under the panel " << describe(covering);
        }
    };
    struct Case {
        int puzzle;  // -1 for a lesson
        int lesson;
        bool solved;
    };
    std::vector<Case> cases;
    for (std::size_t i = 0; i < sk::puzzleCatalogue().size(); ++i) {
        cases.push_back({static_cast<int>(i), -1, false});
        cases.push_back({static_cast<int>(i), -1, true});
    }
    for (int lesson = 0; lesson < 9; ++lesson) {
        cases.push_back({-1, lesson, false});
    }
    for (const Case& c : cases) {
        if (c.puzzle >= 0) {
            SCOPED_TRACE(sk::puzzleCatalogue()[static_cast<std::size_t>(c.puzzle)].id +
                         (c.solved ? " solved" : " played"));
            sk::PuzzleScreen screen(&gui, c.puzzle, false, sk::PuzzleScreen::Headless{});
            measureWithTestFont({screen.titleLabel, screen.textLabel, screen.hintButton, screen.restartButton,
                                 screen.nextButton, screen.listButton});
            if (c.solved) {
                screen.state = sk::PuzzleVerdict::Solved;
                screen.refreshPanel();
            }
            for (const Look& look : looks) {
                SCOPED_TRACE(lookName(look));
                show(screen, look, [&] {
                    screen.prepareHud();
                    screen.layoutPanel();
                });
                expectNoneCovered(screen, screen.panel, look);
            }
            continue;
        }
        SCOPED_TRACE("lesson " + std::to_string(c.lesson + 1));
        sk::TutorialScreen tutorial(&gui, sk::TutorialScreen::Origin::Menu, c.lesson, sk::TutorialScreen::Headless{});
        measureWithTestFont({tutorial.stepTitle, tutorial.stepText, tutorial.continueButton});
        reachLesson(tutorial, c.lesson);
        for (const Look& look : looks) {
            SCOPED_TRACE(lookName(look));
            show(tutorial, look, [&] { tutorial.layoutPanels(); });
            expectNoneCovered(tutorial, tutorial.stepPanel, look);
        }
    }
}

TEST_F(OpeningSight, theSuccessToastsOfASolvedPuzzleAreClearOfItsPanel)
{
    for (std::size_t i = 0; i < sk::puzzleCatalogue().size(); ++i) {
        SCOPED_TRACE(sk::puzzleCatalogue()[i].id);
        sk::PuzzleScreen screen(&gui, static_cast<int>(i), false, sk::PuzzleScreen::Headless{});
        measureWithTestFont({screen.titleLabel, screen.textLabel, screen.hintButton, screen.restartButton,
                             screen.nextButton, screen.listButton});
        screen.state = sk::PuzzleVerdict::Solved;
        screen.refreshPanel();
        for (const Look& look : allLooks()) {
            SCOPED_TRACE(lookName(look));
            show(screen, look, [&] {
                screen.prepareHud();
                screen.layoutPanel();
            });
            for (const char* text : {"Énigme réussie !", "Énigme réussie ! Nouvelle apparence débloquée : Stratège"}) {
                screen.hud->showToast(ui::fromUtf8(text), sf::Color::Green, 4.f);
                screen.layoutPanel();
                const sf::FloatRect toast = sktest::rectOf(*screen.hud->toastLabel());
                const sf::FloatRect panel = sktest::rectOf(*screen.panel);
                EXPECT_FALSE(overlap(toast, panel)) << text << " " << describe(toast) << " under the panel "
                                                    << describe(panel);
            }
        }
    }
}

TEST_F(OpeningSight, theVictoryTitleAndToastOfTheTutorialAreClearOfTheStepPanel)
{
    sk::TutorialScreen tutorial(&gui, sk::TutorialScreen::Origin::Menu, 9, sk::TutorialScreen::Headless{});
    measureWithTestFont({tutorial.stepTitle, tutorial.stepText, tutorial.continueButton});
    reachLesson(tutorial, 9);
    ASSERT_TRUE(tutorial.script.finished());
    std::vector<BattleHud::EndRow> rows(2);
    rows[0].name = "Joueur (Guerrier)";
    rows[0].best = true;
    rows[0].achievements = "Premier sang";
    rows[1].name = "Mannequin (Archer)";
    rows[1].team = 2;
    for (const Look& look : allLooks()) {
        {
            SCOPED_TRACE(lookName(look));
            show(tutorial, look, [&] {
                tutorial.hud->showEnd(ui::fromUtf8("Victoire !"),
                                      ui::fromUtf8("Joueur remporte le combat.\nToute l'équipe adverse est hors "
                                                   "combat.\nTours joués : 3"),
                                      true, rows);
                tutorial.hud->showToast(ui::fromUtf8("Tutoriel réussi !"), sf::Color::Green, 1.5f);
                tutorial.layoutPanels();
            });
            const sf::FloatRect panel = sktest::rectOf(*tutorial.stepPanel);
            const ui::Widget::Ptr& title = tutorial.hud->endPanel()->getWidgets().front();
            const sf::FloatRect victory = sktest::rectOf(*title);
            EXPECT_FALSE(overlap(victory, panel)) << "\"Victoire !\" " << describe(victory) << " under "
                                                  << describe(panel);
            const sf::FloatRect summary = sktest::rectOf(*tutorial.hud->endPanel());
            EXPECT_FALSE(overlap(summary, panel)) << "the summary " << describe(summary) << " under " << describe(panel);
            const sf::FloatRect toast = sktest::rectOf(*tutorial.hud->toastLabel());
            EXPECT_FALSE(overlap(toast, panel)) << "the toast " << describe(toast) << " under " << describe(panel);
        }
    }
}

// The signal lesson's demonstration opens the ping wheel while the lesson's text is up: neither covers the other.
TEST_F(OpeningSight, theSignalLessonsPingWheelAndStepPanelKeepClearOfEachOther)
{
    constexpr int kSignal = 7;
    sk::TutorialScreen tutorial(&gui, sk::TutorialScreen::Origin::Menu, kSignal, sk::TutorialScreen::Headless{});
    measureWithTestFont({tutorial.stepTitle, tutorial.stepText, tutorial.continueButton});
    reachLesson(tutorial, kSignal);
    for (const Look& look : playerLooks()) {
        SCOPED_TRACE(lookName(look));
        show(tutorial, look, [&] { tutorial.layoutPanels(); });
        tutorial.lastDemonstrated = -1;
        tutorial.demonstrateStep(kSignal);
        ASSERT_TRUE(tutorial.hud->isPingWheelOpen());
        const sf::FloatRect wheel = sktest::rectOf(*tutorial.hud->pingWheel());
        const sf::FloatRect panel = sktest::rectOf(*tutorial.stepPanel);
        EXPECT_FALSE(overlap(wheel, panel)) << "the ping wheel " << describe(wheel) << " over the step panel "
                                            << describe(panel);
        EXPECT_TRUE(inside(wheel, {0.f, 0.f, static_cast<float>(look.size.w), static_cast<float>(look.size.h)}))
            << describe(wheel);
        tutorial.hud->hidePingWheel();
    }
}

// However the frames of the last blow fall, whichever of the success toast and the summary comes first, and wherever
// the mouse rests (on the dummy, on the player, on a cell the help line speaks of), the last step panel stays clear
// of the end-of-fight summary from the first frame that shows it, and ends up in one and the same place.
TEST_F(OpeningSight, theLastStepPanelHasOnePlaceClearOfTheSummaryWhateverTheTiming)
{
    constexpr int kLeftAsDemonstrated = -2;
    struct Run {
        const char* name;
        float frame;
        // The toast shown again once the summary is up, as a late toast would come.
        bool toastAfterSummary;
        int hoveredFighter;
        bool mouseOnAnEmber;
    };
    const Run runs[] = {{"60 images/s", 1.f / 60.f, false, kLeftAsDemonstrated, false},
                        {"20 images/s", 0.05f, false, kLeftAsDemonstrated, false},
                        {"7 images/s", 1.f / 7.f, false, kLeftAsDemonstrated, false},
                        {"toast after the summary", 0.05f, true, kLeftAsDemonstrated, false},
                        {"mouse on the player", 0.05f, false, 0, false},
                        {"mouse on nothing", 1.f / 30.f, false, -1, false},
                        {"mouse on an ember", 0.05f, false, -1, true}};
    constexpr int kVictory = 8;
    for (const Look& look : playerLooks()) {
        SCOPED_TRACE(lookName(look));
        std::string firstRun;
        sf::FloatRect first;
        for (const Run& run : runs) {
            SCOPED_TRACE(run.name);
            sk::TutorialScreen tutorial(&gui, sk::TutorialScreen::Origin::Menu, kVictory + 1,
                                        sk::TutorialScreen::Headless{});
            measureWithTestFont({tutorial.stepTitle, tutorial.stepText, tutorial.continueButton});
            reachLesson(tutorial, kVictory);
            Cell ember(-1, -1);
            for (int y = 0; y < tutorial.battleMap.height && ember.x < 0; ++y) {
                for (int x = 0; x < tutorial.battleMap.width && ember.x < 0; ++x) {
                    ember = tutorial.battleMap.cellDamage(Cell(x, y)) > 0 ? Cell(x, y) : ember;
                }
            }
            show(tutorial, look, [&] { tutorial.layoutPanels(); });
            // As the program's frames go: the HUD is laid out for the window, then the screen updates; the frame is
            // drawn after both.
            int framesShown = 0;
            for (int frame = 0; frame < 4000 && framesShown < 30; ++frame) {
                if (run.hoveredFighter != kLeftAsDemonstrated) {
                    tutorial.hoveredFighterId = run.hoveredFighter;
                }
                if (run.mouseOnAnEmber) {
                    tutorial.hoveredCell = ember;
                }
                tutorial.hud->layout(look.size.w, look.size.h);
                tutorial.update(run.frame);
                if (!tutorial.endShown) {
                    continue;
                }
                ++framesShown;
                if (framesShown == 10 && run.toastAfterSummary) {
                    tutorial.hud->showToast(ui::fromUtf8("Tutoriel réussi !"), sf::Color::Green, 1.5f);
                }
                const sf::FloatRect panel = sktest::rectOf(*tutorial.stepPanel);
                const sf::FloatRect summary = sktest::rectOf(*tutorial.hud->endPanel());
                ASSERT_FALSE(overlap(summary, panel)) << "frame " << framesShown << " of the summary: the summary "
                                                      << describe(summary) << " under the step panel "
                                                      << describe(panel);
            }
            ASSERT_TRUE(tutorial.endShown);
            ASSERT_TRUE(tutorial.script.finished());
            const sf::FloatRect panel = sktest::rectOf(*tutorial.stepPanel);
            if (firstRun.empty()) {
                firstRun = run.name;
                first = panel;
            } else {
                EXPECT_EQ(describe(panel), describe(first)) << "the place it had with " << firstRun;
            }
        }
    }
}

} // namespace
