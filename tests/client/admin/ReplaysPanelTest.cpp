// The replays panel: reading "RL", its rows and the choice of a replay. No window.

#include "client/admin/ReplaysPanel.h"
#include "client/ui/Gui.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sk::ReplaysPanel;

// Converts a cell's text to UTF-8 bytes so it can be compared with the accented UTF-8 literals
// below, such as "Sélectionnez un combat.".
std::string text(const sf::String& s) {
    const auto bytes = s.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

// The gui and the font are declared before the panel, so both exist when the panel is built from
// them. The font has no file loaded. The constructor routes the panel's outgoing lines into
// `sent`, so requests can be checked without a connection.
class ReplaysPanelTest : public ::testing::Test {
protected:
    ReplaysPanelTest() { panel.sendLine = [this](const std::string& line) { sent.push_back(line); }; }

    // Reads row `index` cell by cell, in column order, as UTF-8 strings.
    std::vector<std::string> row(std::size_t index) const {
        std::vector<std::string> cells;
        for (const sf::String& cell : panel.list->getItemRow(index)) {
            cells.push_back(text(cell));
        }
        return cells;
    }
    // Parses `body` and passes it to the panel; a body that isn't valid JSON throws in
    // `json::parse`, before the panel sees it.
    void list(const std::string& body) { panel.onReplayList(json::parse(body)); }

    ui::Gui gui;
    sf::Font font;
    ReplaysPanel panel{&gui, font};
    std::vector<std::string> sent;
};

// Each case replaces the whole list with one entry. In case b, winner 2 names the second team,
// "Ours", and ROUND_LIMIT reads "aux PV". Winners 0 and 3 give "?", and a missing second team
// leaves that cell and the winner's name empty. An incomplete replay shows "(interrompu)" and an
// empty rounds cell whatever its winner, and control characters are dropped from titles.
TEST_F(ReplaysPanelTest, RowsTellWinnerReasonAndRounds) {
    struct Case {
        const char* entry;
        std::vector<std::string> cells;
    };
    const std::vector<Case> cases = {
        {R"({"id":"a","date":"2026-12-01","title":"Finale","teams":["Loups","Ours"],"complete":true,"winner":1,
             "reason":"KO","rounds":7})",
         {"2026-12-01", "Finale", "Loups", "Ours", "Loups (KO)", "7"}},
        {R"({"id":"b","teams":["Loups","Ours"],"complete":true,"winner":2,"reason":"ROUND_LIMIT","rounds":20})",
         {"", "", "Loups", "Ours", "Ours (aux PV)", "20"}},
        {R"({"id":"c","teams":["Loups","Ours"],"complete":true,"winner":0,"reason":"BYE"})",
         {"", "", "Loups", "Ours", "? (BYE)", "0"}},
        {R"({"id":"d","teams":["Loups","Ours"],"complete":true,"winner":3,"reason":"SURRENDER"})",
         {"", "", "Loups", "Ours", "? (abandon)", "0"}},
        {R"({"id":"e","teams":["Seuls"],"complete":true,"winner":2,"reason":"FORFEIT","rounds":1})",
         {"", "", "Seuls", "", " (forfait)", "1"}},
        {R"({"id":"f","teams":["Loups","Ours"],"complete":false,"winner":1,"reason":"KO","rounds":4})",
         {"", "", "Loups", "Ours", "(interrompu)", ""}},
        {R"({"id":"g","complete":true,"winner":1,"reason":"OBJECTIVE"})", {"", "", "", "", " (zone)", "0"}},
        {R"({"id":"h","complete":true,"winner":1,"reason":"ADMIN"})", {"", "", "", "", " (arbitrage)", "0"}},
        {R"({"id":"i","title":"Fi\r\nnale\u0000"})", {"", "Finale", "", "", "(interrompu)", ""}},
    };
    for (const Case& c : cases) {
        list(std::string(R"({"replays":[)") + c.entry + "]}");
        ASSERT_EQ(panel.list->getItemCount(), 1u) << c.entry;
        EXPECT_EQ(row(0), c.cells) << c.entry;
        EXPECT_EQ(text(panel.title->getText()), "Rediffusions (1)");
    }
}

