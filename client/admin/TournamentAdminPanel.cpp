/*
 * Builds the tournament tab's widgets, places them for any window size, and keeps the panel in
 * step with the server's tournament answers. The constructor creates every widget, connects each
 * button to its handler, adds the group to the gui, resets the form with newTournament and sends
 * "UL". layout sizes the left column (tournament list, form, team list) and the right one (header,
 * controls, matches, standings, status line), calling layoutForm once or twice to learn whether
 * the form's scroll bar takes width. select records the wanted id, clears the record and sends
 * "UG"; only an answer to onTournamentState carrying that same id fills the record, which then
 * reloads the form and details.
 */
#include "client/admin/TournamentAdminPanel.h"

#include "client/admin/AdminJson.h"
#include "client/admin/AdminOutbox.h"
#include "client/admin/ButtonRows.h"
#include "client/admin/ListPanelParts.h"

#include <algorithm>

namespace {

// Translucent white behind the three lists; kButtonBackground is what every button from makeButton
// starts with, before save and delete get their own colours.
const sf::Color kFieldBackground(255, 255, 255, 220);
const sf::Color kButtonBackground(255, 255, 255, 200);
// Header and four rows of the tournament's matches; header and one row at the least.
constexpr float kMinMatchListHeight = 122.f;
// The least height the match list keeps on a short window, even when the standings' text would
// want more.
constexpr float kMatchListFloor = 50.f;
// Padding on each side of the standings label; layout also takes it off the wrap width twice when
// it measures that text.
constexpr float kDetailsPadding = 8.f;
// Between the header's last line and the controls under it.
constexpr float kHeaderGap = 8.f;
// The tournament list keeps four rows in view on a short window (header, rows and
// frame), five from 1000 pixels up.
constexpr float kShortTournamentListHeight = 124.f;
// The height constants here follow the fixed row sizes set in the constructor: 26 header plus 4
// rows of 24 is 122 (kMinMatchListHeight), 26 plus 5 rows of 24 plus 4 is 150.
constexpr float kTallTournamentListHeight = 150.f;
// The registered teams keep five rows in view; with the form above them they may
// need the form scrolled, but never a list too short to choose from.
constexpr float kMinTeamListHeight = 148.f;

} // namespace

