/*
 * The admin's team editor: a list of the server's teams beside a form that creates, edits,
 * activates or deletes a team and resets player passwords, with a status line for the server's
 * answers. Data comes in through onTeamList, which stores a "TL" body and rebuilds the list, and
 * through onActionResult, which shows a "TR" answer. User actions go out through adminSend as
 * "TC", "TU", "TK", "TA", "TD" or "TI". editedId ties the form to a team: 0 means the empty
 * new-team form, selectTeam sets it and newTeam clears it. layout must run before the widgets have
 * places; it also moves the status line between the form and the foot of the list.
 */
#include "client/admin/TeamsAdminPanel.h"

#include "client/admin/AdminJson.h"
#include "client/admin/AdminOutbox.h"
#include "client/admin/CredentialSheet.h"
#include "client/admin/LabelTexts.h"
#include "client/shell/OpenExternal.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

const sf::Color kFieldBackground(255, 255, 255, 220);
const sf::Color kButtonBackground(255, 255, 255, 200);
const sf::Color kOk(120, 230, 120, 255);
const sf::Color kRefused(255, 110, 90, 255);
const char* const kNewTeamTitle = "Nouvelle équipe";
const char* const kEditTitle = "Modifier : ";
const char* const kReadOnly = "data/teams.json n'a pas pu être lu par le serveur : modifications impossibles.";
const char* const kSheetMissing = "Fiche introuvable sur ce poste. Sur le PC serveur : ";
const char* const kNotASheet = "Ce chemin n'est pas une fiche à ouvrir (document attendu) : ";
const char* const kHintNew = "Mdp (vide = généré)";
const char* const kHintEdit = "Mdp (vide = inchangé)";
// The form down to its last row of buttons, and the top of its status line, at
// full spacing.
constexpr float kFormHeight = 486;
// kFormHeight is the foot of the last button row: 452 + 34 = 486.
constexpr float kStatusTop = 500;
// The status line's least height: the answer, a heading and two generated passwords.
constexpr float kStatusRoom = 72;
// The status line under the list on a short window, where it may wrap more.
constexpr float kShortStatusHeight = 104;
// Kept under a status line's text, so that rounding never shows a scroll bar for
// text that fits.
constexpr float kStatusMargin = 4;
// The team list's least height under a long status line: header and four rows.
constexpr float kMinListHeight = 30 + 4 * 26 + 2;

} // namespace

