/*
 * Runs the spectator screen, with live-session and replay tabs over a menu background and a
 * director mode toggle. Server lines arrive through onMessage. Session, highlight and replay lists
 * go to the panels and to the DirectorTicker, refusals go to both status lines, and "HG" hands
 * over to the screen built by fightOpener. The ticker reaches the live panel through the Port
 * lambdas. The last chosen tab and the fight factory are process-wide, so they outlive any one
 * screen.
 */
#include "client/admin/SpectatorModeScreen.h"

#include "client/admin/ServerText.h"
#include "client/lobby/LoginScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/DecimalText.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/ServerMessage.h"
#include "client/shell/WindowEvents.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <nlohmann/json.hpp>

#include <iostream>

namespace sk {

namespace {

const sf::Color kGold(255, 215, 0, 255);
const sf::Color kHintGrey(200, 200, 200, 255);
const sf::Color kRefusedColor(255, 120, 100, 255);
// A refusal text is one status line; a longer one is cut.
constexpr std::size_t kMaxRefusalChars = 160;

const char* const kLiveTab = "En direct";
const char* const kReplaysTab = "Rediffusions";

} // namespace

sf::String& SpectatorModeScreen::rememberedTab() {
    // This is heap-allocated and never freed, so it lives for the whole process. The constructor
    // reopens the tab a previous spectator screen left selected.
    static sf::String* tab = new sf::String(ui::fromUtf8(kLiveTab));
    return *tab;
}

std::function<Screen*(ui::Gui*, int)>& SpectatorModeScreen::fightOpener() {
    // This can be replaced as a whole; by default it builds a new spectator screen.
    static auto* opener = new std::function<Screen*(ui::Gui*, int)>(makeSpectatorBattleScreen);
    return *opener;
}

SpectatorModeScreen::SpectatorModeScreen(ui::Gui* gui_)
    : Screen(gui_), gui(gui_),
      ticker(Director::instance(),
             DirectorTicker::Port{
                 [](const std::string& line) { ServerConnection::instance().send(line); },
                 [this]() -> const std::vector<LiveSessionEntry>& { return livePanel->entries(); },
                 [this](const sf::String& text, sf::Color color) { livePanel->setStatus(text, color); },
                 [](const std::string& line) { std::cout << line << std::endl; }}) {
    font.loadFromFile(kFontPath);

    Director& director = Director::instance();
    director.settle(ClientSettings::instance().director);

    titleText.setFont(font);
    titleText.setString("Skarnel");
    titleText.setCharacterSize(128);
    titleText.setFillColor(sf::Color::White);
    titleText.setOutlineColor(kGold);
    titleText.setOutlineThickness(3.f);
    subtitleText.setFont(font);
    subtitleText.setString("Mode spectateur");
    subtitleText.setCharacterSize(32);
    subtitleText.setFillColor(sf::Color(255, 0, 0, 255));
    subtitleText.setOutlineColor(kGold);
    subtitleText.setOutlineThickness(1.5f);

    // `onWatch` and `onPlay` capture this screen and are set before any server line can reach the
    // panels.
    livePanel = new LiveSessionsPanel(gui, font);
    livePanel->onWatch = [this](int session) { onWatchSession(session); };
    replaysPanel = new ReplaysPanel(gui, font);
    replaysPanel->onPlay = [this](const std::string& id) { onPlayReplay(id); };

    tabs = ui::Tabs::create();
    tabs->setInheritedFont(font);
    tabs->setTextSize(18);
    tabs->setTabHeight(34);
    tabs->add(kLiveTab, false);
    tabs->add(kReplaysTab, false);
    tabs->onTabSelect.connect([this](const sf::String& name) { onTabSelected(name); });

    directorCheckBox = ui::CheckBox::create("Mode réalisateur");
    directorCheckBox->setInheritedFont(font);
    directorCheckBox->setTextSize(18);
    directorCheckBox->getRenderer()->setTextColor(sf::Color::White);
    directorCheckBox->setChecked(director.enabled);
    directorCheckBox->onChange.connect([this](bool checked) { onDirectorToggled(checked); });

    directorHint = ui::Label::create(
        "Enchaîne automatiquement les combats les plus serrés, caméra sur le personnage actif.");
    directorHint->setInheritedFont(font);
    directorHint->setTextSize(14);
    directorHint->getRenderer()->setTextColor(kHintGrey);

    gui->add(tabs, "");
    gui->add(directorCheckBox, "");
    gui->add(directorHint, "");

    // The listener is registered before "SL{}" is sent so the answer reaches onMessage.
    ServerConnection::instance().addListener(this);
    ServerConnection::instance().send(std::string("SL{}"));

    // A remembered name that matches neither tab falls back to the first tab.
    if (!tabs->select(rememberedTab())) {
        tabs->select(std::size_t{0});
    }
    // The ticker starts last, after the panels its Port lambdas dereference exist.
    ticker.start();
}

SpectatorModeScreen::~SpectatorModeScreen() {
    // The listener is removed first, so no server line reaches a screen whose panels are being
    // deleted.
    ServerConnection::instance().removeListener(this);
    // The panels' widgets point to the font.
    removeOwnWidgets();
    delete replaysPanel;
    delete livePanel;
}

void SpectatorModeScreen::layout(float width, float height) {
    // The two titles are centred on the window. The director controls and tabs line up with the
    // left edge of the live panel's group, read after both panels are laid out.
    const int half = static_cast<int>(width) / 2;
    titleText.setPosition(static_cast<float>(half) - titleText.getLocalBounds().width / 2.f, 10.f);
    subtitleText.setPosition(static_cast<float>(half) - subtitleText.getLocalBounds().width / 2.f, 148.f);
    livePanel->layout(width, height, kPanelTop);
    replaysPanel->layout(width, height, kPanelTop);
    const float x = livePanel->group->getPosition().x;
    directorCheckBox->setPosition(x, 214);
    directorCheckBox->setSize(22, 22);
    directorHint->setPosition(x + 260.f, 217);
    tabs->setPosition(x, 252);
}

void SpectatorModeScreen::handleEvents(sf::RenderWindow& window, ui::Gui& gui_) {
    // Layout is redone from the window size on every event pass, so resizes need no separate
    // handling.
    layout(static_cast<float>(window.getSize().x), static_cast<float>(window.getSize().y));
    handleScreenWindowEvents(window, gui_, *this);
}

void SpectatorModeScreen::update(float seconds) {
    Screen::update(seconds);
    // The ticker is told whether the replays tab is the one showing.
    ticker.advance(seconds, rememberedTab() == ui::fromUtf8(kReplaysTab));
    // Lines may hand over to another screen: nothing of this one is touched after.
    ServerConnection::instance().poll();
}

void SpectatorModeScreen::draw(sf::RenderWindow& window) {
    // The background is created on the first draw rather than in the constructor.
    if (!background) {
        background = std::make_unique<MenuBackground>();
    }
    background->draw(window, elapsed);
    window.draw(titleText);
    window.draw(subtitleText);
}

void SpectatorModeScreen::onMessage(std::string line) {
    ServerMessage message;
    if (!splitMessage(line, message)) {
        return;
    }
    nlohmann::json body;
    const auto parsed = [&] { return message.jsonBody(body); };
    if (message.code == "SL") {
        // The ticker hears about every "SL", even one whose body did not parse. It gets the parse
        // result with "HL" too.
        if (parsed()) {
            livePanel->onSessionList(body);
        }
        ticker.onSessionList();
    } else if (message.code == "HL") {
        const bool ok = parsed();
        ticker.onHighlights(body, ok);
    } else if (message.code == "RL") {
        if (parsed()) {
            replaysPanel->onReplayList(body);
        }
    } else if (message.code == "ER") {
        // The ticker learns of every refusal. A message that is missing or not a string shows as
        // an empty status on both panels.
        ticker.onRefused();
        if (parsed() && body.is_object()) {
            const auto found = body.find("message");
            const std::string text = found != body.end() && found->is_string() ? found->get<std::string>() : "";
            const sf::String shown = serverText(text, kMaxRefusalChars);
            livePanel->setStatus(shown, kRefusedColor);
            replaysPanel->setStatus(shown, kRefusedColor);
        }
    } else if (message.code == "HG") {
        const int mapId = leadingIntAfterBlanks(message.body);
        // Widgets are removed before the successor is built, so it starts with a GUI free of this
        // screen's widgets.
        removeOwnWidgets();
        handOverTo(fightOpener()(gui, mapId));
    }
}

void SpectatorModeScreen::onDisconnected() {
    removeOwnWidgets();
    handOverTo(LoginScreen::afterLostConnection(gui));
}

void SpectatorModeScreen::handOverTo(Screen* successor) {
    handOver(successor);
}

void SpectatorModeScreen::onTabSelected(const sf::String& name) {
    rememberedTab() = name;
    const bool replays = name == ui::fromUtf8(kReplaysTab);
    livePanel->setVisible(!replays);
    replaysPanel->setVisible(replays);
    if (replays) {
        // Each switch to the replays tab asks for a fresh list.
        ServerConnection::instance().send(std::string("RL{}"));
    }
}

void SpectatorModeScreen::onDirectorToggled(bool checked) {
    ticker.onDirectorToggled(checked);
}

} // namespace sk