// The order matters at the end only: newTournament runs loadForm and showDetails, so every widget
// must exist before it is called.
TournamentAdminPanel::TournamentAdminPanel(ui::Gui* guiIn, const sf::Font& fontIn) : gui(guiIn), font(fontIn) {
    group = ui::Group::create({"100%", "100%"});

    tournamentList = ui::ListView::create();
    tournamentList->setInheritedFont(font);
    tournamentList->setTextSize(14);
    tournamentList->addColumn("Tournoi", 150);
    tournamentList->addColumn("Format", 120);
    tournamentList->addColumn("Statut", 90);
    tournamentList->getRenderer()->setBackgroundColor(kFieldBackground);
    // The index is the row's place, which matches tournaments because onTournamentList fills both
    // from the same vector; out-of-range indexes, such as a deselection, select nothing.
    tournamentList->onItemSelect.connect([this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < tournaments.size()) {
            select(tournaments[static_cast<std::size_t>(index)].id);
        }
    });
    group->add(tournamentList);
    newButton = makeButton("Nouveau tournoi");
    newButton->onPress.connect([this] { newTournament(); });
    group->add(newButton);

    formPanel = ui::Panel::create({"100%", "100%"});
    formPanel->setInheritedFont(font);
    formPanel->getRenderer()->setBackgroundColor(sf::Color(30, 30, 30, 200));
    formPanel->getRenderer()->setBorders(ui::Borders(1));
    formPanel->getRenderer()->setBorderColor(sf::Color(255, 215, 0, 255));
    group->add(formPanel);
    // Fills formPanel for now; layout shortens it by 54 pixels so the three form buttons, added to
    // formPanel and not to formScroll, stay at the bottom while the form scrolls.
    formScroll = ui::ScrollablePanel::create({"100%", "100%"}, {0, 0});
    formScroll->setInheritedFont(font);
    formScroll->getRenderer()->setBackgroundColor(sf::Color::Transparent);
    formPanel->add(formScroll);

    // Named so that layoutForm can find it with get: the name, format and teams labels have no
    // member of their own.
    formScroll->add(makeLabel("Nom", 14), "nameLabel");
    nameEdit = ui::EditBox::create();
    nameEdit->setInheritedFont(font);
    nameEdit->setTextSize(14);
    formScroll->add(nameEdit);
    formScroll->add(makeLabel("Format", 14), "formatLabel");
    // Each item pairs the shown label with a code, and the code is the id that setSelectedItemById
    // looks up.
    formatCombo = makeCombo({{"Poules + phase finale", "POOLS_THEN_BRACKET"},
                             {"Double élimination", "DOUBLE_ELIMINATION"},
                             {"Suisse", "SWISS"}});
    formatCombo->setSelectedItemById("POOLS_THEN_BRACKET");
    formatCombo->onItemSelect.connect([this] { updateFieldVisibility(); });
    formScroll->add(formatCombo);

    poolCountLabel = makeLabel("Poules", 14);
    poolCountEdit = makeNumberEdit("2");
    qualifiersLabel = makeLabel("Qualifiés/poule", 14);
    qualifiersEdit = makeNumberEdit("2");
    thirdPlaceCheck = makeCheck("Petite finale", true);
    grandFinalResetCheck = makeCheck("Revanche en grande finale", true);
    swissRoundsLabel = makeLabel("Rondes (0 = auto)", 14);
    swissRoundsEdit = makeNumberEdit("0");
    swissTopCutLabel = makeLabel("Phase finale (0 = non)", 14);
    swissTopCutEdit = makeNumberEdit("4");
    modeLabel = makeLabel("Combats", 14);
    modeCombo = makeCombo({{"KO", "KO"}, {"Zone à tenir", "ZONE"}});
    modeCombo->setSelectedItemById("KO");
    modeCombo->onItemSelect.connect([this] { updateFieldVisibility(); });
    zonePointsLabel = makeLabel("Points", 14);
    zonePointsEdit = makeNumberEdit("5");
    maxTalentsLabel = makeLabel("Talents (max, 0 = aucun)", 14);
    maxTalentsEdit = makeNumberEdit("3");
    shrinkRoundLabel = makeLabel("Rétrécir au tour (0 = jamais)", 14);
    shrinkRoundEdit = makeNumberEdit("12");
    bansLabel = makeLabel("Bannissement", 14);
    bansCombo = makeCombo({{"Aucun", "NONE"}, {"Phase finale", "FINALS"}, {"Tous les matchs", "ALL"}});
    bansCombo->setSelectedItemById("NONE");
    mapsLabel = makeLabel("Cartes", 14);
    mapsCombo = makeCombo({{"Classiques", "CLASSIC"}, {"À cases spéciales", "SPECIAL"}, {"Toutes", "ALL"}});
    mapsCombo->setSelectedItemById("CLASSIC");
    bonusesCheck = makeCheck("Bonus sur la carte (orbes)", false);
    // This order only decides the add order; layoutForm gives the pool and Swiss fields the same
    // places, so they overlap wherever both are visible.
    const ui::Widget::Ptr fields[] = {poolCountLabel,   poolCountEdit,   qualifiersLabel,  qualifiersEdit,
                                      thirdPlaceCheck,  grandFinalResetCheck, swissRoundsLabel, swissRoundsEdit,
                                      swissTopCutLabel, swissTopCutEdit, modeLabel,        modeCombo,
                                      zonePointsLabel,  zonePointsEdit,  maxTalentsLabel,  maxTalentsEdit,
                                      shrinkRoundLabel, shrinkRoundEdit, bansLabel,        bansCombo,
                                      mapsLabel,        mapsCombo,       bonusesCheck};
    for (const auto& field : fields) {
        formScroll->add(field);
    }
    formScroll->add(makeLabel("Équipes inscrites (sélection multiple, ordre = têtes de série)", 14), "teamsLabel");
    teamList = ui::ListView::create();
    teamList->setInheritedFont(font);
    teamList->setTextSize(14);
    // Several teams can be chosen at once, and the label above tells the organiser that the order
    // is the seeding.
    teamList->setMultiSelect(true);
    teamList->addColumn("Équipe", 220);
    teamList->addColumn("Tête de série", 110);
    teamList->getRenderer()->setBackgroundColor(kFieldBackground);
    formScroll->add(teamList);

    saveButton = makeButton("Enregistrer");
    saveButton->getRenderer()->setBackgroundColor(sf::Color(90, 182, 96, 220));
    saveButton->onPress.connect([this] { save(); });
    startButton = makeButton("Démarrer");
    startButton->onPress.connect([this] { onStartClicked(); });
    deleteButton = makeButton("Supprimer");
    deleteButton->getRenderer()->setBackgroundColor(sf::Color(226, 82, 32, 220));
    deleteButton->onPress.connect([this] { onDeleteClicked(); });
    // These three belong to formPanel, below the scrolled area, so they stay in view however long
    // the form gets.
    formPanel->add(saveButton);
    formPanel->add(startButton);
    formPanel->add(deleteButton);

    headerLabel = makeLabel("", 18);
    headerLabel->getRenderer()->setTextColor(sf::Color(255, 255, 0));
    group->add(headerLabel);
    matchList = ui::ListView::create();
    matchList->setInheritedFont(font);
    matchList->setTextSize(14);
    const std::pair<const char*, float> columns[] = {{"#", 40},        {"Phase", 220}, {"Équipe A", 170},
                                                     {"Équipe B", 170}, {"Statut", 100}, {"Résultat", 230}};
    for (const auto& [text, width] : columns) {
        matchList->addColumn(text, width);
    }
    matchList->getRenderer()->setBackgroundColor(kFieldBackground);
    // Fixed heights: the organiser clicks rows under time pressure, and a row must
    // stay where it was a frame ago.
    for (const auto& listView : {tournamentList, teamList, matchList}) {
        // With 26 and 24 pixels, a list of n rows needs 26 + 24n plus its frame, which is where
        // the height constants at the top come from.
        listView->setHeaderHeight(26);
        listView->setItemHeight(24);
    }
    group->add(matchList);

    pauseButton = makeButton("Suspendre");
    pauseButton->onPress.connect([this] { onPauseClicked(); });
    winnerAButton = makeButton("Victoire A");
    winnerAButton->onPress.connect([this] { forceWinner(true); });
    winnerBButton = makeButton("Victoire B");
    winnerBButton->onPress.connect([this] { forceWinner(false); });
    stopButton = makeButton("Arrêter (PV)");
    stopButton->onPress.connect([this] { onStopClicked(); });
    replayButton = makeButton("Rejouer");
    replayButton->onPress.connect([this] { onReplayMatchClicked(); });
    projectedViewButton = makeButton("Vue projetée");
    projectedViewButton->onPress.connect([] { openPage(""); });
    diplomasButton = makeButton("Diplômes");
    diplomasButton->onPress.connect([this] { onDiplomasClicked(); });
    guideButton = makeButton("Guide");
    guideButton->onPress.connect([] { openPage("guide.html"); });
    watchButton = makeButton("Regarder");
    watchButton->onPress.connect([this] { onWatchClicked(); });
    shrinkButton = makeButton("Rétrécir");
    shrinkButton->onPress.connect([this] { onShrinkClicked(); });
    // The first seven are placed by placeButtonRows in layout; the last three, the page buttons,
    // are placed apart at the bottom right.
    for (const auto& button : {pauseButton, winnerAButton, winnerBButton, stopButton, replayButton, watchButton,
                               shrinkButton, projectedViewButton, diplomasButton, guideButton}) {
        group->add(button);
    }

    detailsLabel = makeLabel("", 13);
    // Without auto size the label keeps the height layout gives it; layout measures its text
    // separately with detailsMeasure when room is short.
    detailsLabel->setAutoSize(false);
    detailsLabel->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 200));
    detailsLabel->getRenderer()->setPadding(ui::Padding(kDetailsPadding));
    group->add(detailsLabel);
    statusLabel = makeLabel("", 15);
    group->add(statusLabel);

    gui->add(group);
    // Starts on an empty new-tournament form until the list arrives and onTournamentList picks a
    // row.
    newTournament();
    sk::adminSend("UL", nlohmann::json::object());
}

