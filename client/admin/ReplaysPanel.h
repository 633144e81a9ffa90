#pragma once

#include "client/admin/ReplayEntry.h"
#include "client/ui/Button.h"
#include "client/ui/Group.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"
#include "client/ui/ListView.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/System/String.hpp>

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sk {

// The finished fights kept by the server as replays ("RL"), on the spectator screen's
// tab "Rediffusions". The chosen replay's id goes to the owner, which asks for it.
class ReplaysPanel {
public:
    static constexpr std::size_t kMaxReplays = 500;

    std::function<void(const std::string&)> onPlay;

    ReplaysPanel(ui::Gui* gui, const sf::Font& font);
    ReplaysPanel(const ReplaysPanel&) = delete;
    ReplaysPanel& operator=(const ReplaysPanel&) = delete;
    // Removes nothing from the GUI: the screen that hands over empties it first.
    ~ReplaysPanel() = default;

    void layout(float windowWidth, float windowHeight, float top);
    // The body of an "RL" that parsed as JSON; entries of the wrong shape are refused
    // one by one with a console line.
    void onReplayList(const nlohmann::json& body);
    void setStatus(const sf::String& text, sf::Color color);
    void setVisible(bool visible);

    void playSelected();
    void onPlayClicked() { playSelected(); }
    void onRefreshClicked();

    static sf::String reasonLabel(const std::string& reason);
    // The six cells of one row, texts made safe to show.
    static std::vector<sf::String> rowCells(const ReplayEntry& entry);

    // Where the refresh button's "RL{}" goes; the process-wide connection by default.
    std::function<void(const std::string&)> sendLine;

    ui::Group::Ptr group;
    ui::Label::Ptr title;
    ui::ListView::Ptr list;
    ui::Button::Ptr playButton;
    ui::Button::Ptr refreshButton;
    ui::Label::Ptr status;
    std::vector<std::string> replayIds;
};

} // namespace sk

using sk::ReplaysPanel;
