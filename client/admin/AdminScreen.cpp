/*
 * Runs the administration screen: a title, a tab bar and four panels, one visible at a time, fed
 * by the server connection this screen listens to. On construction it asks for the teams, matches
 * and sessions; onMessage then either hands over to a watch screen on "HG" or parses the JSON body
 * and routes it by its two-letter code. The chosen tab is kept in a process-wide static, so a
 * later screen reopens it.
 */
#include "client/admin/AdminScreen.h"

#include "client/admin/AdminJson.h"
#include "client/admin/AdminOutbox.h"
#include "client/battle/BattleScreen.h"
#include "client/lobby/LoginScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/DecimalText.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/ServerMessage.h"
#include "client/shell/WindowEvents.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <string_view>

namespace sk {

namespace {

// UTF-8 captions; the index order here is the one used by labelTexts and the adminTab setting, and
// selectTab converts them with fromUtf8 because "Équipes" has a non-ASCII letter.
const char* const kTabNames[4] = {"Matchs", "Équipes", "Tournoi", "Combats"};

} // namespace

// Static, so the choice outlives this screen; a run starts on the tournament tab.
sf::String& AdminScreen::rememberedTab() {
    static sf::String tab = "Tournoi";
    return tab;
}

std::function<Screen*(ui::Gui*, int)>& AdminScreen::watchScreenFactory() {
    static std::function<Screen*(ui::Gui*, int)> factory = [](ui::Gui* gui, int mapId) -> Screen* {
        return new BattleScreen(gui, mapId, BattleScreen::kAdministrator);
    };
    return factory;
}

AdminScreen::AdminScreen(ui::Gui* guiIn) : Screen(guiIn), gui(guiIn) {
    // A missing font is reported by the graphics library; the screen goes on without it.
    font.loadFromFile(kFont);
    title.setFont(font);
    title.setCharacterSize(128);
    title.setString("Skarnel");
    title.setFillColor(sf::Color::White);
    title.setOutlineColor(sf::Color(255, 215, 0));
    title.setOutlineThickness(3);
    subtitle.setFont(font);
    subtitle.setCharacterSize(32);
    subtitle.setString("Administration");
    subtitle.setFillColor(sf::Color(255, 0, 0));
    subtitle.setOutlineColor(sf::Color(255, 215, 0));
    subtitle.setOutlineThickness(1.5f);

    // Both panels that can ask to watch go through onWatchSession, so every watch request is the
    // same "SW" line.
    matchesPanel = std::make_unique<MatchesAdminPanel>(gui, font);
    matchesPanel->onWatch = [this](int session) { onWatchSession(session); };
    teamsPanel = std::make_unique<TeamsAdminPanel>(gui, font);
    tournamentPanel = std::make_unique<TournamentAdminPanel>(gui, font);
    liveSessionsPanel = std::make_unique<LiveSessionsPanel>(gui, font);
    liveSessionsPanel->onWatch = [this](int session) { onWatchSession(session); };
    liveSessionsPanel->onShrink = [this](int session) { onShrinkSession(session); };

    tabs = ui::Tabs::create();
    tabs->setInheritedFont(font);
    tabs->setTextSize(18);
    tabs->setTabHeight(36);
    for (const char* name : kTabNames) {
        tabs->add(name, false);
    }
    tabs->onTabSelect.connect([this](const sf::String& name) { selectTab(name); });
    gui->add(tabs);

    // A saved setting in 0..3 wins; otherwise the remembered name, and when selecting by that name
    // fails, index 2, the tournament tab.
    const int wanted = ClientSettings::instance().adminTab;
    if (wanted >= 0 && wanted <= 3) {
        tabs->select(static_cast<std::size_t>(wanted));
    } else if (!tabs->select(rememberedTab())) {
        tabs->select(std::size_t{2});
    }

    ServerConnection::instance().addListener(this);
    adminSendLine("TL");
    adminSendLine("FL{}");
    adminSendLine("SL{}");
}

AdminScreen::~AdminScreen() {
    ServerConnection::instance().removeListener(this);
    // The panels' widgets point to the font.
    removeOwnWidgets();
    // The panels are freed while the font member their widgets use is still alive, since members
    // are destroyed only after this body.
    liveSessionsPanel.reset();
    tournamentPanel.reset();
    teamsPanel.reset();
    matchesPanel.reset();
}

void AdminScreen::selectTab(const sf::String& name) {
    // An unknown name hides all four panels, yet it is still remembered.
    matchesPanel->setVisible(name == ui::fromUtf8(kTabNames[0]));
    teamsPanel->setVisible(name == ui::fromUtf8(kTabNames[1]));
    tournamentPanel->setVisible(name == ui::fromUtf8(kTabNames[2]));
    liveSessionsPanel->setVisible(name == ui::fromUtf8(kTabNames[3]));
    rememberedTab() = name;
}

std::vector<LabelTexts> AdminScreen::labelTexts(std::size_t tab) const {
    switch (tab) {
    case 0: return matchesPanel->labelTexts();
    case 1: return teamsPanel->labelTexts();
    case 2: return tournamentPanel->labelTexts();
    case 3: return liveSessionsPanel->labelTexts();
    default: return {};
    }
}

void AdminScreen::onWatchSession(int session) {
    adminSend("SW", {{"session", session}});
}

void AdminScreen::onShrinkSession(int session) {
    adminSend("SK", {{"session", session}});
}

void AdminScreen::layout(unsigned width, unsigned height) {
    // For example, a height of 800 gives a 76-pixel title at y 4, the subtitle at 76 + 4 + 10 =
    // 90, the tabs at 130 and the panels from 180.
    const bool tall = height >= 900;
    const unsigned titleSize = tall ? 128 : 76;
    const float titleY = tall ? 10.f : 4.f;
    const unsigned subtitleSize = tall ? 32 : 24;
    const float subtitleY = static_cast<float>(titleSize) + titleY + 10;
    const float tabsY = tall ? 200.f : 130.f;
    const float top = tabsY + 50;
    title.setCharacterSize(titleSize);
    subtitle.setCharacterSize(subtitleSize);
    // Integer division happens before the conversion, so an odd width of 1281 centres the titles
    // on 640.
    const float half = static_cast<float>(width / 2);
    title.setPosition(half - title.getLocalBounds().width * 0.5f, titleY);
    subtitle.setPosition(half - subtitle.getLocalBounds().width * 0.5f, subtitleY);
    tabs->setPosition(static_cast<float>(width) * 0.5f - tabs->getSize().x * 0.5f, tabsY);
    matchesPanel->layout(width, height, top);
    teamsPanel->layout(width, height, top);
    tournamentPanel->layout(width, height, top);
    liveSessionsPanel->layout(static_cast<float>(width), static_cast<float>(height), top);
}

void AdminScreen::handleEvents(sf::RenderWindow& window, ui::Gui& windowGui) {
    // Layout runs every frame from the current window size, so a resize needs no event of its own.
    layout(window.getSize().x, window.getSize().y);
    handleScreenWindowEvents(window, windowGui, *this);
}

void AdminScreen::update(float seconds) {
    Screen::update(seconds);
    ServerConnection::instance().poll();
}

void AdminScreen::draw(sf::RenderWindow& window) {
    if (!background) {
        background = std::make_unique<MenuBackground>();
    }
    background->draw(window, elapsed);
    window.draw(title);
    window.draw(subtitle);
}

void AdminScreen::handOverTo(Screen* successor) {
    handOver(successor);
}

void AdminScreen::onMessage(std::string line) {
    if (line.size() < 2) {
        return;
    }
    const std::string code = line.substr(0, 2);
    if (code == "HG") {
        // "HG" carries a map id after optional blanks, not JSON; this screen's widgets leave the
        // shared gui before the hand-over.
        const int mapId = leadingIntAfterBlanks(std::string_view(line).substr(2));
        removeOwnWidgets();
        handOverTo(watchScreenFactory()(gui, mapId));
        return;
    }
    ServerMessage message;
    nlohmann::json body;
    // Lines that do not split, or whose body is not JSON, are dropped silently; a body of the
    // wrong shape throws instead, from the readers used in routeJson.
    if (!splitMessage(line, message) || !message.jsonBody(body)) {
        return;
    }
    routeJson(code, body);
}

void AdminScreen::routeJson(const std::string& code, const nlohmann::json& body) {
    if (code == "FL") {
        matchesPanel->onMatchList(body);
    } else if (code == "FR") {
        matchesPanel->onActionResult(body);
    } else if (code == "UL") {
        tournamentPanel->onTournamentList(body);
    } else if (code == "UT") {
        tournamentPanel->onTournamentState(body);
    } else if (code == "UA") {
        tournamentPanel->onActionResult(body);
    } else if (code == "TL") {
        // Read once, whole: a malformed list is refused before any panel changes.
        const TeamList list = parseTeamList(body);
        teamsPanel->onTeamList(list);
        tournamentPanel->onTeamList(list.teams);
        matchesPanel->onTeamList(list.teams);
    } else if (code == "TR") {
        teamsPanel->onActionResult(body);
    } else if (code == "SK") {
        // A missing "ok" counts as failure; the live panel gets a green or red tint, while the
        // tournament panel gets only the flag.
        requireObject(body, "SK");
        const sf::String text = jsonText(body, "message");
        const bool ok = jsonBool(body, "ok", false);
        liveSessionsPanel->setStatus(text, ok ? sf::Color(140, 255, 140, 255) : sf::Color(255, 140, 120, 255));
        tournamentPanel->setStatus(text, ok);
    } else if (code == "SL") {
        liveSessionsPanel->onSessionList(body);
        tournamentPanel->onSessionList(body);
    } else if (code == "ER") {
        liveSessionsPanel->setStatus(jsonText(body, "message"), sf::Color(255, 120, 100, 255));
    }
}

void AdminScreen::onDisconnected() {
    removeOwnWidgets();
    handOverTo(LoginScreen::afterLostConnection(gui));
}

} // namespace sk