ui::Button::Ptr TournamentAdminPanel::makeButton(const ui::String& text) {
    auto button = ui::Button::create(text);
    button->setInheritedFont(font);
    button->setTextSize(14);
    button->getRenderer()->setBackgroundColor(kButtonBackground);
    return button;
}

ui::Label::Ptr TournamentAdminPanel::makeLabel(const ui::String& text, unsigned size) {
    auto label = ui::Label::create(text);
    label->setInheritedFont(font);
    label->setTextSize(size);
    label->getRenderer()->setTextColor(sf::Color::White);
    label->setAutoSize(true);
    return label;
}

// The validator accepts digits only, the empty text included, so the field never holds a sign;
// range checks on the numbers are left to the form's collection of settings.
ui::EditBox::Ptr TournamentAdminPanel::makeNumberEdit(const ui::String& text) {
    auto edit = ui::EditBox::create();
    edit->setInheritedFont(font);
    edit->setTextSize(14);
    edit->setInputValidator("[0-9]*");
    edit->setText(text);
    return edit;
}

// Each pair is a shown label and the code stored as the item's id.
ui::ComboBox::Ptr TournamentAdminPanel::makeCombo(std::initializer_list<std::pair<const char*, const char*>> items) {
    auto combo = ui::ComboBox::create();
    combo->setInheritedFont(font);
    combo->setTextSize(14);
    for (const auto& [label, code] : items) {
        combo->addItem(label, code);
    }
    return combo;
}