// Builds every widget once. Positions and sizes come only from layout. The group joins the gui
// last, after newTeam has put the form in its empty state.
TeamsAdminPanel::TeamsAdminPanel(ui::Gui* guiIn, const sf::Font& fontIn) : gui(guiIn), font(fontIn) {
    group = ui::Group::create({"100%", "100%"});

    list = ui::ListView::create();
    list->setInheritedFont(font);
    list->setTextSize(14);
    list->getRenderer()->setBackgroundColor(kFieldBackground);
    list->setHeaderHeight(30);
    list->setItemHeight(26);
    list->setShowVerticalGridLines(true);
    list->setExpandLastColumn(true);
    // These widths only hold until layout; layout sets the first six from shares of the list
    // width, and the last column stretches to fill the rest.
    const std::pair<const char*, float> columns[] = {{"Équipe", 190},       {"Tag", 60},
                                                     {"Joueur 1", 170},     {"Mot de passe", 110},
                                                     {"Joueur 2", 170},     {"Mot de passe", 110},
                                                     {"État", 120}};
    for (const auto& [text, width] : columns) {
        list->addColumn(text, width);
    }

    editPanel = ui::Panel::create({"100%", "100%"});
    editPanel->setInheritedFont(font);
    editPanel->getRenderer()->setBackgroundColor(sf::Color(30, 30, 30, 200));
    editPanel->getRenderer()->setBorders(ui::Borders(1));
    editPanel->getRenderer()->setBorderColor(sf::Color(255, 215, 0, 255));

    title = makeFormLabel(kNewTeamTitle);
    title->setTextSize(20);
    title->getRenderer()->setTextColor(sf::Color(255, 255, 0, 255));
    auto nameLabel = makeFormLabel("Nom de l'équipe");
    nameEdit = makeFormEdit("ex : Les Éclairs");
    auto tagLabel = makeFormLabel("Tag");
    tagEdit = makeFormEdit("ex : ECL");
    tagEdit->setMaximumCharacters(6);
    auto seedLabel = makeFormLabel("Tête de série");
    seedEdit = makeFormEdit("0 = non classée");
    seedEdit->setInputValidator("[0-9]*");
    const char* headings[2] = {"Joueur 1", "Joueur 2 (facultatif)"};
    // The lambda captures i by value, so each row's button resets the password of its own slot.
    for (int i = 0; i < 2; ++i) {
        PlayerRow& row = rows[static_cast<std::size_t>(i)];
        row.heading = makeFormLabel(headings[i]);
        row.heading->getRenderer()->setTextColor(sf::Color(240, 139, 27, 255));
        row.loginEdit = makeFormEdit("Login");
        row.displayNameEdit = makeFormEdit("Nom affiché");
        row.passwordEdit = makeFormEdit(kHintNew);
        row.passwordEdit->setPasswordCharacter(U'*');
        row.newPasswordButton = makeButton("Nouveau mdp", kButtonBackground);
        row.newPasswordButton->onPress.connect([this, i] { requestNewPassword(i); });
    }
    saveButton = makeButton("Enregistrer", sf::Color(90, 182, 96, 220));
    saveButton->onPress.connect([this] { save(); });
    newButton = makeButton("Nouvelle équipe", kButtonBackground);
    newButton->onPress.connect([this] { newTeam(); });
    toggleButton = makeButton("Désactiver", kButtonBackground);
    toggleButton->onPress.connect([this] { toggleActive(); });
    deleteButton = makeButton("Supprimer", sf::Color(226, 82, 32, 220));
    deleteButton->onPress.connect([this] { onDelete(); });
    importButton = makeButton("Importer equipe.txt", kButtonBackground);
    // The import request carries an empty object as its body.
    importButton->onPress.connect([] { sk::adminSendLine("TI{}"); });
    sheetsButton = makeButton("Ouvrir les fiches", kButtonBackground);
    sheetsButton->onPress.connect([this] { openSheets(); });
    status = makeFormLabel("");
    // The status label sits in a scroll panel, because an import answer can list many passwords;
    // layout decides its parent and size.
    statusScroll = ui::ScrollablePanel::create(sf::Vector2f(0, 0));
    statusScroll->getRenderer()->setBackgroundColor(sf::Color::Transparent);
    statusScroll->add(status);

    list->onItemSelect.connect([this](int index) {
        // A negative index leaves the form as it is.
        if (index >= 0) {
            selectTeam(index);
        }
    });

    group->add(list);
    group->add(editPanel);
    editPanel->add(title);
    // These labels are named so that layout can reach them through editPanel->get.
    editPanel->add(nameLabel, "nameLabel");
    editPanel->add(nameEdit);
    editPanel->add(tagLabel, "tagLabel");
    editPanel->add(tagEdit);
    editPanel->add(seedLabel, "seedLabel");
    editPanel->add(seedEdit);
    for (const PlayerRow& row : rows) {
        editPanel->add(row.heading);
        editPanel->add(row.loginEdit);
        editPanel->add(row.displayNameEdit);
        editPanel->add(row.passwordEdit);
        editPanel->add(row.newPasswordButton);
    }
    for (const auto& button : {saveButton, newButton, toggleButton, deleteButton, importButton, sheetsButton}) {
        editPanel->add(button);
    }
    editPanel->add(statusScroll);
    // Leaves editedId at 0, with the password, toggle and delete buttons disabled, until a team is
    // chosen.
    newTeam();
    gui->add(group);
}

ui::Label::Ptr TeamsAdminPanel::makeFormLabel(const ui::String& text) {
    auto label = ui::Label::create(text);
    label->setInheritedFont(font);
    label->setTextSize(14);
    label->getRenderer()->setTextColor(sf::Color::White);
    // Auto-sizing makes getSize follow the wrapped text, and layout measures the title and status
    // through it.
    label->setAutoSize(true);
    return label;
}

