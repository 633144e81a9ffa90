/*
 * Runs the tournament settings form of the admin panel. loadForm copies the selected record's
 * settings into the widgets and rebuilds the team list. updateFieldVisibility shows only the
 * fields that the chosen format and mode use. save gathers the widgets through collectSettings and
 * sends the result as an edit of the selected tournament or as a new one. The kNumberFields table
 * drives both the validation of the number boxes and the refusal texts that formRefusals lists for
 * the status line.
 */
#include "client/admin/AdminJson.h"
#include "client/admin/AdminOutbox.h"
#include "client/admin/TournamentAdminPanel.h"

#include <algorithm>
#include <set>

namespace {

// Teams without a seed of 1 or more get the key 100000 and so sort after seeded teams below that
// value. For example seeds 3, none and 1 order as 1, 3, unseeded.
int seedKey(const sk::TeamRecord& team) {
    return team.seed >= 1 ? team.seed : 100000;
}

// What each number field accepts: generous, but a typing slip like a pasted
// phone number is refused before the server sees it.
struct NumberField {
    // Pointer to the panel's edit box, so one table can read every number field.
    ui::EditBox::Ptr TournamentAdminPanel::*edit;
    const char* key;
    const char* label;
    // Upper bound of the accepted range; the lower bound is always 0.
    int high;
};

const NumberField kNumberFields[] = {
    {&TournamentAdminPanel::poolCountEdit, "poolCount", "Poules", 64},
    {&TournamentAdminPanel::qualifiersEdit, "qualifiersPerPool", "Qualifiés/poule", 64},
    {&TournamentAdminPanel::swissRoundsEdit, "swissRounds", "Rondes", 64},
    {&TournamentAdminPanel::swissTopCutEdit, "swissTopCut", "Phase finale", 64},
    {&TournamentAdminPanel::zonePointsEdit, "zonePoints", "Points", 1000},
    {&TournamentAdminPanel::maxTalentsEdit, "maxTalents", "Talents", 100},
    {&TournamentAdminPanel::shrinkRoundEdit, "shrinkRound", "Rétrécir au tour", 1000},
};

// Builds the same text that collectSettings shows on refusal, so formRefusals lists exactly the
// texts the status line can get.
sf::String numberRefusal(const NumberField& field) {
    return ui::fromUtf8(std::string("« ") + field.label + " » : un nombre de 0 à " + std::to_string(field.high) +
                        " est attendu.");
}

} // namespace

std::vector<sf::String> TournamentAdminPanel::formRefusals() {
    std::vector<sf::String> texts;
    for (const NumberField& field : kNumberFields) {
        texts.push_back(numberRefusal(field));
    }
    return texts;
}

// Orders teams by seed key, then by name, so unseeded teams come last in name order.
bool TournamentAdminPanel::teamOrderLess(const sk::TeamRecord& a, const sk::TeamRecord& b) {
    const int ka = seedKey(a);
    const int kb = seedKey(b);
    if (ka != kb) {
        return ka < kb;
    }
    return a.name < b.name;
}

// A new tournament (selectedId 0) or a loaded DRAFT record can be edited.
bool TournamentAdminPanel::isEditable() const {
    return selectedId == 0 || (tournament && tournament->status == "DRAFT");
}

void TournamentAdminPanel::loadForm() {
    const bool editable = isEditable();
    // Fields are overwritten only from a loaded record; for a new tournament they keep what was
    // typed.
    if (selectedId != 0 && tournament) {
        const sk::TournamentSettings& s = tournament->settings;
        nameEdit->setText(tournament->name);
        formatCombo->setSelectedItemById(s.format);
        poolCountEdit->setText(std::to_string(s.poolCount));
        qualifiersEdit->setText(std::to_string(s.qualifiersPerPool));
        swissRoundsEdit->setText(std::to_string(s.swissRounds));
        swissTopCutEdit->setText(std::to_string(s.swissTopCut));
        zonePointsEdit->setText(std::to_string(s.zonePoints));
        maxTalentsEdit->setText(std::to_string(s.maxTalents));
        shrinkRoundEdit->setText(std::to_string(s.shrinkRound));
        thirdPlaceCheck->setChecked(s.thirdPlaceMatch);
        grandFinalResetCheck->setChecked(s.grandFinalReset);
        bonusesCheck->setChecked(s.bonuses);
        modeCombo->setSelectedItemById(s.mode);
        bansCombo->setSelectedItemById(s.bans);
        mapsCombo->setSelectedItemById(s.maps);
    }
    updateFieldVisibility();

    std::vector<sk::TeamRecord> active;
    std::copy_if(teams.begin(), teams.end(), std::back_inserter(active),
                 [](const sk::TeamRecord& team) { return team.active; });
    // The stable sort keeps the received order among teams with equal seed and name.
    std::stable_sort(active.begin(), active.end(), teamOrderLess);
    const std::vector<int> registered = tournament ? tournament->teams : std::vector<int>{};
    // Must be read before teamRowIds is cleared, because selectedTeamIds maps list indices through
    // it.
    const std::vector<int> kept = selectedTeamIds();
    teamRowIds.clear();
    std::vector<ui::ListView::Item> rows;
    std::set<std::size_t> chosen;
    for (const sk::TeamRecord& team : active) {
        const std::string seed = team.seed < 1 ? std::string("-") : std::to_string(team.seed);
        rows.push_back({{ui::fromUtf8(team.name), ui::fromUtf8(seed)}, std::to_string(team.id)});
        teamRowIds.push_back(team.id);
        // For an existing tournament the record's registered teams are ticked; for a new one, the
        // teams ticked before the rebuild stay ticked.
        const std::vector<int>& wanted = selectedId != 0 ? registered : kept;
        if (std::find(wanted.begin(), wanted.end(), team.id) != wanted.end()) {
            chosen.insert(teamRowIds.size() - 1);
        }
    }
    // Each team list and each record rebuilds it: the organiser keeps the place in it.
    teamList->refillItems(rows, chosen);

    const ui::Widget::Ptr editableWidgets[] = {nameEdit,       formatCombo, modeCombo, zonePointsEdit,
                                               maxTalentsEdit, shrinkRoundEdit, bansCombo, mapsCombo,
                                               bonusesCheck,   teamList,    saveButton};
    for (const auto& widget : editableWidgets) {
        widget->setEnabled(editable);
    }
    // Only an existing tournament that is still editable can be started; any existing one can be
    // deleted.
    startButton->setEnabled(editable && selectedId != 0);
    deleteButton->setEnabled(selectedId != 0);
}

