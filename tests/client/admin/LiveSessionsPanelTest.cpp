// The live fights panel: reading "SL", its rows, the selection across lists, the
// buttons' decisions and the tightest-fight choice. No window: the GUI has no target.

#include "client/admin/LiveSessionsPanel.h"
#include "client/ui/Gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sk::LiveSessionEntry;
using sk::LiveSessionsPanel;

// Converts SFML strings to UTF-8 so labels with accented letters compare equal to plain literals.
std::string text(const sf::String& s) {
    const auto bytes = s.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

class LiveSessionsPanelTest : public ::testing::Test {
protected:
    // The GUI gets a size because there is no window or render target. Every line the panel sends
    // is collected in `sent`.
    LiveSessionsPanelTest() {
        gui.setSize({800, 600});
        panel.sendLine = [this](const std::string& line) { sent.push_back(line); };
    }

    // Reads every cell of one list row as UTF-8, in column order.
    std::vector<std::string> row(std::size_t index) const {
        std::vector<std::string> cells;
        for (const sf::String& cell : panel.list->getItemRow(index)) {
            cells.push_back(text(cell));
        }
        return cells;
    }

    void list(const char* body) { panel.onSessionList(json::parse(body)); }
    // Selecting a row that does not exist fails the test at once, rather than letting it go on
    // with no selection.
    void select(int row) { ASSERT_TRUE(panel.list->setSelectedItem(static_cast<std::size_t>(row))); }

    ui::Gui gui;
    sf::Font font;
    // `gui` and `font` are declared before the panel and so are constructed first. The font is
    // default-constructed with nothing loaded.
    LiveSessionsPanel panel{&gui, font};
    std::vector<std::string> sent;
};

// Each empty form (an empty array, no key, or null) first follows a one-fight list, so the test
// proves that the title, rows and ids are all cleared.
TEST_F(LiveSessionsPanelTest, EmptyListsSayThereIsNoFight) {
    EXPECT_EQ(text(panel.title->getText()), "Aucun combat en cours");
    EXPECT_FALSE(panel.shrinkButton->isVisible());
    for (const char* body : {R"({"sessions":[]})", R"({})", R"({"sessions":null})"}) {
        list(R"({"sessions":[{"session":1,"phase":"FIGHT"}]})");
        list(body);
        EXPECT_EQ(text(panel.title->getText()), "Aucun combat en cours") << body;
        EXPECT_EQ(panel.list->getItemCount(), 0u) << body;
        EXPECT_TRUE(panel.sessionIds.empty()) << body;
    }
}

TEST_F(LiveSessionsPanelTest, RowsShowPhasesRoundsAndRoundedHitPoints) {
    list(R"({"sessions":[
        {"session":4,"name":"Finale","teams":["Loups","Ours"],"phase":"FIGHT","round":3,"hp1":49.5,"spectators":7},
        {"session":5,"name":"Demi","teams":["Seuls"],"phase":"CLASS_SELECTION","round":2,"hp1":80,"hp2":20},
        {"session":6,"phase":"DRAFT","round":1,"hp1":-0.5,"hp2":100}]})");
    EXPECT_EQ(text(panel.title->getText()), "Combats en cours (3)");
    // The columns are name, both teams, phase label, round, hp1, hp2 and spectators. 49.5 rounds
    // to "50 %", and a missing hp2 stays blank. Outside "FIGHT", the round and hit points stay
    // blank even when sent, and missing spectators show "0".
    EXPECT_EQ(row(0), (std::vector<std::string>{"Finale", "Loups", "Ours", "Combat", "3", "50 %", "", "7"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"Demi", "Seuls", "", "Choix des classes", "", "", "", "0"}));
    // An unknown phase shows as sent, and is not watchable.
    EXPECT_EQ(row(2), (std::vector<std::string>{"", "", "", "DRAFT", "", "", "", "0"}));
    EXPECT_EQ(panel.sessionIds, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(panel.sessions.size(), 3u);
}