ui::EditBox::Ptr TeamsAdminPanel::makeFormEdit(const ui::String& hint) {
    auto edit = ui::EditBox::create();
    edit->setInheritedFont(font);
    edit->setTextSize(14);
    edit->setDefaultText(hint);
    edit->getRenderer()->setBackgroundColor(kFieldBackground);
    return edit;
}

ui::Button::Ptr TeamsAdminPanel::makeButton(const ui::String& text, sf::Color background) {
    auto button = ui::Button::create(text);
    button->setInheritedFont(font);
    button->setTextSize(14);
    button->getRenderer()->setBackgroundColor(background);
    return button;
}

void TeamsAdminPanel::layout(unsigned width, unsigned height, float top) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The form panel is 480 wide, with 30 px margins at both sides and 30 px between the columns.
    // At a width of 1280, the list is 710 wide at x 30, and the panel spans x 770 to 1250.
    const float listWidth = w - 480 - 90;
    const float panelHeight = h - top - 30;
    // A long team name in the title wraps; the form moves down by its extra lines
    // and closes up as if the panel were that much shorter.
    title->setMaximumTextWidth(456);
    const float titleLine = font.getLineSpacing(title->getTextSize());
    // The extra height is counted only when the title wraps. With a line spacing of 24 and a
    // two-line title 48 high, titleExtra is 24; a one-line title gives 0.
    const float titleExtra = title->getSize().y > 1.5f * titleLine ? title->getSize().y - titleLine : 0.f;
    const float formHeight = panelHeight - titleExtra;
    // On a short window the form closes up so that the status line, which carries
    // the server's answer and the generated passwords, stays whole inside the panel.
    // Too short for both, the status line takes the foot of the list column instead
    // and the form closes up to fit the panel alone.
    const float fullK = std::min(std::clamp((formHeight - 60) / 506, 0.8f, 1.f),
                                 (formHeight - 6 - kStatusRoom) / kStatusTop);
    const bool shortWindow = fullK < 0.8f;
    // The status line carries the server's answer and the passwords it generated
    // (an import makes two per team). It stays in the form while its lines fit the
    // room there; otherwise it takes the foot of the list column, as high as its
    // lines need, the list keeping a few rows above it.
    const float scrollbar = statusScroll->getScrollbarWidth();
    // The wrap width is tried in the form first, so that the measured height decides whether the
    // status line fits there.
    status->setMaximumTextWidth(456 - scrollbar);
    // The room left under the status top at the current scale is never less than 40.
    const float formStatusHeight = std::max(formHeight - std::round(kStatusTop * fullK) - 6, 40.f);
    const bool underList = shortWindow || status->getSize().y + kStatusMargin > formStatusHeight;
    float underListHeight = 0;
    if (underList) {
        status->setMaximumTextWidth(listWidth - scrollbar);
        // The status line takes between 104 px and whatever leaves kMinListHeight (136) to the
        // list. For example, with panelHeight 600 and a status 200 high: 200 + 4 + 8 = 212, and
        // the list keeps 388.
        const float most = std::max(kShortStatusHeight, panelHeight - kMinListHeight);
        underListHeight = std::clamp(status->getSize().y + kStatusMargin + 8, kShortStatusHeight, most);
    }
    list->setPosition(30, top);
    list->setSize(listWidth, panelHeight - underListHeight);
    // The six shares add up to 0.81 of (listWidth - 20); "État" takes the remainder by stretching.
    // At a listWidth of 710, the team column is 131.1.
    const float c = listWidth - 20;
    const float shares[6] = {0.19f, 0.06f, 0.17f, 0.11f, 0.17f, 0.11f};
    for (std::size_t i = 0; i < 6; ++i) {
        list->setColumnWidth(i, c * shares[i]);
    }
    editPanel->setPosition(listWidth + 60, top);
    editPanel->setSize(480, panelHeight);

    // When the status line is under the list, the form only has to fit itself. At formHeight 460,
    // k is 454/486 = 0.934 rather than fullK's 0.764.
    const float k = shortWindow ? std::min((formHeight - 6) / kFormHeight, 1.f) : fullK;
    const auto closedUp = [k](float y) { return std::round(y * k); };
    // Every row below the title moves down by titleExtra, on top of the scaled spacing.
    const auto at = [&closedUp, titleExtra](float y) { return closedUp(y) + titleExtra; };
    // Closed up further than the gaps allow, the fields and buttons shrink too.
    const float fieldHeight = std::min(28.f, closedUp(34) - 2);
    const float buttonHeight = std::min(34.f, closedUp(42) - 2);
    title->setPosition(12, 12);
    editPanel->get("nameLabel")->setPosition(12, at(48));
    nameEdit->setPosition(12, at(68));
    nameEdit->setSize(456, fieldHeight);
    editPanel->get("tagLabel")->setPosition(12, at(104));
    tagEdit->setPosition(12, at(124));
    tagEdit->setSize(222, fieldHeight);
    editPanel->get("seedLabel")->setPosition(246, at(104));
    seedEdit->setPosition(246, at(124));
    seedEdit->setSize(222, fieldHeight);
    // The two player blocks start at 168 and 268, each 100 apart. The button rows then fall at
    // 368, 410 and 452.
    float y = 168;
    for (const PlayerRow& row : rows) {
        row.heading->setPosition(12, at(y));
        row.loginEdit->setPosition(12, at(y + 22));
        row.loginEdit->setSize(222, fieldHeight);
        row.displayNameEdit->setPosition(246, at(y + 22));
        row.displayNameEdit->setSize(222, fieldHeight);
        row.passwordEdit->setPosition(12, at(y + 56));
        row.passwordEdit->setSize(222, fieldHeight);
        row.newPasswordButton->setPosition(246, at(y + 56));
        row.newPasswordButton->setSize(222, fieldHeight);
        y += 100;
    }
    const ui::Button::Ptr pairs[3][2] = {
        {saveButton, newButton}, {toggleButton, deleteButton}, {importButton, sheetsButton}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) {
            // The left button sits at x 12 and the right one at 246, so a 12 px gap separates the
            // two 222-wide buttons.
            pairs[i][j]->setPosition(12 + 234.f * static_cast<float>(j), at(368 + 42.f * static_cast<float>(i)));
            pairs[i][j]->setSize(222, buttonHeight);
        }
    }

    const std::shared_ptr<ui::Container> statusHolder =
        underList ? std::static_pointer_cast<ui::Container>(group) : std::static_pointer_cast<ui::Container>(editPanel);
    // The scroll panel is reparented only when its holder changes; at first its parent is the edit
    // panel it was added to in the constructor.
    if (statusScroll->getParent() != statusHolder.get()) {
        statusScroll->getParent()->remove(statusScroll);
        statusHolder->add(statusScroll);
    }
    // The text wraps short of the scroll bar's room whether the bar shows or not, so that
    // the bar appearing never wraps the text again.
    if (underList) {
        // An 8 px gap separates the list's shortened foot from the status line.
        statusScroll->setPosition(30, top + panelHeight - underListHeight + 8);
        statusScroll->setSize(listWidth, underListHeight - 8);
    } else {
        statusScroll->setPosition(12, at(kStatusTop));
        statusScroll->setSize(456, std::max(panelHeight - at(kStatusTop) - 6, 40.f));
    }
}

