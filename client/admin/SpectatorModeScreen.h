#pragma once

#include "client/lobby/MenuBackground.h"

#include <memory>
#include "client/admin/DirectorTicker.h"
#include "client/admin/LiveSessionsPanel.h"
#include "client/admin/ReplaysPanel.h"
#include "client/shell/Screen.h"
#include "client/shell/ServerMessageListener.h"
#include "client/ui/CheckBox.h"
#include "client/ui/Label.h"
#include "client/ui/Tabs.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

#include <functional>
#include <string>

namespace sk {

// The spectator's lobby: the live fights and the replays under two tabs, and the
// director mode check box. A chosen fight or replay opens the battle screen in
// spectator mode once the server answers "HG"; director mode chooses on its own.
class SpectatorModeScreen : public Screen, public ServerMessageListener {
public:
    static constexpr const char* kFontPath = "./assets/font/neuropol_x_rg.ttf";
    static constexpr float kPanelTop = 300.f;

    // The tab chosen last in this run ("En direct" at first); a spectator coming back
    // from a fight finds it open again.
    static sf::String& rememberedTab();
    // Builds the fight screen that "HG" opens; the battle screen in spectator mode
    // unless a test puts its own.
    static std::function<Screen*(ui::Gui*, int)>& fightOpener();

    explicit SpectatorModeScreen(ui::Gui* gui);
    ~SpectatorModeScreen() override;

    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void draw(sf::RenderWindow& window) override;
    void onMessage(std::string line) override;
    void onDisconnected() override;

    void onTabSelected(const sf::String& name);
    void onDirectorToggled(bool checked);
    void onWatchSession(int session) { watchSession(session); }
    void onPlayReplay(const std::string& replayId) { watchReplay(replayId); }
    void watchSession(int session) { ticker.watchSession(session); }
    void watchReplay(const std::string& replayId) { ticker.watchReplay(replayId); }
    void directorTick() { ticker.directorTick(); }
    void playHighlight(const HighlightEntry& entry) { ticker.playHighlight(entry); }
    void followTightestFight(int session) { ticker.followTightestFight(session); }

    // Places the texts and widgets for a window of that size.
    void layout(float width, float height);

    sf::Font font;
    sf::Text titleText;
    sf::Text subtitleText;
    ui::Gui* gui;
    LiveSessionsPanel* livePanel = nullptr;
    ReplaysPanel* replaysPanel = nullptr;
    ui::Tabs::Ptr tabs;
    ui::CheckBox::Ptr directorCheckBox;
    ui::Label::Ptr directorHint;
    // The animated background, made with the first frame so that the screen's
    // logic runs without a graphics context.
    std::unique_ptr<MenuBackground> background;
    // The timers and flags of director mode.
    DirectorTicker ticker;

private:
    // Makes `successor` current; nothing of this screen may run after.
    void handOverTo(Screen* successor);
};

// Opens the battle screen in spectator mode on that map (the "HG" hand-over).
Screen* makeSpectatorBattleScreen(ui::Gui* gui, int mapId);

} // namespace sk

using sk::SpectatorModeScreen;