ui::CheckBox::Ptr TournamentAdminPanel::makeCheck(const ui::String& text, bool checked) {
    auto check = ui::CheckBox::create(text);
    check->setInheritedFont(font);
    check->setTextSize(14);
    check->getRenderer()->setTextColor(sf::Color::White);
    check->setChecked(checked);
    return check;
}

// The left column runs from x 30, 380 wide; the right column starts at x 440 and ends 30 pixels
// short of the window's edge.
void TournamentAdminPanel::layout(unsigned width, unsigned height, float top) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float c = h >= 1000 ? kTallTournamentListHeight : kShortTournamentListHeight;
    tournamentList->setPosition(30, top);
    tournamentList->setSize(380, c);
    newButton->setPosition(30, top + c + 6);
    newButton->setSize(380, 32);
    // The new-tournament button ends at top + c + 38, so the form starts 12 pixels under it.
    const float formTop = top + c + 50;
    const float formHeight = h - formTop - 30;
    formPanel->setPosition(30, formTop);
    formPanel->setSize(380, formHeight);
    // The 54 pixels hold the form buttons: they sit at formHeight - 46 and are 34 high, ending 12
    // above the panel's bottom.
    const float scrollHeight = formHeight - 54;
    formScroll->setPosition(0, 0);
    formScroll->setSize(378, scrollHeight);
    const ui::Button::Ptr formButtons[] = {saveButton, startButton, deleteButton};
    for (int i = 0; i < 3; ++i) {
        // Left edges at 10, 133 and 256 with 10-pixel gaps; the last ends at 369, inside the 378
        // of the scroll area.
        formButtons[i]->setPosition(10 + 123.f * static_cast<float>(i), formHeight - 46);
        formButtons[i]->setSize(113, 34);
    }
    float contentWidth = 360;
    // First laid out at full width; if the fields plus the shortest team list and its gap do not
    // fit, the scroll bar will show, so the form is laid out again narrower. With scrollHeight 400
    // and y0 300: 300 + 148 + 8 = 456 > 400, so the second pass runs.
    float y0 = layoutForm(contentWidth);
    if (y0 + kMinTeamListHeight + 8 > scrollHeight) {
        contentWidth = 360 - formScroll->getScrollbarWidth();
        y0 = layoutForm(contentWidth);
    }
    // The team list fills what is left but never drops under kMinTeamListHeight; then the content
    // is taller than the view and scrolls.
    const float listHeight = std::max(scrollHeight - y0 - 8, kMinTeamListHeight);
    teamList->setPosition(10, y0);
    teamList->setSize(contentWidth, listHeight);
    // The first column takes the width the second one leaves, less 22 pixels.
    teamList->setColumnWidth(0, contentWidth - teamList->getColumnWidth(1) - 22);
    // The content ends 10 pixels right of the list (which starts at x 10) and 8 under it.
    formScroll->setContentSize({contentWidth + 10, listHeight + y0 + 8});

    // 440 on the left and 30 on the right: a 1280-wide window gives a column of 810.
    const float column = w - 470;
    headerLabel->setPosition(440, top);
    headerLabel->setMaximumTextWidth(column);
    // A header that wraps (the new tournament's hint, a long name) pushes the
    // controls down by its extra lines rather than run under them.
    const float controlsTop = top + std::max(32.f, headerLabel->getSize().y + kHeaderGap);
    // One row when every caption fits; a narrow window stacks the controls rather
    // than cut their names.
    const int rows = sk::placeButtonRows({pauseButton, winnerAButton, winnerBButton, stopButton, replayButton,
                                          watchButton, shrinkButton},
                                         440, controlsTop, column, 32, 10, 42);
    // Each row of controls takes 42 pixels, so two rows put the matches 84 under the controls'
    // top.
    const float matchTop = controlsTop + 42.f * static_cast<float>(rows);

    // The page buttons end at the column's right edge; the status line goes beside
    // them while that leaves room for a sentence, else on a line of its own above.
    const float pageWidth = std::min(140.f, (column - 20) / 3);
    const ui::Button::Ptr pages[] = {projectedViewButton, diplomasButton, guideButton};
    for (int i = 0; i < 3; ++i) {
        // With w 1280 the column is 810 and pageWidth is min(140, 263.3) = 140; the buttons start
        // at 810, 960 and 1110, and the last ends at 1250, which is w - 30.
        pages[i]->setPosition(w - 30 - (pageWidth + 10) * static_cast<float>(3 - i) + 10, h - 56);
        pages[i]->setSize(pageWidth, 26);
    }
    // The height returned here is taken off the bottom of the standings, so a status line moved
    // above the page buttons pushes them up.
    const float taken = sk::listpanel::placeStatusLine(statusLabel, {440, h - 54}, column - 3 * pageWidth - 40,
                                                       h - 30, {440, h - 56}, column);

    // The standings keep their height while the matches keep a few rows in view; on
    // a short window they share what is left, the standings getting what their text
    // needs so that it does not run over the status line.
    const float detailsBottom = h - 60 - taken;
    const float available = detailsBottom - matchTop - 10;
    float detailsHeight = 210;
    // The usual 210 pixels would leave the matches fewer than kMinMatchListHeight. The match
    // list's height comes to available - detailsHeight, so with available 300 and a measured text
    // of 150, detailsHeight is min(max(178, 150), 250) = 178 and the matches keep 122; with
    // available 200 it is min(max(78, 150), 150) = 150 and the matches keep 50.
    if (available - detailsHeight < kMinMatchListHeight) {
        ui::TextStyle style;
        style.font = &font;
        style.size = detailsLabel->getTextSize();
        style.wrapWidth = column - 2 * kDetailsPadding;
        style.alignWidth = style.wrapWidth;
        // Measured with the label's own size and the width inside its padding, so the height
        // matches what the label will wrap to.
        detailsMeasure.update(detailsLabel->getText(), style);
        const float wanted = std::min(detailsMeasure.size().y + 2 * kDetailsPadding + 4, 210.f);
        detailsHeight = std::min(std::max(available - kMinMatchListHeight, wanted), available - kMatchListFloor);
    }
    matchList->setPosition(440, matchTop);
    matchList->setSize(column, detailsBottom - detailsHeight - 10 - matchTop);
    // The columns share the list's width, so that the results stay readable on a
    // small window instead of running past its edge.
    const float matchColumns[6] = {40, 220, 170, 170, 100, 230};
    // 930 is the sum of the six widths below; the columns shrink to fit the list's inside width
    // and grow to 1.5 times at most. A column of 810 gives 786 / 930, about 0.85.
    const float matchScale = std::min((column - 24) / 930.f, 1.5f);
    for (std::size_t i = 0; i < 6; ++i) {
        matchList->setColumnWidth(i, matchColumns[i] * matchScale);
    }
    detailsLabel->setPosition(440, detailsBottom - detailsHeight);
    detailsLabel->setSize(column, detailsHeight);
}