void TeamsAdminPanel::setVisible(bool visible) {
    group->setVisible(visible);
}

// Every answer replaces the previous text; nothing is appended.
void TeamsAdminPanel::setStatus(const ui::String& text, sf::Color colour) {
    status->setText(text);
    status->getRenderer()->setTextColor(colour);
    // A new answer is read from its first line.
    statusScroll->setVerticalScrollbarValue(0);
}

void TeamsAdminPanel::onTeamList(const sk::TeamList& received) {
    // The stored teams are what editedRecord, requestNewPassword, toggleActive and onDelete read,
    // rather than the form's boxes.
    teams = received.teams;
    credentialSheet = received.credentialSheet;
    // A list without the read-only flag leaves the status line as it was.
    if (received.readOnly) {
        setStatus(kReadOnly, kRefused);
    }
    rebuildList();
}

void TeamsAdminPanel::rebuildList() {
    std::vector<ui::ListView::Item> rows;
    int reselect = -1;
    for (std::size_t i = 0; i < teams.size(); ++i) {
        const sk::TeamRecord& team = teams[i];
        std::vector<sf::String> row{ui::fromUtf8(team.name), ui::fromUtf8(team.tag)};
        for (std::size_t slot = 0; slot < 2; ++slot) {
            const sk::TeamPlayerRecord player = team.player(slot);
            if (player.login.empty()) {
                row.push_back("(aucun)");
                row.push_back("");
            } else {
                // A player with a login but no password on record shows "?" in the password
                // column.
                row.push_back(ui::fromUtf8(player.login + (player.connected ? " [en ligne]" : "")));
                row.push_back(player.hasPassword ? kPasswordMask : "?");
            }
        }
        std::string state = team.active ? "Active" : "Désactivée";
        if (team.busy) {
            state += " (en match)";
        }
        row.push_back(ui::fromUtf8(state));
        // Each item's data is the team id as text.
        rows.push_back({row, std::to_string(team.id)});
        // Finding the edited id reselects its row.
        if (team.id == editedId) {
            reselect = static_cast<int>(i);
        }
    }
    // Every push from the server comes here: the organiser keeps the place in the list.
    list->refillItems(rows, reselect);
    // Reselecting reloads the form from the new record, so a push replaces anything typed but not
    // saved. If the edited team is gone from the list, the form falls back to a new team.
    if (reselect >= 0) {
        selectTeam(reselect);
    } else if (editedId != 0) {
        newTeam();
    }
}

