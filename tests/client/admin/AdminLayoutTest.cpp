// The administration screen laid out at the window sizes organisers use, each tab
// filled as on a busy tournament day: no visible widget runs over another or out
// of the window or its panel, every button shows its whole caption, and text in a
// box of fixed size stays in it; after a resize the screen lays itself out for
// the new size.
#include "tests/client/admin/AdminLayoutCheck.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <chrono>
#include <thread>

namespace {

using admintest::AdminLayout;
using admintest::expectScreenWhole;
using sktest::rectOf;

TEST_F(AdminLayout, NothingOverlapsOrLeavesTheWindow) {
    const char* const tabs[] = {"Matchs", "Équipes", "Tournoi", "Combats"};
    const sf::Vector2u sizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};
    ui::Gui gui;
    const std::unique_ptr<AdminScreen> screen = openBusyScreen(gui);
    ASSERT_GT(screen->tournamentPanel->matchList->getItemCount(), 5u);
    ASSERT_FALSE(screen->tournamentPanel->statusLabel->getText().isEmpty());
    for (const sf::Vector2u size : sizes) {
        for (std::size_t tab = 0; tab < 4; ++tab) {
            SCOPED_TRACE(std::string(tabs[tab]) + " " + std::to_string(size.x) + "x" + std::to_string(size.y));
            gui.setSize(sf::Vector2f(size));
            screen->tabs->select(tab);
            screen->layout(size.x, size.y);
            expectScreenWhole(*screen, gui, size.x, size.y);
        }
    }
}

TEST_F(AdminLayout, FollowsAWindowResize) {
    sf::RenderWindow window(sf::VideoMode(1280, 720), "Skarnel");
    ui::Gui gui(window);
    const std::unique_ptr<AdminScreen> screen = openBusyScreen(gui);
    screen->tabs->select(std::size_t{2});
    screen->handleEvents(window, gui);
    for (const sf::Vector2u size : {sf::Vector2u(1600, 900), sf::Vector2u(1024, 768)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        window.setSize(size);
        // The display server answers the resize in its own time.
        for (int i = 0; i < 3000 && gui.getView().getSize() != sf::Vector2f(size); ++i) {
            screen->handleEvents(window, gui);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(window.getSize(), size);
        ASSERT_EQ(gui.getView().getSize(), sf::Vector2f(size));
        screen->handleEvents(window, gui);
        EXPECT_EQ(window.getView().getSize(), sf::Vector2f(size));
        const float tabsY = size.y >= 900 ? 200.f : 130.f;
        EXPECT_EQ(screen->tabs->getPosition(),
                  sf::Vector2f(static_cast<float>(size.x) * 0.5f - screen->tabs->getSize().x * 0.5f, tabsY));
        EXPECT_EQ(screen->tournamentPanel->headerLabel->getPosition().y, tabsY + 50);
        EXPECT_EQ(rectOf(*screen->tournamentPanel->guideButton).left + rectOf(*screen->tournamentPanel->guideButton).width,
                  static_cast<float>(size.x) - 30);
        expectScreenWhole(*screen, gui, size.x, size.y);
    }
}

} // namespace