// x is the content width; the result is the y where the team list starts. r is the tallest visible
// label of the two number pairs, 18 at the least, so a label wrapped onto two lines pushes its
// edits and everything under them down.
float TournamentAdminPanel::layoutForm(float x) {
    formScroll->get("nameLabel")->setPosition(10, 12);
    nameEdit->setPosition(90, 8);
    nameEdit->setSize(x - 80, 26);
    formScroll->get("formatLabel")->setPosition(10, 46);
    formatCombo->setPosition(90, 42);
    formatCombo->setSize(x - 80, 26);
    const float half = (x - 10) / 2;
    float r = 18;
    for (const auto& label : {poolCountLabel, qualifiersLabel, swissRoundsLabel, swissTopCutLabel}) {
        label->setMaximumTextWidth(half);
        if (label->isVisible()) {
            r = std::max(r, label->getSize().y);
        }
    }
    poolCountLabel->setPosition(10, 80);
    swissRoundsLabel->setPosition(10, 80);
    poolCountEdit->setPosition(10, 80 + r);
    swissRoundsEdit->setPosition(10, 80 + r);
    qualifiersLabel->setPosition(half + 20, 80);
    swissTopCutLabel->setPosition(half + 20, 80);
    qualifiersEdit->setPosition(half + 20, 80 + r);
    swissTopCutEdit->setPosition(half + 20, 80 + r);
    for (const auto& edit : {poolCountEdit, swissRoundsEdit, qualifiersEdit, swissTopCutEdit}) {
        edit->setSize(half, 26);
    }
    // The third-place and grand-final boxes share one place, as the pool and Swiss pairs do.
    thirdPlaceCheck->setPosition(10, r + 114);
    thirdPlaceCheck->setSize(18, 18);
    grandFinalResetCheck->setPosition(10, r + 114);
    grandFinalResetCheck->setSize(18, 18);
    const float y1 = r + 144;
    modeLabel->setPosition(10, y1 + 4);
    modeCombo->setPosition(105, y1);
    modeCombo->setSize(140, 26);
    // The small number fields keep to the right edge of the content, which the
    // vertical scroll bar moves in when it shows.
    const float numberX = x - 32;
    // The small number edits sit 32 from the content's right edge and are 42 wide, so they end 10
    // past it, into the 10 left after the content width.
    zonePointsLabel->setPosition(numberX - 66, y1 + 4);
    zonePointsEdit->setPosition(numberX, y1);
    zonePointsEdit->setSize(42, 26);
    maxTalentsLabel->setPosition(10, y1 + 38);
    maxTalentsEdit->setPosition(numberX, y1 + 34);
    maxTalentsEdit->setSize(42, 26);
    const float y2 = y1 + 68;
    shrinkRoundLabel->setPosition(10, y2 + 4);
    shrinkRoundEdit->setPosition(numberX, y2);
    shrinkRoundEdit->setSize(42, 26);
    const float y3 = y2 + 34;
    bansLabel->setPosition(10, y3 + 4);
    bansCombo->setPosition(170, y3);
    bansCombo->setSize(x - 160, 26);
    const float y4 = y3 + 34;
    mapsLabel->setPosition(10, y4 + 4);
    mapsCombo->setPosition(170, y4);
    mapsCombo->setSize(x - 160, 26);
    bonusesCheck->setPosition(10, y4 + 34);
    bonusesCheck->setSize(18, 18);
    auto teamsLabel = formScroll->get<ui::Label>("teamsLabel");
    teamsLabel->setMaximumTextWidth(x);
    teamsLabel->setPosition(10, y4 + 64);
    // 64 under the maps row, the teams label, then 4 pixels before the list.
    return y4 + 64 + teamsLabel->getSize().y + 4;
}