void TeamsAdminPanel::selectTeam(int index) {
    // An index beyond the stored teams is ignored, so the list and the teams vector may briefly
    // disagree without harm.
    if (index < 0 || static_cast<std::size_t>(index) >= teams.size()) {
        return;
    }
    const sk::TeamRecord& team = teams[static_cast<std::size_t>(index)];
    editedId = team.id;
    title->setText(ui::fromUtf8(kEditTitle + team.name));
    nameEdit->setText(team.name);
    tagEdit->setText(team.tag);
    seedEdit->setText(team.seed > 0 ? std::to_string(team.seed) : std::string());
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const sk::TeamPlayerRecord player = team.player(slot);
        rows[slot].loginEdit->setText(player.login);
        rows[slot].displayNameEdit->setText(player.displayName);
        // The password box is emptied with the "inchangé" hint, and buildTeamJson leaves an empty
        // box out of the request.
        rows[slot].passwordEdit->setText("");
        rows[slot].passwordEdit->setDefaultText(kHintEdit);
        rows[slot].newPasswordButton->setEnabled(true);
    }
    toggleButton->setText(team.active ? "Désactiver" : "Réactiver");
    toggleButton->setEnabled(true);
    deleteButton->setEnabled(true);
}

void TeamsAdminPanel::newTeam() {
    editedId = 0;
    list->deselectItems();
    title->setText(kNewTeamTitle);
    nameEdit->setText("");
    tagEdit->setText("");
    seedEdit->setText("");
    for (PlayerRow& row : rows) {
        row.loginEdit->setText("");
        row.displayNameEdit->setText("");
        row.passwordEdit->setText("");
        row.passwordEdit->setDefaultText(kHintNew);
        row.newPasswordButton->setEnabled(false);
    }
    toggleButton->setText("Désactiver");
    toggleButton->setEnabled(false);
    deleteButton->setEnabled(false);
}

std::string TeamsAdminPanel::seedRefusal() {
    return "Tête de série invalide : un nombre de 0 à " + std::to_string(kMaxSeed) + " est attendu.";
}

