/*
 * Builds and runs the organiser's friendly-match tab. It parses the server's "FL" body into
 * FriendlyMatchEntry values, shows them in a six-column table and fills the map choices. It fills
 * both team combos from a team list and turns button presses into "FC" (create), "FX" (cancel) and
 * "FL{}"/"TL" (refresh) lines. The panel keeps `matches` and `matchIds` in row order, so a table
 * row index is also an index into both vectors. A selected playing match is handed to `onWatch`
 * with its session number. Server answers to actions come back through onActionResult onto the
 * shared status line.
 */
#include "client/admin/MatchesAdminPanel.h"

#include "client/admin/AdminJson.h"
#include "client/admin/AdminOutbox.h"
#include "client/admin/LabelTexts.h"
#include "client/admin/ListPanelParts.h"
#include "client/shell/MakeLabel.h"

#include <algorithm>

namespace sk {

std::string FriendlyMatchEntry::winnerName() const {
    // A winner of 0 means no winner yet. Any other value is compared with both team ids, so an id
    // matching neither team also gives an empty name and leaves the "Vainqueur" cell blank.
    if (winner == 0) {
        return {};
    }
    if (winner == teamAId) {
        return teamAName;
    }
    if (winner == teamBId) {
        return teamBName;
    }
    return {};
}

FriendlyMatchList parseFriendlyMatchList(const nlohmann::json& body) {
    requireObject(body, "FL");
    FriendlyMatchList result;
    // Each match must be an object with nested "teamA", "teamB" and "map" objects. The helpers
    // read every field before the entry is pushed, so a bad field stops the whole parse rather
    // than adding a half-filled row.
    for (const auto& match : jsonArray(body, "matches", FriendlyMatchList::kMaxMatches)) {
        requireObject(match, "match");
        FriendlyMatchEntry entry;
        entry.id = jsonInt(match, "id");
        entry.name = jsonString(match, "name");
        const auto& teamA = jsonObject(match, "teamA");
        entry.teamAId = jsonInt(teamA, "id");
        entry.teamAName = jsonString(teamA, "name");
        const auto& teamB = jsonObject(match, "teamB");
        entry.teamBId = jsonInt(teamB, "id");
        entry.teamBName = jsonString(teamB, "name");
        entry.mapName = jsonString(jsonObject(match, "map"), "name");
        entry.status = jsonString(match, "status");
        entry.winner = jsonInt(match, "winner");
        entry.session = jsonInt(match, "session");
        result.matches.push_back(std::move(entry));
    }
    // "maps" is optional, and `hasMaps` records whether the key was present. An absent key leaves
    // the map combo untouched in onMatchList, while a present but empty array refills it with only
    // "Au hasard".
    if (body.contains("maps")) {
        result.hasMaps = true;
        for (const auto& map : jsonArray(body, "maps", FriendlyMatchList::kMaxMaps)) {
            requireObject(map, "carte");
            result.maps.push_back({jsonInt(map, "id"), jsonString(map, "name")});
        }
    }
    return result;
}

// Any status other than the four known ones is shown as the raw server text rather than dropped.
std::string friendlyStatusLabel(const std::string& status) {
    if (status == "planned") {
        return "Choix des classes";
    }
    if (status == "playing") {
        return "En cours";
    }
    if (status == "finished") {
        return "Terminé";
    }
    if (status == "cancelled") {
        return "Annulé";
    }
    return status;
}

} // namespace sk

namespace {

// Status colours by role: refusals in red, hints in orange, pending requests in pale blue, success
// in green.
const sf::Color kLabelText(235, 235, 235, 255);
const sf::Color kTitleText(255, 215, 0, 255);
const sf::Color kRefused(255, 120, 100, 255);
const sf::Color kHint(255, 200, 120, 255);
const sf::Color kBusy(200, 220, 255, 255);
const sf::Color kOk(140, 255, 140, 255);

// The panel's own sentences on its status line.
const char* const kChooseBothTeams = "Choisissez les deux équipes.";
const char* const kChooseTwoTeams = "Choisissez deux équipes différentes.";
const char* const kCreating = "Création...";
const char* const kSelectMatch = "Sélectionnez un match.";
const char* const kMatchOver = "Ce match est déjà terminé.";
const char* const kConnecting = "Connexion au combat...";
const char* const kNotPlaying = "Ce match n'est pas en cours (choix des classes, ou terminé).";

} // namespace