void TournamentAdminPanel::setVisible(bool visible) {
    group->setVisible(visible);
}

// Green for success and red otherwise; onActionResult sets its own, slightly different shades.
void TournamentAdminPanel::setStatus(const ui::String& text, bool ok) {
    statusLabel->setText(text);
    statusLabel->getRenderer()->setTextColor(ok ? sf::Color(140, 255, 140) : sf::Color(255, 140, 120));
}

// Changes only the text, so the line keeps the colour of the last setStatus or answer.
void TournamentAdminPanel::notice(const ui::String& text) {
    statusLabel->setText(text);
}

void TournamentAdminPanel::onTournamentList(const nlohmann::json& body) {
    std::vector<sk::TournamentRecord> received = sk::parseTournamentList(body);
    // Whether the list already shows the selected tournament as its selected row:
    // then a refill keeps the organiser's place; otherwise the row is selected anew,
    // as a click would, which brings it into view (a tournament just created comes
    // last, often below the list's edge).
    const int shownRow = tournamentList->getSelectedItemIndex();
    // Worked out before the list is replaced, since it compares the shown row with the old vector.
    const bool alreadyShown = selectedId != 0 && shownRow >= 0 &&
                              static_cast<std::size_t>(shownRow) < tournaments.size() &&
                              tournaments[static_cast<std::size_t>(shownRow)].id == selectedId;
    tournaments = std::move(received);
    std::vector<ui::ListView::Item> rows;
    int remembered = -1;
    for (std::size_t i = 0; i < tournaments.size(); ++i) {
        const sk::TournamentRecord& t = tournaments[i];
        rows.push_back({{ui::fromUtf8(t.name), ui::fromUtf8(sk::tournamentFormatLabel(t.format)),
                         ui::fromUtf8(sk::tournamentStatusText(t.status) + (t.paused ? " (pause)" : ""))},
                        std::to_string(t.id)});
        if (t.id == selectedId) {
            remembered = static_cast<int>(i);
        }
    }
    // The organiser keeps the place in the list. The refill selects silently, so
    // the kept row reaches select here, as a click on it would.
    tournamentList->refillItems(rows, alreadyShown ? remembered : -1);
    // When the refill kept the selection silently, select is called here directly; otherwise the
    // row is selected as a click, and select is called directly only when setSelectedItem returns
    // false. select returns at once when the same tournament's record is already loaded, so a
    // refill does not send "UG" again.
    if (remembered >= 0) {
        if (alreadyShown || !tournamentList->setSelectedItem(static_cast<std::size_t>(remembered))) {
            select(tournaments[static_cast<std::size_t>(remembered)].id);
        }
    } else if (selectedId != 0) {
        newTournament();
    }
    // Runs for the first non-empty list only. With four tournaments where rows 1 and 2 are
    // RUNNING, the loop ends on 2; with none running, the last row, 3, is chosen.
    if (!initialSelectionDone && !tournaments.empty()) {
        initialSelectionDone = true;
        // The last running tournament, else the last one; its row is highlighted
        // at once, which selects it.
        std::size_t chosen = tournaments.size() - 1;
        for (std::size_t i = 0; i < tournaments.size(); ++i) {
            if (tournaments[i].status == "RUNNING") {
                chosen = i;
            }
        }
        if (!tournamentList->setSelectedItem(chosen)) {
            select(tournaments[chosen].id);
        }
    }
}