bool TeamsAdminPanel::buildTeamJson(nlohmann::json& out) {
    // Any seed text that parseFieldNumber refuses within 0..kMaxSeed stops the save, shows the
    // refusal and sends nothing.
    const std::optional<int> seed = sk::parseFieldNumber(seedEdit->getText(), 0, kMaxSeed);
    if (!seed) {
        setStatus(seedRefusal(), kRefused);
        return false;
    }
    nlohmann::json players = nlohmann::json::array();
    // Both player rows are always sent, even when empty. "password" is added only when something
    // was typed.
    for (const PlayerRow& row : rows) {
        nlohmann::json player = {{"login", sk::toUtf8(row.loginEdit->getText())},
                                 {"displayName", sk::toUtf8(row.displayNameEdit->getText())}};
        if (!row.passwordEdit->getText().isEmpty()) {
            player["password"] = sk::toUtf8(row.passwordEdit->getText());
        }
        players.push_back(std::move(player));
    }
    out = {{"name", sk::toUtf8(nameEdit->getText())},
           {"tag", sk::toUtf8(tagEdit->getText())},
           {"seed", *seed},
           {"players", std::move(players)}};
    return true;
}

void TeamsAdminPanel::save() {
    nlohmann::json team;
    if (!buildTeamJson(team)) {
        return;
    }
    // An id of 0 creates a team. Otherwise the same body, plus the id, updates the edited team.
    // Neither branch resets the form here.
    if (editedId == 0) {
        sk::adminSend("TC", team);
    } else {
        team["id"] = editedId;
        sk::adminSend("TU", team);
    }
}

const sk::TeamRecord* TeamsAdminPanel::editedRecord() const {
    // Returns null for the new-team form, and also when the edited id is no longer among the
    // stored teams, which is searched in order.
    if (editedId == 0) {
        return nullptr;
    }
    for (const sk::TeamRecord& team : teams) {
        if (team.id == editedId) {
            return &team;
        }
    }
    return nullptr;
}

void TeamsAdminPanel::requestNewPassword(int row) {
    // The login comes from the server's record of the edited team, not from the
    // login box: a half-edited form must never reset another player's password.
    const sk::TeamRecord* team = editedRecord();
    // The row must be 0 or 1, the two slots the form shows.
    if (team == nullptr || row < 0 || row > 1) {
        return;
    }
    const std::string login = team->player(static_cast<std::size_t>(row)).login;
    // An empty slot sends no request.
    if (!login.empty()) {
        sk::adminSend("TK", {{"login", login}});
    }
}

void TeamsAdminPanel::toggleActive() {
    if (const sk::TeamRecord* team = editedRecord()) {
        // The request asks for the opposite of the stored state, not what the button's label says.
        sk::adminSend("TA", {{"active", !team->active}, {"id", editedId}});
    }
}

void TeamsAdminPanel::onDelete() {
    const sk::TeamRecord* team = editedRecord();
    if (team == nullptr) {
        return;
    }
    // The box names the team that "Supprimer" deletes: the server's record of the
    // edited team, whatever has been typed into the name box since.
    const int id = editedId;
    auto box = ui::MessageBox::create("Supprimer", ui::fromUtf8("Supprimer l'équipe \"" + team->name +
                                                                "\" ?\n(Si elle a déjà joué, elle sera "
                                                                "seulement désactivée.)"));
    box->setInheritedFont(font);
    box->setTextSize(14);
    box->addButton("Supprimer");
    box->addButton("Annuler");
    box->setPosition(ui::Layout::centred(), ui::Layout::centred());
    // The callback holds the box only weakly, so the box does not own itself through its own
    // handler. It removes itself from the gui after the answer is handled.
    std::weak_ptr<ui::MessageBox> weak = box;
    box->onButtonPress.connect([this, id, weak](const sf::String& button) {
        onDeleteConfirmAnswered(button, id);
        if (auto shown = weak.lock()) {
            gui->remove(shown);
        }
    });
    gui->add(box);
    deleteBox = box;
}

void TeamsAdminPanel::onDeleteConfirmAnswered(const sf::String& button, int id) {
    // Only "Supprimer" sends the deletion; "Annuler" sends nothing.
    if (button == "Supprimer") {
        sk::adminSend("TD", {{"id", id}});
    }
}