MatchesAdminPanel::MatchesAdminPanel(ui::Gui* gui, const sf::Font& fontIn) : font(fontIn) {
    group = ui::Group::create({"100%", "100%"});
    formTitle = makeLabel(font, "Nouveau match amical", 20, kTitleText);
    nameLabel = makeLabel(font, "Nom (facultatif)", 16, kLabelText);
    nameEdit = ui::EditBox::create();
    nameEdit->setTextSize(16);
    nameEdit->setDefaultText("Équipe A - Équipe B");
    nameEdit->setMaximumCharacters(60);
    teamALabel = makeLabel(font, ui::fromUtf8("Équipe A"), 16, kLabelText);
    teamACombo = ui::ComboBox::create();
    teamBLabel = makeLabel(font, ui::fromUtf8("Équipe B"), 16, kLabelText);
    teamBCombo = ui::ComboBox::create();
    mapLabel = makeLabel(font, "Carte", 16, kLabelText);
    mapCombo = ui::ComboBox::create();
    // All three combos share the same text size and show ten rows when opened.
    for (const auto& combo : {teamACombo, teamBCombo, mapCombo}) {
        combo->setTextSize(16);
        combo->setItemsToDisplay(10);
    }
    // Map id "0" is the "Au hasard" choice. It is selected from the start, so createMatch always
    // finds a map id to parse even before any "FL" with maps has arrived.
    mapCombo->addItem("Au hasard", "0");
    mapCombo->setSelectedItemById("0");
    createButton = ui::Button::create("Créer le match");
    createButton->setTextSize(18);
    createButton->getRenderer()->setBackgroundColor(sf::Color(90, 182, 96, 220));
    createButton->onPress.connect([this] { createMatch(); });
    listTitle = makeLabel(font, "Matchs amicaux", 20, kTitleText);
    list = ui::ListView::create();
    list->setTextSize(16);
    list->getRenderer()->setBackgroundColor(sf::Color(255, 255, 255, 220));
    list->setItemHeight(30);
    list->setHeaderHeight(30);
    const std::pair<const char*, float> columns[] = {{"Match", 240}, {"Équipe A", 170}, {"Équipe B", 170},
                                                     {"Carte", 150}, {"État", 160},     {"Vainqueur", 170}};
    for (const auto& [text, width] : columns) {
        list->addColumn(text, width);
    }
    list->onDoubleClick.connect([this] { watchSelected(); });
    watchButton = ui::Button::create("Regarder");
    watchButton->onPress.connect([this] { watchSelected(); });
    cancelButton = ui::Button::create("Annuler le match");
    cancelButton->onPress.connect([this] { cancelSelected(); });
    refreshButton = ui::Button::create("Actualiser");
    // Refresh asks for both the match list and the team list, so the team combos are rebuilt along
    // with the table.
    refreshButton->onPress.connect([] {
        sk::adminSendLine("FL{}");
        sk::adminSendLine("TL");
    });
    for (const auto& button : {watchButton, cancelButton, refreshButton}) {
        button->setTextSize(18);
    }
    status = makeLabel(font, "", 16, kHint);

    // Every widget inherits the panel's font and lives in `group`, so setVisible and layout act on
    // the whole tab at once.
    const ui::Widget::Ptr widgets[] = {formTitle, nameLabel,   nameEdit,     teamALabel,   teamACombo,
                                       teamBLabel, teamBCombo, mapLabel,     mapCombo,     createButton,
                                       listTitle,  list,       watchButton,  cancelButton, refreshButton,
                                       status};
    for (const auto& widget : widgets) {
        widget->setInheritedFont(font);
        group->add(widget);
    }
    gui->add(group);
    // Filling from an empty "matches" array sets the title to "Aucun match amical" and leaves
    // `matches` and `matchIds` empty until the server answers. The map combo is untouched because
    // the body has no "maps" key.
    onMatchList({{"matches", nlohmann::json::array()}});
}

