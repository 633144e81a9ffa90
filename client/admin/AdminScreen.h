#pragma once

#include "client/lobby/MenuBackground.h"
#include "client/admin/LiveSessionsPanel.h"
#include "client/admin/MatchesAdminPanel.h"
#include "client/admin/TeamsAdminPanel.h"
#include "client/admin/TournamentAdminPanel.h"
#include "client/shell/Screen.h"
#include "client/shell/ServerMessageListener.h"
#include "client/ui/Tabs.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Text.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sk {

// The organiser's screen: four tabs over the friendly matches, the teams, the
// tournaments and the live fights. It routes the server's administration answers
// to the panels and opens the battle screen when the server streams a watched fight.
class AdminScreen : public Screen, public ServerMessageListener {
public:
    static constexpr const char* kFont = "./assets/font/neuropol_x_rg.ttf";

    explicit AdminScreen(ui::Gui* gui);
    ~AdminScreen() override;

    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void draw(sf::RenderWindow& window) override;
    void onMessage(std::string line) override;
    void onDisconnected() override;

    void selectTab(const sf::String& name);
    void onWatchSession(int session);
    void onShrinkSession(int session);
    // Titles, tab bar and panels for a window of that size.
    void layout(unsigned width, unsigned height);
    // The labels of tab `tab` (0 "Matchs" to 3 "Combats") that show one text of a
    // known list, each with its list; nothing for another index.
    std::vector<LabelTexts> labelTexts(std::size_t tab) const;

    // The name of the last tab chosen on any administration screen of this run.
    static sf::String& rememberedTab();
    // Builds the screen that shows a watched fight; the battle screen in
    // administrator mode unless a test puts its own here.
    static std::function<Screen*(ui::Gui*, int)>& watchScreenFactory();

    // Made with the first frame: a shader needs the window's graphics context, and
    // the screen's logic must run without one.
    std::unique_ptr<MenuBackground> background;
    sf::Font font;
    sf::Text title;
    sf::Text subtitle;
    ui::Gui* gui;
    ui::Tabs::Ptr tabs;
    std::unique_ptr<MatchesAdminPanel> matchesPanel;
    std::unique_ptr<TeamsAdminPanel> teamsPanel;
    std::unique_ptr<TournamentAdminPanel> tournamentPanel;
    std::unique_ptr<LiveSessionsPanel> liveSessionsPanel;

private:
    void routeJson(const std::string& code, const nlohmann::json& body);
    void handOverTo(Screen* successor);
};

} // namespace sk

using sk::AdminScreen;
