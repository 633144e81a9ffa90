/*
 * Shows the server's replay list as a six-column table and passes the chosen replay id to
 * `onPlay`. onReplayList validates the "RL" body, turns each valid entry into a row through
 * ReplayEntry::read and rowCells, and keeps `replayIds` parallel to the rows. playSelected maps
 * the selected row back to its id. The refresh button sends "RL{}" through `sendLine`, and
 * failures are reported on the status line or the console.
 */
#include "client/admin/ReplaysPanel.h"

#include "client/admin/ListPanelParts.h"
#include "client/admin/LiveSessionsPanel.h"
#include "client/admin/ServerText.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/TextFunctions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

namespace sk {

ReplaysPanel::ReplaysPanel(ui::Gui* gui, const sf::Font& font)
    : sendLine([](const std::string& line) { ServerConnection::instance().send(line); }) {
    using listpanel::styled;
    group = ui::Group::create(ui::Layout2d("100%", "100%"));
    title = listpanel::makeTitle(font, "Rediffusions");
    list = listpanel::makeTable(font, {{"Date", 180},
                                       {"Match", 300},
                                       {"Équipe A", 220},
                                       {"Équipe B", 220},
                                       {"Vainqueur", 260},
                                       {"Tours", 80}});
    playButton = styled(ui::Button::create("Revoir"), font, 18);
    refreshButton = styled(ui::Button::create("Actualiser"), font, 18);
    status = listpanel::makeStatus(font);
    for (const ui::Widget::Ptr& widget :
         std::initializer_list<ui::Widget::Ptr>{title, list, playButton, refreshButton, status}) {
        group->add(widget, "");
    }
    list->onDoubleClick.connect([this] { playSelected(); });
    playButton->onPress.connect([this] { onPlayClicked(); });
    refreshButton->onPress.connect([this] { onRefreshClicked(); });
    gui->add(group, "");
}

void ReplaysPanel::layout(float windowWidth, float windowHeight, float top) {
    const sf::Vector2f size =
        listpanel::place(windowWidth, windowHeight, top, group, title, list, playButton, refreshButton);
    const float statusX = 390.f;
    // The status line starts at x 390, right of the two buttons placed by listpanel::place. The
    // list loses whatever height the status takes.
    const float taken = listpanel::placeStatusLine(status, {statusX, size.y - 38.f}, size.x - statusX, size.y,
                                                   {0.f, size.y - 48.f}, size.x);
    list->setSize(size.x, list->getSize().y - taken);
}

void ReplaysPanel::onReplayList(const nlohmann::json& body) {
    if (!body.is_object()) {
        std::cout << "Liste des rediffusions ignoree : objet attendu" << std::endl;
        return;
    }
    const auto found = body.find("replays");
    // An absent or null "replays" means no replays and empties the table. A "replays" value of any
    // other non-array kind is ignored, and the previous list stays shown.
    const bool none = found == body.end() || found->is_null();
    if (!none && !found->is_array()) {
        std::cout << "Liste des rediffusions ignoree : \"replays\" n'est pas une liste" << std::endl;
        return;
    }
    replayIds.clear();
    std::vector<ui::ListView::Item> rows;
    if (!none) {
        std::size_t index = 0;
        for (const auto& element : *found) {
            // The cap counts kept entries, not elements, so refused elements do not use up any of
            // the 500 places.
            if (replayIds.size() == kMaxReplays) {
                std::cout << "Liste des rediffusions coupee a " << kMaxReplays << " entrees" << std::endl;
                break;
            }
            ReplayEntry entry;
            std::string error;
            if (ReplayEntry::read(element, entry, error)) {
                rows.push_back({rowCells(entry), entry.id});
                replayIds.push_back(entry.id);
            } else {
                // `index` counts every element, so the console line names the element's position
                // in the server's array.
                std::cout << "Rediffusion " << index << " ignoree dans la liste : " << error << std::endl;
            }
            ++index;
        }
    }
    // A new list selects nothing, but the spectator keeps the place in it.
    list->refillItems(rows);
    // The title shows the number of rows kept, for example "Rediffusions (12)".
    if (replayIds.empty()) {
        title->setText("Aucune rediffusion pour l'instant");
    } else {
        title->setText(sf::String("Rediffusions (") + toSfString(static_cast<int>(replayIds.size())) +
                       sf::String(")"));
    }
}

void ReplaysPanel::setStatus(const sf::String& text, sf::Color color) {
    status->setText(text);
    status->getRenderer()->setTextColor(color);
}

void ReplaysPanel::setVisible(bool visible) {
    group->setVisible(visible);
}

sf::String ReplaysPanel::reasonLabel(const std::string& reason) {
    if (reason == "KO") {
        return "KO";
    }
    if (reason == "ROUND_LIMIT") {
        return "aux PV";
    }
    if (reason == "OBJECTIVE") {
        return "zone";
    }
    if (reason == "FORFEIT") {
        return "forfait";
    }
    if (reason == "SURRENDER") {
        return "abandon";
    }
    if (reason == "ADMIN") {
        return "arbitrage";
    }
    // An unknown reason is shown as the server sent it, made safe and cut by serverText.
    return serverText(reason);
}

std::vector<sf::String> ReplaysPanel::rowCells(const ReplayEntry& entry) {
    const sf::String teamA = serverText(entry.team(0), kMaxTeamChars);
    const sf::String teamB = serverText(entry.team(1), kMaxTeamChars);
    // An incomplete fight shows "(interrompu)" and an empty "Tours" cell. For a complete one,
    // winner 1 or 2 picks team A or B and any other value shows "?". For example, winner 2 with
    // reason "FORFEIT" gives "<team B> (forfait)".
    sf::String winner = "(interrompu)";
    sf::String rounds;
    if (entry.complete) {
        const sf::String name = entry.winner == 1 ? teamA : entry.winner == 2 ? teamB : sf::String("?");
        winner = name + sf::String(" (") + reasonLabel(entry.reason) + sf::String(")");
        rounds = toSfString(entry.rounds);
    }
    return {serverText(entry.date), serverText(entry.title, kMaxNameChars + 4), teamA, teamB, winner, rounds};
}

void ReplaysPanel::playSelected() {
    const int index = list->getSelectedItemIndex();
    // The row index is checked against `replayIds`, because the table and the id list are rebuilt
    // together. The status is set before `onPlay`, which may be empty.
    if (index >= 0 && static_cast<std::size_t>(index) < replayIds.size()) {
        setStatus(ui::fromUtf8("Chargement de la rediffusion..."), LiveSessionsPanel::kBusyColor);
        if (onPlay) {
            onPlay(replayIds[index]);
        }
        return;
    }
    setStatus(ui::fromUtf8("Sélectionnez un combat."), LiveSessionsPanel::kHintColor);
}

void ReplaysPanel::onRefreshClicked() {
    // Nothing is sent when `sendLine` has been emptied.
    if (sendLine) {
        sendLine("RL{}");
    }
}

} // namespace sk
