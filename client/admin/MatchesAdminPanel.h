#pragma once

#include "client/admin/LabelTexts.h"
#include "client/admin/TeamRecord.h"
#include "client/ui/Ui.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace sk {

// One friendly match of the "FL" list.
struct FriendlyMatchEntry {
    int id = 0;
    std::string name;
    int teamAId = 0;
    std::string teamAName;
    int teamBId = 0;
    std::string teamBName;
    std::string mapName;
    std::string status;
    int winner = 0;
    int session = 0;

    // The winner's name; empty when "winner" is 0 or names neither team.
    std::string winnerName() const;
};

struct MapEntry {
    int id = 0;
    std::string name;
};

struct FriendlyMatchList {
    static constexpr std::size_t kMaxMatches = 1000;
    static constexpr std::size_t kMaxMaps = 500;

    std::vector<FriendlyMatchEntry> matches;
    bool hasMaps = false;
    std::vector<MapEntry> maps;
};

// Throws on a malformed body before anything is shown.
FriendlyMatchList parseFriendlyMatchList(const nlohmann::json& body);
// The French label of a match status ("planned" "Choix des classes" ...).
std::string friendlyStatusLabel(const std::string& status);

} // namespace sk

// The "Matchs" tab: friendly matches between two teams, outside any tournament.
class MatchesAdminPanel {
public:
    MatchesAdminPanel(ui::Gui* gui, const sf::Font& font);
    MatchesAdminPanel(const MatchesAdminPanel&) = delete;
    MatchesAdminPanel& operator=(const MatchesAdminPanel&) = delete;

    void layout(unsigned width, unsigned height, float top);
    void setVisible(bool visible);
    void setStatus(const ui::String& text, sf::Color colour);
    // The status line with every text it can show (its sentences, the longest answers).
    std::vector<sk::LabelTexts> labelTexts() const;

    void onMatchList(const nlohmann::json& body);
    void onActionResult(const nlohmann::json& body);
    void onTeamList(const std::vector<sk::TeamRecord>& teams);

    void createMatch();
    void cancelSelected();
    void watchSelected();

    std::function<void(int)> onWatch;
    const sf::Font& font;
    ui::Group::Ptr group;
    ui::Label::Ptr formTitle;
    ui::Label::Ptr nameLabel;
    ui::EditBox::Ptr nameEdit;
    ui::Label::Ptr teamALabel;
    ui::ComboBox::Ptr teamACombo;
    ui::Label::Ptr teamBLabel;
    ui::ComboBox::Ptr teamBCombo;
    ui::Label::Ptr mapLabel;
    ui::ComboBox::Ptr mapCombo;
    ui::Button::Ptr createButton;
    ui::Label::Ptr listTitle;
    ui::ListView::Ptr list;
    ui::Button::Ptr watchButton;
    ui::Button::Ptr cancelButton;
    ui::Button::Ptr refreshButton;
    ui::Label::Ptr status;
    std::vector<sk::FriendlyMatchEntry> matches;
    std::vector<int> matchIds;

private:
    const sk::FriendlyMatchEntry* selectedEntry() const;
};

namespace sk {
using ::MatchesAdminPanel;
}