// Only exact upper-case phase names get a label. Anything else, including "fight" in lower case,
// is returned as given.
TEST_F(LiveSessionsPanelTest, PhaseLabels) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"BAN", "Bannissement"}, {"CLASS_SELECTION", "Choix des classes"}, {"PLACEMENT", "Placement"},
        {"FIGHT", "Combat"},     {"ENDED", "Terminé"},                      {"", ""},
        {"fight", "fight"}};
    for (const auto& [phase, label] : cases) {
        EXPECT_EQ(text(LiveSessionsPanel::phaseLabel(phase)), label) << phase;
    }
}

// Each malformed entry is refused alone; the rows, the stored entries and the ids stay
// in step, and nothing throws out of the handler.
TEST_F(LiveSessionsPanelTest, MalformedEntriesAreRefusedOneByOne) {
    // Each entry is refused for one reason: it is not an object, or one field has the wrong type
    // (string or boolean numbers, a non-string name or phase, a non-array or mixed teams array, a
    // string tournament).
    const std::vector<std::string> badEntries = {
        R"(7)",
        R"("text")",
        R"([1,2])",
        R"({"session":"9","phase":"FIGHT"})",
        R"({"session":9,"name":12})",
        R"({"session":9,"phase":["FIGHT"]})",
        R"({"session":9,"round":"2"})",
        R"({"session":9,"round":true})",
        R"({"session":9,"hp1":"50"})",
        R"({"session":9,"hp2":{}})",
        R"({"session":9,"spectators":false})",
        R"({"session":9,"teams":"Loups"})",
        R"({"session":9,"teams":["Loups",3]})",
        R"({"session":9,"tournament":"1"})",
    };
    for (const std::string& bad : badEntries) {
        // The bad entry sits between two good ones, so any refusal that dropped or shifted a
        // neighbour would change the ids, the row count or the tightest fight.
        const std::string body = R"({"sessions":[{"session":1,"phase":"FIGHT","hp1":50,"hp2":52},)" + bad +
                                 R"(,{"session":2,"phase":"PLACEMENT"}]})";
        ASSERT_NO_THROW(list(body.c_str())) << bad;
        EXPECT_EQ(panel.sessionIds, (std::vector<int>{1, 2})) << bad;
        EXPECT_EQ(panel.list->getItemCount(), 2u) << bad;
        EXPECT_EQ(panel.sessions.size(), 2u) << bad;
        EXPECT_EQ(text(panel.title->getText()), "Combats en cours (2)") << bad;
        // Session 1 is the only "FIGHT" that remains, so it is the tightest fight.
        EXPECT_EQ(panel.closestFight(), 1) << bad;
    }
}

// A body that is not an object holding a "sessions" array leaves the earlier list, ids and title
// untouched.
TEST_F(LiveSessionsPanelTest, BodiesOfTheWrongShapeChangeNothing) {
    list(R"({"sessions":[{"session":3,"phase":"FIGHT"}]})");
    for (const char* body : {R"([{"session":1}])", R"({"sessions":{"session":1}})", R"({"sessions":"x"})", "5"}) {
        ASSERT_NO_THROW(list(body)) << body;
        EXPECT_EQ(panel.sessionIds, std::vector<int>{3}) << body;
        EXPECT_EQ(text(panel.title->getText()), "Combats en cours (1)") << body;
    }
}

TEST_F(LiveSessionsPanelTest, HugeNumbersAndListsStayBounded) {
    // The first entry's closing brace-bracket becomes a comma so the generated entries can be
    // appended. The final comma is turned back into "]".
    std::string body = R"({"sessions":[{"session":1e300,"phase":"FIGHT","round":-1e300,"hp1":1e308,"hp2":-1e308}])";
    body.back() = ',';
    for (std::size_t i = 0; i < LiveSessionsPanel::kMaxSessions + 20; ++i) {
        body += R"({"session":)" + std::to_string(i + 10) + "},";
    }
    body.back() = ']';
    body += "}";
    list(body.c_str());
    // kMaxSessions + 21 entries are sent, but the rows are capped at kMaxSessions.
    EXPECT_EQ(panel.list->getItemCount(), LiveSessionsPanel::kMaxSessions);
    // A session of 1e300 clamps to the largest int, 2147483647, and a round of -1e300 to the
    // smallest. The hit points of ±1e308 go through without failing.
    EXPECT_EQ(panel.sessionIds.front(), 2147483647);
    EXPECT_EQ(panel.entries().front().round, -2147483647 - 1);
}

