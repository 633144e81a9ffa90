#pragma once

#include "client/admin/LabelTexts.h"
#include "client/admin/TeamRecord.h"
#include "client/admin/TournamentRecord.h"
#include "client/ui/Ui.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// The "Tournoi" tab: the server's tournaments, the settings form of the selected
// (or new) one, and its matches, standings and ranking with the controls that run
// it. The server decides everything; the panel sends requests and shows answers.
class TournamentAdminPanel {
public:
    // One live fight of "SL", as far as this panel needs it.
    struct LiveSession {
        int tournament = 0;
        int match = 0;
        std::string phase;
        int session = 0;
    };

    TournamentAdminPanel(ui::Gui* gui, const sf::Font& font);
    TournamentAdminPanel(const TournamentAdminPanel&) = delete;
    TournamentAdminPanel& operator=(const TournamentAdminPanel&) = delete;

    void layout(unsigned width, unsigned height, float top);
    void setVisible(bool visible);

    void onTournamentList(const nlohmann::json& body);
    void onTournamentState(const nlohmann::json& body);
    void onActionResult(const nlohmann::json& body);
    void onTeamList(const std::vector<sk::TeamRecord>& teams);
    void onSessionList(const nlohmann::json& body);
    void setStatus(const ui::String& text, bool ok);
    // The status line and the details' header, each with every text it can show
    // (the panel's sentences, the longest answers and names).
    std::vector<sk::LabelTexts> labelTexts() const;
    // What the form says of each number field that holds too big a number.
    static std::vector<sf::String> formRefusals();

    void newTournament();
    void select(int id);

    // Settings form.
    void loadForm();
    void updateFieldVisibility();
    // The 14 settings, or nothing (with the status set) when a number is out of range.
    std::optional<nlohmann::json> collectSettings();
    void save();
    std::vector<int> selectedTeamIds() const;
    bool isEditable() const;
    static bool teamOrderLess(const sk::TeamRecord& a, const sk::TeamRecord& b);

    // Details and match control.
    void showDetails();
    sf::String teamName(int id) const;
    int selectedMatchId() const;
    void onStartClicked();
    void onPauseClicked();
    void onDeleteClicked();
    void forceWinner(bool teamA);
    void onStopClicked();
    void onReplayMatchClicked();
    void onWatchClicked();
    void onShrinkClicked();
    void onDiplomasClicked();
    static void openPage(const std::string& page);

    ui::Gui* gui;
    const sf::Font& font;
    ui::Group::Ptr group;
    ui::ListView::Ptr tournamentList;
    ui::Button::Ptr newButton;
    ui::Panel::Ptr formPanel;
    ui::ScrollablePanel::Ptr formScroll;
    ui::EditBox::Ptr nameEdit;
    ui::ComboBox::Ptr formatCombo;
    ui::Label::Ptr poolCountLabel;
    ui::EditBox::Ptr poolCountEdit;
    ui::Label::Ptr qualifiersLabel;
    ui::EditBox::Ptr qualifiersEdit;
    ui::CheckBox::Ptr thirdPlaceCheck;
    ui::CheckBox::Ptr grandFinalResetCheck;
    ui::Label::Ptr swissRoundsLabel;
    ui::EditBox::Ptr swissRoundsEdit;
    ui::Label::Ptr swissTopCutLabel;
    ui::EditBox::Ptr swissTopCutEdit;
    ui::Label::Ptr modeLabel;
    ui::ComboBox::Ptr modeCombo;
    ui::Label::Ptr zonePointsLabel;
    ui::EditBox::Ptr zonePointsEdit;
    ui::Label::Ptr maxTalentsLabel;
    ui::EditBox::Ptr maxTalentsEdit;
    ui::Label::Ptr shrinkRoundLabel;
    ui::EditBox::Ptr shrinkRoundEdit;
    ui::Label::Ptr bansLabel;
    ui::ComboBox::Ptr bansCombo;
    ui::Label::Ptr mapsLabel;
    ui::ComboBox::Ptr mapsCombo;
    ui::CheckBox::Ptr bonusesCheck;
    ui::ListView::Ptr teamList;
    ui::Button::Ptr saveButton;
    ui::Button::Ptr startButton;
    ui::Button::Ptr deleteButton;
    ui::Label::Ptr headerLabel;
    ui::ListView::Ptr matchList;
    ui::Button::Ptr pauseButton;
    ui::Button::Ptr winnerAButton;
    ui::Button::Ptr winnerBButton;
    ui::Button::Ptr stopButton;
    ui::Button::Ptr replayButton;
    ui::Button::Ptr projectedViewButton;
    ui::Button::Ptr diplomasButton;
    ui::Button::Ptr guideButton;
    ui::Button::Ptr watchButton;
    ui::Button::Ptr shrinkButton;
    std::vector<LiveSession> sessions;
    ui::Label::Ptr detailsLabel;
    ui::Label::Ptr statusLabel;
    std::vector<sk::TournamentRecord> tournaments;
    // The record of the selected tournament once its "UT" arrived.
    std::optional<sk::TournamentRecord> tournament;
    std::vector<sk::TeamRecord> teams;
    int selectedId = 0;
    bool initialSelectionDone = false;
    std::vector<int> matchRowIds;
    // The tournament whose matches matchList shows (0: none): a refresh of the same
    // tournament keeps the organiser's place, another tournament starts at the top.
    int matchesShownFor = 0;
    std::vector<int> teamRowIds;

private:
    // Measures the standings' text for a short window.
    ui::TextBlock detailsMeasure;

    ui::Button::Ptr makeButton(const ui::String& text);
    ui::Label::Ptr makeLabel(const ui::String& text, unsigned size);
    ui::EditBox::Ptr makeNumberEdit(const ui::String& text);
    ui::ComboBox::Ptr makeCombo(std::initializer_list<std::pair<const char*, const char*>> items);
    ui::CheckBox::Ptr makeCheck(const ui::String& text, bool checked);
    float layoutForm(float width);
    void notice(const ui::String& text);
    const LiveSession* selectedSession() const;
    void openConfirmation(const ui::String& title, const ui::String& text, const ui::String& confirm,
                          const std::string& code, const nlohmann::json& body);
};

namespace sk {
using ::TournamentAdminPanel;
}
