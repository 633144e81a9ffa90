#pragma once

#include "client/admin/LabelTexts.h"
#include "client/admin/LiveSessionEntry.h"
#include "client/ui/Button.h"
#include "client/ui/Group.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"
#include "client/ui/ListView.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/System/String.hpp>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sk {

// The fights in progress on the server ("SL"), to watch one, ask for the list again
// or, where the owner gives a shrink callback, have the server shrink a fight's map.
// Owned by the spectator screen (tab "En direct") and the administration screen (tab
// "Combats"); the owner routes "SL" bodies here and lays the panel out every frame.
class LiveSessionsPanel {
public:
    // More entries than this in one "SL" are not shown: a list that long is no use
    // on a screen and would only cost memory and frame time.
    static constexpr std::size_t kMaxSessions = 500;

    static inline const sf::Color kBusyColor{200, 220, 255, 255};
    static inline const sf::Color kHintColor{255, 200, 120, 255};
    static inline const sf::Color kRefusedColor{255, 120, 100, 255};

    std::function<void(int)> onWatch;
    // Set only by owners that may shrink maps; it decides whether the button shows.
    std::function<void(int)> onShrink;

    LiveSessionsPanel(ui::Gui* gui, const sf::Font& font);
    LiveSessionsPanel(const LiveSessionsPanel&) = delete;
    LiveSessionsPanel& operator=(const LiveSessionsPanel&) = delete;
    // Removes nothing from the GUI: the screen that hands over empties it first.
    ~LiveSessionsPanel() = default;

    // Places the group for a window of that size from `top` down; shows the shrink
    // button exactly when onShrink is set.
    void layout(float windowWidth, float windowHeight, float top);
    // The body of an "SL" that parsed as JSON. Entries of the wrong shape are refused
    // one by one with a console line; the others are shown in the server's order.
    void onSessionList(const nlohmann::json& body);
    void setStatus(const sf::String& text, sf::Color color);
    // The status line with every text it can show (its sentences, the longest answers).
    std::vector<LabelTexts> labelTexts() const;
    void setVisible(bool visible);

    // The tightest watchable fight of the last list, 0 when there is none.
    int closestFight() const;
    static int closestFight(const std::vector<LiveSessionEntry>& entries);
    static bool isWatchable(const LiveSessionEntry& entry) { return entry.isWatchable(); }
    static sf::String phaseLabel(const std::string& phase);
    // The eight cells of one row, texts made safe to show.
    static std::vector<sf::String> rowCells(const LiveSessionEntry& entry);

    void watchSelected();
    void shrinkSelected();
    void onWatchClicked() { watchSelected(); }
    void onRefreshClicked();
    void onShrinkClicked() { shrinkSelected(); }

    const std::vector<LiveSessionEntry>& entries() const { return entries_; }

    // Where the refresh button's "SL{}" goes; the process-wide connection by default.
    std::function<void(const std::string&)> sendLine;

    ui::Gui* gui;
    const sf::Font* font;
    ui::Group::Ptr group;
    ui::Label::Ptr title;
    ui::ListView::Ptr list;
    ui::Button::Ptr watchButton;
    ui::Button::Ptr refreshButton;
    ui::Button::Ptr shrinkButton;
    ui::Label::Ptr status;
    // The accepted entries of the last "SL", as received, in row order.
    nlohmann::json sessions = nlohmann::json::array();
    std::vector<int> sessionIds;

private:
    std::vector<LiveSessionEntry> entries_;
};

} // namespace sk

using sk::LiveSessionsPanel;
