/*
 * Shows the server's live fights in an eight-column table and turns its buttons into callbacks or
 * an "SL{}" request. onSessionList rebuilds four stores in step, the rows, sessionIds, the raw
 * `sessions` elements and entries_, so one row index reaches the same fight in each; watchSelected
 * and shrinkSelected rely on that. layout reads onShrink on every call, so the owner's choice of
 * callback takes effect at the next layout.
 */
#include "client/admin/LiveSessionsPanel.h"

#include "client/admin/LabelTexts.h"
#include "client/admin/ListPanelParts.h"
#include "client/admin/ServerText.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>

namespace sk {

namespace {

// The natural widths add up to 1240 pixels; layout scales them down together when the list is
// narrower.
constexpr float kColumnWidths[8] = {260, 220, 220, 170, 60, 80, 80, 150};
// The panel's own sentences on its status line.
const char* const kConnecting = "Connexion au combat...";
const char* const kStillChoosing = "Ce combat n'a pas encore commencé (choix des classes).";
const char* const kSelectFight = "Sélectionnez un combat.";
const char* const kSelectRunningFight = "Sélectionnez un combat en cours (après le placement).";
// The list's own scroll bar takes this much of its width.
constexpr float kListScrollbar = 24.f;

sf::String percentText(const std::optional<double>& hp) {
    if (!hp) {
        return {};
    }
    // std::round takes halves away from zero; the clamp keeps the int conversion defined.
    const double rounded = std::round(std::clamp(*hp, -1e9, 1e9));
    return toSfString(static_cast<int>(rounded)) + sf::String(" %");
}

} // namespace

LiveSessionsPanel::LiveSessionsPanel(ui::Gui* gui_, const sf::Font& font_)
    : sendLine([](const std::string& line) { ServerConnection::instance().send(line); }), gui(gui_), font(&font_) {
    using listpanel::styled;
    group = ui::Group::create(ui::Layout2d("100%", "100%"));
    title = listpanel::makeTitle(font_, "Combats en cours");
    list = listpanel::makeTable(font_, {{"Match", kColumnWidths[0]},
                                        {"Équipe A", kColumnWidths[1]},
                                        {"Équipe B", kColumnWidths[2]},
                                        {"Phase", kColumnWidths[3]},
                                        {"Tour", kColumnWidths[4]},
                                        {"PV A", kColumnWidths[5]},
                                        {"PV B", kColumnWidths[6]},
                                        {"Spectateurs", kColumnWidths[7]}});
    watchButton = styled(ui::Button::create("Regarder"), font_, 18);
    refreshButton = styled(ui::Button::create("Actualiser"), font_, 18);
    shrinkButton = styled(ui::Button::create("Rétrécir la carte"), font_, 16);
    // Stays hidden until layout finds onShrink set.
    shrinkButton->setVisible(false);
    status = listpanel::makeStatus(font_);

    for (const ui::Widget::Ptr& widget : std::initializer_list<ui::Widget::Ptr>{
             title, list, watchButton, refreshButton, shrinkButton, status}) {
        group->add(widget, "");
    }
    list->onDoubleClick.connect([this] { onWatchClicked(); });
    watchButton->onPress.connect([this] { onWatchClicked(); });
    refreshButton->onPress.connect([this] { onRefreshClicked(); });
    shrinkButton->onPress.connect([this] { onShrinkClicked(); });
    gui->add(group, "");

    // An empty list at construction sets the title to "Aucun combat en cours" before the first
    // "SL" arrives.
    onSessionList(nlohmann::json{{"sessions", nlohmann::json::array()}});
}

void LiveSessionsPanel::layout(float windowWidth, float windowHeight, float top) {
    const sf::Vector2f size =
        listpanel::place(windowWidth, windowHeight, top, group, title, list, watchButton, refreshButton);
    const bool canShrink = static_cast<bool>(onShrink);
    shrinkButton->setVisible(canShrink);
    // 388 is 14 pixels past the second button, which ends at 214 + 160 = 374.
    shrinkButton->setPosition(388, size.y - 48.f);
    shrinkButton->setSize(220, 44);
    // The status line starts after the last visible button: 622 = 388 + 220 + 14 with the shrink
    // button, 390 without.
    const float statusX = canShrink ? 622.f : 390.f;
    const float taken = listpanel::placeStatusLine(status, {statusX, size.y - 38.f}, size.x - statusX, size.y,
                                                   {0.f, size.y - 48.f}, size.x);
    // place sized the list before the status line was known; this takes back the height the status
    // line claimed, 0 when it fits beside the buttons.
    list->setSize(size.x, list->getSize().y - taken);
    // On a narrow window the columns share the list's width, so that the hit points
    // and the spectators stay in view instead of past the list's edge.
    float total = 0;
    for (const float width : kColumnWidths) {
        total += width;
    }
    // Example: a 960-wide group gives (960 - 24) / 1240, about 0.755; at 1300 the ratio exceeds 1
    // and is held at 1, so columns never grow past their natural widths.
    const float scale = std::min((size.x - kListScrollbar) / total, 1.f);
    for (std::size_t i = 0; i < std::size(kColumnWidths); ++i) {
        list->setColumnWidth(i, kColumnWidths[i] * scale);
    }
}

void LiveSessionsPanel::onSessionList(const nlohmann::json& body) {
    // A body of the wrong shape leaves the previous list and selection on screen.
    if (!body.is_object()) {
        std::cout << "Liste des combats ignoree : objet attendu" << std::endl;
        return;
    }
    const auto found = body.find("sessions");
    const bool none = found == body.end() || found->is_null();
    if (!none && !found->is_array()) {
        std::cout << "Liste des combats ignoree : \"sessions\" n'est pas une liste" << std::endl;
        return;
    }

    // The selection is remembered by session id before the stores are cleared, so a refresh that
    // reorders the fights keeps the same fight selected.
    const int selected = list->getSelectedItemIndex();
    const bool hadSelection = selected >= 0 && static_cast<std::size_t>(selected) < sessionIds.size();
    const int remembered = hadSelection ? sessionIds[selected] : 0;

    sessions = nlohmann::json::array();
    entries_.clear();
    sessionIds.clear();
    std::vector<ui::ListView::Item> rows;
    if (!none) {
        std::size_t index = 0;
        for (const auto& element : *found) {
            // The cap counts accepted entries only; refused elements do not use it up.
            if (entries_.size() == kMaxSessions) {
                std::cout << "Liste des combats coupee a " << kMaxSessions << " entrees" << std::endl;
                break;
            }
            LiveSessionEntry entry;
            std::string error;
            if (!LiveSessionEntry::read(element, entry, error)) {
                std::cout << "Combat " << index << " ignore dans la liste : " << error << std::endl;
                // index counts every element, refused ones included, so the console line names the
                // element's position in the server's array.
                ++index;
                continue;
            }
            ++index;
            // The four stores grow together here, and only for entries that read without error;
            // each row's id text is its session number.
            rows.push_back({rowCells(entry), std::to_string(entry.session)});
            sessionIds.push_back(entry.session);
            sessions.push_back(element);
            entries_.push_back(std::move(entry));
        }
    }

    // The last row of the remembered fight, wherever it moved.
    int reselect = -1;
    for (std::size_t row = 0; row < sessionIds.size(); ++row) {
        if (hadSelection && sessionIds[row] == remembered) {
            reselect = static_cast<int>(row);
        }
    }
    list->refillItems(rows, reselect);

    // The count in the title is of shown entries, after refusals and the cap.
    if (entries_.empty()) {
        title->setText("Aucun combat en cours");
    } else {
        title->setText(sf::String("Combats en cours (") + toSfString(static_cast<int>(entries_.size())) +
                       sf::String(")"));
    }
}

void LiveSessionsPanel::setStatus(const sf::String& text, sf::Color color) {
    status->setText(text);
    status->getRenderer()->setTextColor(color);
}

std::vector<LabelTexts> LiveSessionsPanel::labelTexts() const {
    // Four own sentences plus the three longest server answers give the status line seven texts to
    // try.
    std::vector<sf::String> texts = displayTexts({kConnecting, kStillChoosing, kSelectFight, kSelectRunningFight});
    for (const sf::String& answer : longest::serverAnswers()) {
        texts.push_back(answer);
    }
    return {{status, texts}};
}

void LiveSessionsPanel::setVisible(bool visible) {
    group->setVisible(visible);
}

int LiveSessionsPanel::closestFight() const {
    return closestFight(entries_);
}

int LiveSessionsPanel::closestFight(const std::vector<LiveSessionEntry>& entries) {
    int best = 0;
    double bestScore = 0;
    for (const LiveSessionEntry& entry : entries) {
        if (!entry.isWatchable()) {
            continue;
        }
        // Lower is closer: a missing hit point counts as 100 and each round takes half a point
        // off. Example: 60 against 55 in round 4 scores 5 - 2 = 3; a fight still in placement gets
        // 1000 more, ranking it behind running fights with similar rounds.
        double score = std::abs(entry.hp1.value_or(100.0) - entry.hp2.value_or(100.0)) - entry.round * 0.5;
        if (entry.phase != "FIGHT") {
            score += 1000;
        }
        // Only a strictly lower score replaces the best, so on a tie the earlier row in the
        // server's order stays chosen.
        if (best == 0 || score < bestScore) {
            best = entry.session;
            bestScore = score;
        }
    }
    return best;
}

sf::String LiveSessionsPanel::phaseLabel(const std::string& phase) {
    if (phase == "BAN") {
        return ui::fromUtf8("Bannissement");
    }
    if (phase == "CLASS_SELECTION") {
        return ui::fromUtf8("Choix des classes");
    }
    if (phase == "PLACEMENT") {
        return ui::fromUtf8("Placement");
    }
    if (phase == "FIGHT") {
        return ui::fromUtf8("Combat");
    }
    if (phase == "ENDED") {
        return ui::fromUtf8("Terminé");
    }
    // Phases not listed above are shown as the server sent them, through serverText.
    return serverText(phase);
}

std::vector<sf::String> LiveSessionsPanel::rowCells(const LiveSessionEntry& entry) {
    const bool watchable = entry.isWatchable();
    // Round and hit-point cells are blank unless the fight is watchable; the spectator count
    // always shows.
    return {serverText(entry.name, kMaxNameChars),
            serverText(entry.team(0), kMaxTeamChars),
            serverText(entry.team(1), kMaxTeamChars),
            phaseLabel(entry.phase),
            watchable ? toSfString(entry.round) : sf::String(),
            watchable ? percentText(entry.hp1) : sf::String(),
            watchable ? percentText(entry.hp2) : sf::String(),
            toSfString(entry.spectators)};
}

void LiveSessionsPanel::watchSelected() {
    const int index = list->getSelectedItemIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < sessionIds.size()) {
        // entries_ and sessionIds share indices, so the bound checked on sessionIds covers
        // entries_ too.
        if (entries_[index].isWatchable()) {
            // The connecting message is shown even when no onWatch is set.
            setStatus(ui::fromUtf8(kConnecting), kBusyColor);
            if (onWatch) {
                onWatch(sessionIds[index]);
            }
        } else {
            setStatus(ui::fromUtf8(kStillChoosing), kHintColor);
        }
        return;
    }
    setStatus(ui::fromUtf8(kSelectFight), kHintColor);
}

void LiveSessionsPanel::shrinkSelected() {
    const int index = list->getSelectedItemIndex();
    // Shrinking needs the FIGHT phase; a fight in placement, though watchable, gets the hint
    // instead.
    if (index >= 0 && static_cast<std::size_t>(index) < sessionIds.size() && entries_[index].phase == "FIGHT") {
        if (onShrink) {
            onShrink(sessionIds[index]);
        }
        return;
    }
    setStatus(ui::fromUtf8(kSelectRunningFight), kHintColor);
}

void LiveSessionsPanel::onRefreshClicked() {
    // An owner can leave sendLine empty; the check avoids calling an empty std::function, which
    // would throw bad_function_call.
    if (sendLine) {
        sendLine("SL{}");
    }
}

} // namespace sk
