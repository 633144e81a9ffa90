/*
 * Lists the puzzle catalogue as buttons on a menu panel, with solved puzzles tinted green, and
 * hands over to the chosen puzzle or to the training setup. The constructor builds every widget
 * once from puzzleListLayout; each handleEvents then refits the rows to the window's height
 * through placeRows and scrolls them one row per wheel step. Clicks and Escape only set choice;
 * update acts on it after the base update, removing the widgets before handing over.
 */
#include "client/offline/PuzzleSelectScreen.h"

#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "client/offline/MenuPanel.h"
#include "client/offline/PuzzleListFit.h"
#include "client/offline/PuzzleRules.h"
#include "client/offline/PuzzleScreen.h"
#include "client/offline/TrainingSetupScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/MakeLabel.h"
#include "client/shell/WindowEvents.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

namespace sk {

namespace {

const sf::Color kGold(255, 215, 0, 255);
const sf::Color kSolved(170, 230, 160, 255);
const sf::Color kSolvedHover(195, 245, 185, 255);

} // namespace

// The gui is kept in a member as well as in the base, for the widgets and the successors.
PuzzleSelectScreen::PuzzleSelectScreen(ui::Gui* guiIn) : Screen(guiIn), gui(guiIn)
{
    titleFont.loadFromFile("./assets/font/neuropol_x_rg.ttf");
    textFont.loadFromFile("./assets/font/OpenSans-Regular.ttf");

    title.setFont(titleFont);
    title.setCharacterSize(64);
    title.setString(ui::fromUtf8("Énigmes tactiques"));
    title.setFillColor(sf::Color::White);
    title.setOutlineColor(kGold);
    title.setOutlineThickness(3.f);

    panel = makeMenuPanel();
    gui->add(panel);

    // The intro is wrapped at 680 first, so its measured height can push the list down.
    ui::Label::Ptr intro = makeLabel(textFont,
                                     ui::fromUtf8("Une position, un objectif : trouvez la bonne idée pour gagner "
                                                  "pendant vos tours (combinaisons, distance, recul...). Les "
                                                  "adversaires ne jouent pas."),
                                     16, sf::Color(230, 230, 230, 255));
    intro->setMaximumTextWidth(680.f);
    intro->setPosition(20.f, 16.f);
    panel->add(intro);
    introHeight = intro->getSize().y;

    const std::vector<PuzzleDef>& catalogue = puzzleCatalogue();
    // Solved status comes from the process-wide settings, not from an injected store.
    const PuzzleListLayout layout = puzzleListLayout(catalogue, ClientSettings::instance().puzzles, introHeight);
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        const PuzzleListEntry& entry = layout.entries[i];
        ui::Button::Ptr button = ui::Button::create(entry.text);
        button->setInheritedFont(titleFont);
        button->setTextSize(18);
        button->setSize(680.f, 48.f);
        button->setPosition(20.f, entry.y);
        if (entry.solved) {
            button->getRenderer()->setBackgroundColor(kSolved);
            button->getRenderer()->setBackgroundColorHover(kSolvedHover);
        }
        // Row i opens the catalogue puzzle at index i: choice becomes the index PuzzleScreen looks
        // up.
        const int index = static_cast<int>(i);
        button->onPress.connect([this, index] { onPuzzleClicked(index); });
        panel->add(button);
        puzzleButtons.push_back(button);
    }
    // With an empty catalogue only the message and "Retour" are shown.
    if (catalogue.empty()) {
        ui::Label::Ptr empty = makeLabel(textFont, ui::fromUtf8("Aucune énigme trouvée (dossier assets/puzzles)."), 16,
                                         sf::Color(255, 160, 140, 255));
        empty->setPosition(20.f, layout.messageY);
        panel->add(empty);
    }
    backButton = ui::Button::create("Retour");
    backButton->setInheritedFont(titleFont);
    backButton->setTextSize(18);
    backButton->setSize(180.f, 44.f);
    // x 270 centres the 180-wide button on the 720-wide panel: 270 + 90 = 360.
    backButton->setPosition(270.f, layout.backY);
    backButton->onPress.connect([this] { onBackClicked(); });
    panel->add(backButton);
    // Initial size only; placeRows overrides it on the first handleEvents.
    panel->setSize(720.f, layout.panelHeight);
}

PuzzleSelectScreen::~PuzzleSelectScreen()
{
    // The panel's texts point to the fonts.
    removeOwnWidgets();
}

void PuzzleSelectScreen::handleEvents(sf::RenderWindow& window, ui::Gui& guiIn)
{
    // Everything is placed again each frame from the window size, so a resize is followed at once.
    const sf::Vector2u size = window.getSize();
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    title.setPosition(w / 2.f - title.getLocalBounds().width / 2.f, 20.f);
    placeRows(h);
    panel->setPosition(puzzleListPanelX(w), fit.panelY);

    handleScreenWindowEvents(window, guiIn, *this, [this, h](const sf::Event& event) {
        if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape) {
            choice = kBack;
        } else if (event.type == sf::Event::MouseWheelScrolled && fit.visibleRows < int(puzzleButtons.size())) {
            scroll = fit.firstRow + (event.mouseWheelScroll.delta > 0.f ? -1 : 1);
            placeRows(h);
        }
    });
}

void PuzzleSelectScreen::placeRows(float windowHeight)
{
    fit = fitPuzzleList(static_cast<int>(puzzleButtons.size()), introHeight, windowHeight, scroll);
    // scroll takes the first row fitPuzzleList actually shows, so the next wheel step starts from
    // the rows on screen.
    scroll = fit.firstRow;
    for (std::size_t i = 0; i < puzzleButtons.size(); ++i) {
        const int row = static_cast<int>(i);
        // Rows outside the visible range are hidden; visible ones take the fitted height, text
        // size and position.
        puzzleButtons[i]->setVisible(fit.shows(row));
        puzzleButtons[i]->setSize(680.f, fit.rowHeight);
        puzzleButtons[i]->setTextSize(fit.textSize);
        puzzleButtons[i]->setPosition(20.f, fit.rowY(row));
    }
    backButton->setPosition(270.f, fit.backY);
    panel->setSize(720.f, fit.panelHeight);
}

void PuzzleSelectScreen::update(float seconds)
{
    Screen::update(seconds);
    if (choice == kNoChoice) {
        return;
    }
    // Widgets are removed before the successor is built, while this screen's fonts still exist.
    removeOwnWidgets();
    if (choice == kBack) {
        handOver(new TrainingSetupScreen(gui));
    } else {
        // The chosen puzzle always opens without the demonstration.
        handOver(new PuzzleScreen(gui, choice, false));
    }
}

void PuzzleSelectScreen::draw(sf::RenderWindow& window)
{
    // The background is created on the first draw rather than in the constructor.
    if (!background) {
        background = std::make_unique<MenuBackground>();
    }
    background->draw(window, elapsed);
    window.draw(title);
}

} // namespace sk