void TournamentAdminPanel::updateFieldVisibility() {
    // Pool fields show only for POOLS_THEN_BRACKET, the third-place box for pools or SWISS, the
    // reset box only for DOUBLE_ELIMINATION, and the zone points only in ZONE mode.
    const sf::String format = formatCombo->getSelectedItemId();
    const bool pools = format == "POOLS_THEN_BRACKET";
    const bool swiss = format == "SWISS";
    for (const auto& widget : std::initializer_list<ui::Widget::Ptr>{poolCountLabel, poolCountEdit, qualifiersLabel,
                                                                      qualifiersEdit}) {
        widget->setVisible(pools);
    }
    thirdPlaceCheck->setVisible(pools || swiss);
    grandFinalResetCheck->setVisible(format == "DOUBLE_ELIMINATION");
    for (const auto& widget : std::initializer_list<ui::Widget::Ptr>{swissRoundsLabel, swissRoundsEdit,
                                                                      swissTopCutLabel, swissTopCutEdit}) {
        widget->setVisible(swiss);
    }
    const bool zone = modeCombo->getSelectedItemId() == "ZONE";
    zonePointsLabel->setVisible(zone);
    zonePointsEdit->setVisible(zone);
}

std::optional<nlohmann::json> TournamentAdminPanel::collectSettings() {
    nlohmann::json settings = {{"format", ui::toUtf8(formatCombo->getSelectedItemId())},
                               {"mode", ui::toUtf8(modeCombo->getSelectedItemId())},
                               {"bans", ui::toUtf8(bansCombo->getSelectedItemId())},
                               {"maps", ui::toUtf8(mapsCombo->getSelectedItemId())},
                               {"thirdPlaceMatch", thirdPlaceCheck->isChecked()},
                               {"grandFinalReset", grandFinalResetCheck->isChecked()},
                               {"bonuses", bonusesCheck->isChecked()}};
    // Stops at the first number outside 0 to its field's high, shows that field's refusal and
    // returns nothing, so save sends nothing. For example "70" in "Poules" is refused against 64.
    for (const NumberField& field : kNumberFields) {
        const std::optional<int> value = sk::parseFieldNumber((this->*field.edit)->getText(), 0, field.high);
        if (!value) {
            setStatus(numberRefusal(field), false);
            return std::nullopt;
        }
        settings[field.key] = *value;
    }
    return settings;
}

std::vector<int> TournamentAdminPanel::selectedTeamIds() const {
    std::vector<int> ids;
    // Ignores selected indices beyond teamRowIds.
    for (const std::size_t index : teamList->getSelectedItemIndices()) {
        if (index < teamRowIds.size()) {
            ids.push_back(teamRowIds[index]);
        }
    }
    return ids;
}

void TournamentAdminPanel::save() {
    const std::optional<nlohmann::json> settings = collectSettings();
    if (!settings) {
        return;
    }
    nlohmann::json body = {{"name", sk::toUtf8(nameEdit->getText())}, {"settings", *settings},
                           {"teams", selectedTeamIds()}};
    // An existing tournament is sent under UE with its id; a new one is sent under UC without an
    // id.
    if (selectedId != 0) {
        body["id"] = selectedId;
        sk::adminSend("UE", body);
    } else {
        sk::adminSend("UC", body);
    }
}