void MatchesAdminPanel::layout(unsigned width, unsigned height, float top) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The group is at most 1500 wide with 20 px margins each side, and at least 260 high. For
    // example, a 1280x800 window with top 300 gives a 1240x470 group centred at x 20.
    const float groupWidth = std::min(w - 40, 1500.f);
    const float groupHeight = std::max(h - top - 30, 260.f);
    group->setPosition((w - groupWidth) * 0.5f, top);
    group->setSize(groupWidth, groupHeight);
    formTitle->setPosition(0, 0);
    const std::pair<ui::Label::Ptr, ui::Widget::Ptr> fields[] = {
        {nameLabel, nameEdit}, {teamALabel, teamACombo}, {teamBLabel, teamBCombo}, {mapLabel, mapCombo}};
    float x0 = 0;
    float y0 = 0;
    // Below 1100 px the four fields sit side by side, each column up to 260 wide, and the list
    // goes under them from y 154. For example, a group width of 900 gives c = 215, with fields at
    // x 0, 215, 430 and 645, each 205 wide. From 1100 px up, the fields stack in a 360 px column
    // and the list starts at x 390 from the top.
    if (groupWidth < 1100) {
        const float c = std::min((groupWidth - 40) * 0.25f, 260.f);
        for (int i = 0; i < 4; ++i) {
            fields[i].first->setPosition(static_cast<float>(i) * c, 34);
            fields[i].second->setPosition(static_cast<float>(i) * c, 58);
            fields[i].second->setSize(c - 10, 32);
        }
        createButton->setPosition(0, 100);
        createButton->setSize(220, 40);
        y0 = 154;
    } else {
        for (int i = 0; i < 4; ++i) {
            fields[i].first->setPosition(0, 34 + 70.f * static_cast<float>(i));
            fields[i].second->setPosition(0, 58 + 70.f * static_cast<float>(i));
            fields[i].second->setSize(360, 32);
        }
        createButton->setPosition(0, 320);
        createButton->setSize(360, 44);
        x0 = 390;
    }
    // The buttons at the bottom span 0..610 from x0 (170 + 10 + 250 + 10 + 170). The status line
    // therefore starts at x0 + 625 and gets listWidth - 630.
    const float listWidth = groupWidth - x0;
    const float yb = groupHeight - 48;
    float taken = 0;
    bool besideCreate = false;
    // This only applies in the narrow layout when fewer than 250 px remain right of the buttons,
    // that is when listWidth is below 880. The label is accepted beside the create button only if
    // its wrapped height is at most 44 (110 + height <= 154).
    if (groupWidth < 1100 && listWidth - 630 < 250) {
        // Too narrow beside the list's buttons: beside the create button, where the
        // fields side by side leave the width free, and the list keeps its rows,
        // as long as the message ends above the list's title.
        status->setMaximumTextWidth(groupWidth - 240);
        besideCreate = 110 + status->getSize().y <= y0;
        if (besideCreate) {
            status->setPosition(240, 110);
        }
    }
    if (!besideCreate) {
        // placeStatusLine returns the height it takes, which comes off the list's height below.
        taken = sk::listpanel::placeStatusLine(status, {x0 + 625, yb + 10}, listWidth - 630, groupHeight, {x0, yb},
                                               listWidth);
    }
    listTitle->setPosition(x0, y0);
    list->setPosition(x0, y0 + 34);
    // 94 covers the 34 px title offset plus the 48 px button row and a 12 px gap. The list never
    // shrinks below 120 px.
    list->setSize(listWidth, std::max(groupHeight - y0 - 94 - taken, 120.f));
    // The base widths add up to 1060, so the columns scale to fill the list less 24 px, up to
    // 1.5x. For example, a wide layout at 1500 gives listWidth 1110 and a scale of 1086 / 1060,
    // about 1.02.
    const float scale = std::min((listWidth - 24) / 1060.f, 1.5f);
    const float bases[6] = {240, 170, 170, 150, 160, 170};
    for (std::size_t i = 0; i < 6; ++i) {
        list->setColumnWidth(i, scale * bases[i]);
    }
    watchButton->setPosition(x0, yb);
    watchButton->setSize(170, 44);
    cancelButton->setPosition(x0 + 180, yb);
    cancelButton->setSize(250, 44);
    refreshButton->setPosition(x0 + 440, yb);
    refreshButton->setSize(170, 44);
}