TEST_F(LiveSessionsPanelTest, ServerTextsLoseControlCharactersAndAreCut) {
    const std::string longName(200, 'x');
    list((R"({"sessions":[{"session":1,"name":"Fin\nale\u0007\u202e","teams":["A\tB",")" + longName +
          R"("],"phase":"FIGHT"}]})")
             .c_str());
    const auto cells = row(0);
    EXPECT_EQ(cells[0], "Finale");
    EXPECT_EQ(cells[1], "AB");
    EXPECT_LE(panel.list->getItemCell(0, 2).getSize(), 64u);
    EXPECT_EQ(cells[2].substr(cells[2].size() - 3), "...");
}

// The selection is stored as a session id. Each new list selects the row holding that id: row 2
// after two fights are inserted before it, row 0 when the only entry before it is refused, and no
// row once it is gone.
TEST_F(LiveSessionsPanelTest, SelectionFollowsTheFightAcrossLists) {
    list(R"({"sessions":[{"session":11,"phase":"FIGHT"},{"session":12,"phase":"FIGHT"}]})");
    select(1);
    // Session 12 moves to the third row.
    list(R"({"sessions":[{"session":10},{"session":11},{"session":12,"phase":"FIGHT"}]})");
    EXPECT_EQ(panel.list->getSelectedItemIndex(), 2);
    // A malformed entry before it shifts nothing: the selection is by id.
    list(R"({"sessions":[{"session":"bad"},{"session":12,"phase":"FIGHT"},{"session":13}]})");
    EXPECT_EQ(panel.list->getSelectedItemIndex(), 0);
    // Gone: no selection.
    list(R"({"sessions":[{"session":13},{"session":14}]})");
    EXPECT_EQ(panel.list->getSelectedItemIndex(), -1);
    // Nothing selected never selects a fight, whatever its id.
    list(R"({"sessions":[{"session":-1},{"session":0}]})");
    EXPECT_EQ(panel.list->getSelectedItemIndex(), -1);
}

// The first entry has no session and is listed with id 0. As a "PLACEMENT" row it can be watched,
// so onWatch gets 0. The "BAN" row is refused with a not-started message.
TEST_F(LiveSessionsPanelTest, WatchAndShrinkDecisions) {
    std::vector<int> watched;
    std::vector<int> shrunk;
    panel.onWatch = [&](int id) { watched.push_back(id); };
    list(R"({"sessions":[{"phase":"PLACEMENT"},{"session":7,"phase":"BAN"},{"session":8,"phase":"FIGHT"}]})");

    panel.watchSelected();
    EXPECT_EQ(text(panel.status->getText()), "Sélectionnez un combat.");
    select(1);
    panel.watchSelected();
    EXPECT_EQ(text(panel.status->getText()), "Ce combat n'a pas encore commencé (choix des classes).");
    EXPECT_TRUE(watched.empty());
    select(0);
    panel.watchSelected();
    EXPECT_EQ(text(panel.status->getText()), "Connexion au combat...");
    EXPECT_EQ(*panel.status->getRenderer()->getTextColor(), sf::Color(200, 220, 255, 255));
    EXPECT_EQ(watched, std::vector<int>{0});

    // Without a shrink callback a FIGHT row changes nothing; with one it is called.
    select(2);
    panel.setStatus("avant", sf::Color::White);
    panel.shrinkSelected();
    EXPECT_EQ(text(panel.status->getText()), "avant");
    panel.onShrink = [&](int id) { shrunk.push_back(id); };
    panel.shrinkSelected();
    EXPECT_EQ(shrunk, std::vector<int>{8});
    EXPECT_EQ(text(panel.status->getText()), "avant");
    select(0);
    panel.shrinkSelected();
    EXPECT_EQ(text(panel.status->getText()), "Sélectionnez un combat en cours (après le placement).");
    EXPECT_EQ(shrunk, std::vector<int>{8});

    panel.refreshButton->onPress.emit();
    EXPECT_EQ(sent, std::vector<std::string>{"SL{}"});
}

