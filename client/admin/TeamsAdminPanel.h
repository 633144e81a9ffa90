#pragma once

#include "client/admin/LabelTexts.h"
#include "client/admin/TeamRecord.h"
#include "client/ui/Ui.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

// The "Équipes" tab: the server's teams with their two players, and the form that
// creates, edits, activates and deletes them. The server owns the teams; the panel
// shows the last "TL", sends one request per button and shows the "TR" answer.
class TeamsAdminPanel {
public:
    struct PlayerRow {
        ui::Label::Ptr heading;
        ui::EditBox::Ptr loginEdit;
        ui::EditBox::Ptr displayNameEdit;
        ui::EditBox::Ptr passwordEdit;
        ui::Button::Ptr newPasswordButton;
    };

    // Same text for every password on record: it tells neither the password nor its length.
    static constexpr const char* kPasswordMask = "*****";
    static constexpr int kMaxSeed = 9999;

    TeamsAdminPanel(ui::Gui* gui, const sf::Font& font);
    TeamsAdminPanel(const TeamsAdminPanel&) = delete;
    TeamsAdminPanel& operator=(const TeamsAdminPanel&) = delete;

    void layout(unsigned width, unsigned height, float top);
    void setVisible(bool visible);

    void onTeamList(const sk::TeamList& list);
    void onActionResult(const nlohmann::json& body);

    void newTeam();
    void selectTeam(int index);
    void rebuildList();
    // The team object of "TC"/"TU"; false (with the status set) when a field cannot be sent.
    bool buildTeamJson(nlohmann::json& out);
    void save();
    void requestNewPassword(int row);
    void toggleActive();
    void onDelete();
    void onDeleteConfirmAnswered(const sf::String& button, int id);
    void openSheets();
    void setStatus(const ui::String& text, sf::Color colour);
    // The status text of an answer: the server's message, then the passwords it
    // generated, one line per login in the order given.
    static std::string answerText(const std::string& message,
                                  const std::vector<std::pair<std::string, std::string>>& passwords);
    static std::string seedRefusal();
    // The status line with every text it can show (its sentences, the longest answers,
    // an import's twelve passwords).
    std::vector<sk::LabelTexts> labelTexts() const;

    ui::Gui* gui;
    const sf::Font& font;
    ui::Group::Ptr group;
    ui::ListView::Ptr list;
    ui::Panel::Ptr editPanel;
    ui::Label::Ptr title;
    ui::EditBox::Ptr nameEdit;
    ui::EditBox::Ptr tagEdit;
    ui::EditBox::Ptr seedEdit;
    std::array<PlayerRow, 2> rows;
    ui::Button::Ptr newButton;
    ui::Button::Ptr saveButton;
    ui::Button::Ptr toggleButton;
    ui::Button::Ptr deleteButton;
    ui::Button::Ptr importButton;
    ui::Button::Ptr sheetsButton;
    ui::Label::Ptr status;
    // Holds the status line and scrolls it: an import can generate more passwords than the
    // line's room shows, and they are shown nowhere else.
    ui::ScrollablePanel::Ptr statusScroll;
    std::vector<sk::TeamRecord> teams;
    std::string credentialSheet;
    int editedId = 0;
    // The open delete box, if any (the last one opened).
    ui::MessageBox::Ptr deleteBox;

private:
    ui::Label::Ptr makeFormLabel(const ui::String& text);
    ui::EditBox::Ptr makeFormEdit(const ui::String& hint);
    ui::Button::Ptr makeButton(const ui::String& text, sf::Color background);
    const sk::TeamRecord* editedRecord() const;
};

namespace sk {
using ::TeamsAdminPanel;
}