std::vector<sk::LabelTexts> MatchesAdminPanel::labelTexts() const {
    // The panel's own sentences go through displayTexts, while the server's longest answers are
    // appended as they are. All are tied to the single `status` label.
    std::vector<sf::String> texts = sk::displayTexts(
        {kChooseBothTeams, kChooseTwoTeams, kCreating, kSelectMatch, kMatchOver, kConnecting, kNotPlaying});
    for (const sf::String& answer : sk::longest::serverAnswers()) {
        texts.push_back(answer);
    }
    return {{status, texts}};
}

void MatchesAdminPanel::setVisible(bool visible) {
    group->setVisible(visible);
}

void MatchesAdminPanel::setStatus(const ui::String& text, sf::Color colour) {
    status->setText(text);
    status->getRenderer()->setTextColor(colour);
}

void MatchesAdminPanel::onMatchList(const nlohmann::json& body) {
    // Parsing comes first, before `matches` or `matchIds` change, so a body that fails to parse
    // leaves the table as it was.
    sk::FriendlyMatchList received = sk::parseFriendlyMatchList(body);
    int rememberedId = 0;
    bool remembered = false;
    // The selection is remembered by match id, not by row. The same match stays selected if its
    // row moves, and nothing is selected if it has gone.
    const int selected = list->getSelectedItemIndex();
    if (selected >= 0 && static_cast<std::size_t>(selected) < matchIds.size()) {
        rememberedId = matchIds[static_cast<std::size_t>(selected)];
        remembered = true;
    }
    matches = std::move(received.matches);
    matchIds.clear();
    std::vector<ui::ListView::Item> rows;
    int reselect = -1;
    for (const sk::FriendlyMatchEntry& entry : matches) {
        std::vector<sf::String> cells;
        for (const std::string& cell : {entry.name, entry.teamAName, entry.teamBName, entry.mapName,
                                        sk::friendlyStatusLabel(entry.status), entry.winnerName()}) {
            cells.push_back(ui::fromUtf8(cell));
        }
        // Each row's id is the match id as decimal text. `matchIds` is pushed in the same order,
        // keeping it parallel to the rows.
        rows.push_back({std::move(cells), std::to_string(entry.id)});
        matchIds.push_back(entry.id);
        if (remembered && entry.id == rememberedId) {
            reselect = static_cast<int>(matchIds.size()) - 1;
        }
    }
    list->refillItems(rows, reselect);
    listTitle->setText(matches.empty() ? std::string("Aucun match amical")
                                       : "Matchs amicaux (" + std::to_string(matches.size()) + ")");
    if (received.hasMaps) {
        // Refilled in place: a list the organiser has opened stays open, and the
        // chosen map stays chosen while it is offered.
        std::vector<ui::ComboBox::Choice> choices{{"Au hasard", "0"}};
        for (const sk::MapEntry& map : received.maps) {
            choices.push_back({ui::fromUtf8(std::to_string(map.id) + " - " + map.name), std::to_string(map.id)});
        }
        mapCombo->refillItems(choices);
        // If refilling dropped the chosen map, the choice falls back to "Au hasard".
        if (mapCombo->getSelectedItemIndex() < 0) {
            mapCombo->setSelectedItemById("0");
        }
    }
}