// Each body follows a one-entry list, so the panel must clear an existing list; a missing or null
// "replays" counts as empty.
TEST_F(ReplaysPanelTest, EmptyListsSayThereIsNoReplay) {
    for (const char* body : {R"({"replays":[]})", R"({})", R"({"replays":null})"}) {
        list(R"({"replays":[{"id":"a"}]})");
        list(body);
        EXPECT_EQ(panel.list->getItemCount(), 0u) << body;
        EXPECT_EQ(text(panel.title->getText()), "Aucune rediffusion pour l'instant") << body;
    }
}

// A bad entry sits between "a" and "b" and must be dropped alone, without throwing or losing its
// neighbours.
TEST_F(ReplaysPanelTest, MalformedEntriesAreRefusedOneByOne) {
    const std::vector<std::string> badEntries = {
        R"(3)", R"(null)", R"({"id":5})", R"({"id":"x","date":1})", R"({"id":"x","title":[]})",
        R"({"id":"x","teams":"A"})", R"({"id":"x","teams":[1]})", R"({"id":"x","complete":1})",
        R"({"id":"x","winner":"1"})", R"({"id":"x","reason":2})", R"({"id":"x","rounds":"3"})",
    };
    for (const std::string& bad : badEntries) {
        ASSERT_NO_THROW(list(R"({"replays":[{"id":"a"},)" + bad + R"(,{"id":"b"}]})")) << bad;
        EXPECT_EQ(panel.replayIds, (std::vector<std::string>{"a", "b"})) << bad;
        EXPECT_EQ(panel.list->getItemCount(), 2u) << bad;
    }
    // Bodies with no usable "replays" array leave the two ids from the last loop in place instead
    // of emptying the list.
    for (const char* body : {R"([])", R"({"replays":{}})", R"({"replays":1})"}) {
        ASSERT_NO_THROW(list(body)) << body;
        EXPECT_EQ(panel.replayIds.size(), 2u) << body;
    }
}

// Five entries past the cap are sent; only kMaxReplays ids are kept.
TEST_F(ReplaysPanelTest, ListsAreCapped) {
    json replays = json::array();
    for (std::size_t i = 0; i < ReplaysPanel::kMaxReplays + 5; ++i) {
        replays.push_back({{"id", std::to_string(i)}});
    }
    panel.onReplayList({{"replays", replays}});
    EXPECT_EQ(panel.replayIds.size(), ReplaysPanel::kMaxReplays);
}

// With no selection, playing only prompts. With a selection but no onPlay, the status changes and
// nothing goes to sendLine. The play button passes the raw id, quote included, to onPlay. Emptying
// the list drops the selection, and refresh sends "RL{}".
TEST_F(ReplaysPanelTest, ChoosingAReplay) {
    std::vector<std::string> played;
    panel.playSelected();
    EXPECT_EQ(text(panel.status->getText()), "Sélectionnez un combat.");
    list(R"({"replays":[{"id":"r\"1"},{"id":"r2"}]})");
    ASSERT_TRUE(panel.list->setSelectedItem(0));
    // No callback yet: the status changes, nothing is sent.
    panel.playSelected();
    EXPECT_EQ(text(panel.status->getText()), "Chargement de la rediffusion...");
    EXPECT_TRUE(sent.empty());
    panel.onPlay = [&](const std::string& id) { played.push_back(id); };
    panel.playButton->onPress.emit();
    EXPECT_EQ(played, std::vector<std::string>{"r\"1"});
    list(R"({"replays":[]})");
    panel.playSelected();
    EXPECT_EQ(text(panel.status->getText()), "Sélectionnez un combat.");
    EXPECT_EQ(played.size(), 1u);
    panel.refreshButton->onPress.emit();
    EXPECT_EQ(sent, std::vector<std::string>{"RL{}"});
}

// The group's height follows the window's height below the top of 300. A 2000-wide window moves
// the group from x 20 to x 350, and the status label moves with it.
TEST_F(ReplaysPanelTest, LayoutFollowsTheWindow) {
    panel.layout(800, 600, 300);
    EXPECT_EQ(panel.group->getPosition(), sf::Vector2f(20, 300));
    EXPECT_EQ(panel.group->getSize(), sf::Vector2f(760, 270));
    panel.layout(800, 480, 300);
    EXPECT_EQ(panel.group->getSize(), sf::Vector2f(760, 200));
    panel.layout(2000, 600, 300);
    EXPECT_EQ(panel.group->getPosition(), sf::Vector2f(350, 300));
    EXPECT_EQ(panel.status->getPosition(), sf::Vector2f(390, 232));
}

} // namespace