void TeamsAdminPanel::openSheets() {
    std::filesystem::path path;
    // With no sheet path from the server, judgeCredentialSheet is given an empty path.
    if (!credentialSheet.empty()) {
        path = std::filesystem::path(credentialSheet);
    }
    switch (sk::judgeCredentialSheet(path)) {
    case sk::SheetVerdict::Open: {
        std::error_code error;
        const auto absolute = std::filesystem::absolute(path, error);
        // If the absolute path cannot be formed, the path as received is opened instead.
        sk::openExternal((error ? path : absolute).string());
        return;
    }
    case sk::SheetVerdict::NotADocument:
        // Both refusals show the server's path, so that the sheet can be found by hand.
        setStatus(ui::fromUtf8(kNotASheet + credentialSheet),
                  kRefused);
        return;
    case sk::SheetVerdict::Missing:
        setStatus(ui::fromUtf8(kSheetMissing + credentialSheet), kRefused);
        return;
    }
}

void TeamsAdminPanel::onActionResult(const nlohmann::json& body) {
    // A body that is not an object throws here, before the status changes.
    sk::requireObject(body, "TR");
    const bool ok = sk::jsonBool(body, "ok", false);
    // The message is shown whatever "passwords" holds; only a filled object
    // adds the generated passwords to it.
    std::vector<std::pair<std::string, std::string>> generated;
    const auto passwords = body.find("passwords");
    if (passwords != body.end() && passwords->is_object()) {
        for (const auto& [login, password] : passwords->items()) {
            if (!password.is_string()) {
                // A non-string password throws before setStatus, so a malformed answer leaves the
                // previous status on screen.
                throw std::runtime_error("cle \"passwords\" : texte attendu");
            }
            generated.emplace_back(login, password.get<std::string>());
        }
    }
    setStatus(ui::fromUtf8(answerText(sk::jsonString(body, "message"), generated)), ok ? kOk : kRefused);
    // Only a successful creation empties the form; after an edit, the form keeps the team.
    if (ok && editedId == 0) {
        newTeam();
    }
}

std::string TeamsAdminPanel::answerText(const std::string& message,
                                        const std::vector<std::pair<std::string, std::string>>& passwords) {
    // For example, the message "Créée." with the pair {a-1, x} gives "Créée.\nMots de passe :\n
    // a-1 : x"; with no pairs, the message comes back unchanged.
    if (passwords.empty()) {
        return message;
    }
    // Generated passwords are shown here once and kept nowhere else.
    std::string text = message + "\nMots de passe :";
    for (const auto& [login, password] : passwords) {
        text += "\n  " + login + " : " + password;
    }
    return text;
}

std::vector<sk::LabelTexts> TeamsAdminPanel::labelTexts() const {
    // An import of six teams of two players: twelve generated passwords, logins
    // made of the team's name.
    std::vector<std::pair<std::string, std::string>> imported;
    // Six teams of two players make the twelve pairs; the creation answer takes the first two.
    for (const char* team : {"chevaliers-errants", "dragons-du-nord", "loups-de-broceliande", "mages-noirs",
                             "sentinelles-de-l-aube", "eclairs-de-haute-bretagne"}) {
        for (const char* player : {"-1", "-2"}) {
            imported.emplace_back(std::string(team) + player, "Xq7pL2wZ");
        }
    }
    std::vector<sf::String> texts = {
        ui::fromUtf8(kReadOnly),
        ui::fromUtf8(kSheetMissing + sk::longest::kSheetPath),
        ui::fromUtf8(kNotASheet + sk::longest::kSheetPath),
        ui::fromUtf8(seedRefusal()),
        ui::fromUtf8(answerText("Équipe « " + sk::longest::kTeamName + " » créée.", {imported[0], imported[1]})),
        ui::fromUtf8(answerText("6 équipes importées depuis equipe.txt.", imported)),
    };
    for (const sf::String& answer : sk::longest::serverAnswers()) {
        texts.push_back(answer);
    }
    // Each entry pairs a label with the texts it can show: the status line with every refusal and
    // answer, and the title with both of its forms at their longest.
    return {{status, texts},
            {title, {ui::fromUtf8(kNewTeamTitle), ui::fromUtf8(kEditTitle + sk::longest::kTeamName)}}};
}