void MatchesAdminPanel::onTeamList(const std::vector<sk::TeamRecord>& teams) {
    for (const auto& combo : {teamACombo, teamBCombo}) {
        std::vector<ui::ComboBox::Choice> choices;
        // Only active teams are offered. Each label is the team name followed by its non-empty
        // player logins joined by ", ", so a team with no logins shows as "name ()".
        for (const sk::TeamRecord& team : teams) {
            if (!team.active) {
                continue;
            }
            std::string logins;
            for (const sk::TeamPlayerRecord& player : team.players) {
                if (!player.login.empty()) {
                    logins += (logins.empty() ? "" : ", ") + player.login;
                }
            }
            choices.push_back({ui::fromUtf8(team.name + " (" + logins + ")"), std::to_string(team.id)});
        }
        // A chosen team that is no longer offered leaves the combo without a choice.
        combo->refillItems(choices);
    }
}

void MatchesAdminPanel::createMatch() {
    const std::string a = ui::toUtf8(teamACombo->getSelectedItemId());
    const std::string b = ui::toUtf8(teamBCombo->getSelectedItemId());
    // An empty id means no team is chosen in that combo, which also happens after onTeamList
    // removed the chosen team.
    if (a.empty() || b.empty()) {
        setStatus(kChooseBothTeams, kRefused);
        return;
    }
    if (a == b) {
        setStatus(kChooseTwoTeams, kRefused);
        return;
    }
    // The ids are our own decimal texts of server integers; they read back exactly.
    const auto teamA = sk::parseFieldNumber(ui::fromUtf8(a), 0, 2147483647);
    const auto teamB = sk::parseFieldNumber(ui::fromUtf8(b), 0, 2147483647);
    const auto map = sk::parseFieldNumber(mapCombo->getSelectedItemId(), 0, 2147483647);
    // A failed parse is reported with the same "choose both teams" sentence.
    if (!teamA || !teamB || !map) {
        setStatus(kChooseBothTeams, kRefused);
        return;
    }
    // "Création..." stays until onActionResult replaces it with the server's message. The name is
    // sent as typed, so it may be empty; the edit box's default text is only a placeholder.
    setStatus(kCreating, kBusy);
    sk::adminSend("FC", {{"map", *map}, {"name", sk::toUtf8(nameEdit->getText())}, {"teamA", *teamA},
                         {"teamB", *teamB}});
}

void MatchesAdminPanel::onActionResult(const nlohmann::json& body) {
    sk::requireObject(body, "FR");
    // A missing "ok" counts as a refusal. Only success clears the name, so a refused request keeps
    // it for another try.
    const bool ok = sk::jsonBool(body, "ok", false);
    setStatus(sk::jsonText(body, "message"), ok ? kOk : kRefused);
    if (ok) {
        nameEdit->setText("");
    }
}

const sk::FriendlyMatchEntry* MatchesAdminPanel::selectedEntry() const {
    const int selected = list->getSelectedItemIndex();
    // `matches` and the table rows are rebuilt together in onMatchList, so the row index is valid
    // in `matches` whenever it is in range.
    if (selected < 0 || static_cast<std::size_t>(selected) >= matches.size()) {
        return nullptr;
    }
    return &matches[static_cast<std::size_t>(selected)];
}

void MatchesAdminPanel::cancelSelected() {
    const sk::FriendlyMatchEntry* entry = selectedEntry();
    if (entry == nullptr) {
        setStatus(kSelectMatch, kHint);
        return;
    }
    // Finished and cancelled matches are refused locally without any request. Any other status
    // sends "FX" with the match id and leaves the status line unchanged.
    if (entry->status == "finished" || entry->status == "cancelled") {
        setStatus(kMatchOver, kHint);
        return;
    }
    sk::adminSend("FX", {{"id", entry->id}});
}

void MatchesAdminPanel::watchSelected() {
    const sk::FriendlyMatchEntry* entry = selectedEntry();
    if (entry == nullptr) {
        setStatus(kSelectMatch, kHint);
        return;
    }
    // Only a "playing" match with a non-zero session can be watched. The session is copied first,
    // so the value passed does not depend on `entry` staying valid while the callback runs.
    if (entry->status == "playing" && entry->session != 0) {
        const int session = entry->session;
        setStatus(kConnecting, kBusy);
        if (onWatch) {
            onWatch(session);
        }
        return;
    }
    setStatus(kNotPlaying, kHint);
}
