#pragma once

#include "client/lobby/MenuBackground.h"

#include <memory>
#include "client/offline/PuzzleListFit.h"
#include "client/shell/Screen.h"
#include "client/ui/Button.h"
#include "client/ui/Label.h"
#include "client/ui/Panel.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Text.hpp>

#include <vector>

namespace sk {

// The menu of the puzzles: one button per puzzle of the catalogue, the solved
// ones in green; a click opens that puzzle, "Retour" or Escape the training
// setup. Not a listener of the server connection; leaves the music alone.
class PuzzleSelectScreen : public Screen {
public:
    static constexpr int kNoChoice = -1;
    static constexpr int kBack = -2;

    explicit PuzzleSelectScreen(ui::Gui* gui);
    ~PuzzleSelectScreen() override;

    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void draw(sf::RenderWindow& window) override;

    void onPuzzleClicked(int index) { choice = index; }
    void onBackClicked() { choice = kBack; }

    ui::Gui* gui;
    sf::Font titleFont;
    sf::Font textFont;
    sf::Text title;
    std::unique_ptr<MenuBackground> background;
    ui::Panel::Ptr panel;
    std::vector<ui::Button::Ptr> puzzleButtons;
    ui::Button::Ptr backButton;
    int choice = kNoChoice;
    float introHeight = 0.f;
    // The first puzzle row shown when the window is too short for all of them.
    int scroll = 0;
    PuzzleListFit fit;

private:
    // Fits the rows, "Retour" and the panel to the window's height.
    void placeRows(float windowHeight);
};

} // namespace sk