struct ClosestCase {
    const char* name;
    const char* sessions;
    int expected;
};

// The tightest fight has the smallest hit-point gap, less half a point per round. In the first
// case, session 1 has gap 10 at round 3, giving 8.5, and session 2 has gap 2 at round 1, giving
// 1.5, so session 2 wins. In the third case, 11 − 1.5 = 9.5 beats 10 − 0. A missing hp counts as
// 100, so 100/100 gives 0, which beats 99/100. A placement row is chosen only when no fight with
// an id exists, and 0 means no choice.
TEST_F(LiveSessionsPanelTest, TightestFightTable) {
    const std::vector<ClosestCase> cases = {
        {"closest hit points win",
         R"([{"session":1,"phase":"FIGHT","hp1":80,"hp2":70,"round":3},
             {"session":2,"phase":"FIGHT","hp1":50,"hp2":52,"round":1},
             {"session":3,"phase":"PLACEMENT","hp1":100,"hp2":100}])",
         2},
        {"equal scores keep the first",
         R"([{"session":4,"phase":"FIGHT","hp1":60,"hp2":50},{"session":5,"phase":"FIGHT","hp1":50,"hp2":60}])", 4},
        {"later rounds count half a point", R"([{"session":6,"phase":"FIGHT","hp1":60,"hp2":50,"round":0},
                                              {"session":7,"phase":"FIGHT","hp1":61,"hp2":50,"round":3}])",
         7},
        {"placement only after every fight", R"([{"session":8,"phase":"PLACEMENT"},
                                                {"session":9,"phase":"FIGHT","hp1":100,"hp2":0}])",
         9},
        {"missing hit points count as 100", R"([{"session":10,"phase":"FIGHT","hp1":100},
                                               {"session":11,"phase":"FIGHT","hp1":99,"hp2":100}])",
         10},
        {"nothing watchable", R"([{"session":12,"phase":"BAN"},{"session":13,"phase":"ENDED"}])", 0},
        {"a fight without id is no choice", R"([{"phase":"FIGHT"},{"session":14,"phase":"PLACEMENT"}])", 14},
        {"only a fight without id", R"([{"phase":"FIGHT","hp1":50,"hp2":50}])", 0},
        {"empty", R"([])", 0},
    };
    for (const ClosestCase& c : cases) {
        const std::string body = std::string(R"({"sessions":)") + c.sessions + "}";
        list(body.c_str());
        EXPECT_EQ(panel.closestFight(), c.expected) << c.name;
    }
}

// At 800 wide the group spans 760 from x 20, and its height is 270, which is 600 − 300 − 30. At
// 2000 wide it stops at 1300 and is centred: (2000 − 1300) / 2 = 350. The test expects a height of
// 200 even though only 180 is left below y 300. The shrink button shows only once onShrink is set,
// and the status then starts further right.
TEST_F(LiveSessionsPanelTest, LayoutFollowsTheWindow) {
    panel.layout(800, 600, 300);
    EXPECT_EQ(panel.group->getPosition(), sf::Vector2f(20, 300));
    EXPECT_EQ(panel.group->getSize(), sf::Vector2f(760, 270));
    EXPECT_EQ(panel.list->getSize(), sf::Vector2f(760, 176));
    EXPECT_EQ(panel.status->getPosition().x, 390);
    EXPECT_FALSE(panel.shrinkButton->isVisible());
    panel.onShrink = [](int) {};
    panel.layout(2000, 480, 300);
    EXPECT_EQ(panel.group->getPosition(), sf::Vector2f(350, 300));
    EXPECT_EQ(panel.group->getSize(), sf::Vector2f(1300, 200));
    EXPECT_TRUE(panel.shrinkButton->isVisible());
    EXPECT_EQ(panel.shrinkButton->getPosition().x, 388);
    EXPECT_EQ(panel.status->getPosition().x, 622);
}

} // namespace