// A new id, or the same one whose record has not arrived, clears the record and sends "UG"; an
// answer for any other id is dropped by onTournamentState.
void TournamentAdminPanel::select(int id) {
    if (id == selectedId && tournament) {
        return;
    }
    selectedId = id;
    tournament.reset();
    sk::adminSend("UG", {{"id", id}});
}

void TournamentAdminPanel::onTournamentState(const nlohmann::json& body) {
    sk::requireObject(body, "UT");
    // A late answer for a tournament selected before is ignored, so it never fills the form of the
    // current one.
    if (sk::jsonInt(body, "id") != selectedId) {
        return;
    }
    tournament = sk::parseTournamentRecord(body);
    loadForm();
    showDetails();
}

// The message always replaces the status line. A success that carries an id while no tournament is
// selected, as on the new-tournament form, selects that tournament.
void TournamentAdminPanel::onActionResult(const nlohmann::json& body) {
    sk::requireObject(body, "UA");
    const bool ok = sk::jsonBool(body, "ok", false);
    const int id = sk::jsonInt(body, "id");
    statusLabel->setText(sk::jsonText(body, "message"));
    statusLabel->getRenderer()->setTextColor(ok ? sf::Color(120, 230, 120) : sf::Color(255, 110, 90));
    if (ok && selectedId == 0 && id != 0) {
        select(id);
    }
}

// The teams are copied and the form reloaded so the team list shows them.
void TournamentAdminPanel::onTeamList(const std::vector<sk::TeamRecord>& received) {
    teams = received;
    loadForm();
}

// selectedId 0 marks the form as a new tournament; the list's highlight is cleared to match, and
// the name and format go back to their defaults.
void TournamentAdminPanel::newTournament() {
    selectedId = 0;
    tournament.reset();
    tournamentList->deselectItems();
    nameEdit->setText("Tournoi");
    formatCombo->setSelectedItemById("POOLS_THEN_BRACKET");
    loadForm();
    showDetails();
}
