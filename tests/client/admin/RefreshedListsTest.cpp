// Every list that the server fills again while the user works in it, fed the way its screen is fed: the
// scroll offset stays (cut when the list got shorter), the selection is what the screen decides (the same
// entry again, or none where a new list selects nothing), and a double click whose two presses fall on the
// same entry across a refresh counts once. No window: the GUI has no target.
#include "client/admin/AdminScreen.h"
#include "client/admin/ReplaysPanel.h"
#include "client/lobby/WaitMatchScreen.h"
#include "tests/client/admin/AdminTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::string text(const sf::String& s) {
    const auto bytes = s.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

// Entry names sort like their ids: "Equipe 07" before "Equipe 12".
std::string nameOf(int id) {
    return std::string(id < 10 ? "Equipe 0" : "Equipe ") + std::to_string(id);
}

// A screen or panel that owns the list under test, laid out in a window of 1280 by 720.
struct Holder {
    virtual ~Holder() = default;
    virtual ui::ListView& list() = 0;
    // The server's list of the entries `ids`, in that order, as the screen receives it.
    virtual void receive(const std::vector<int>& ids) = 0;
    // What a double click does was done once, for entry `id`; false for a list without a double click.
    virtual bool doubleClickedOnce(int) const { return false; }
};

struct AdminHolder : Holder {
    AdminHolder(ui::Gui& gui, const char* tab, std::function<ui::ListView&(AdminScreen&)> pick)
        : screen(&gui), pickList(std::move(pick)) {
        screen.selectTab(ui::fromUtf8(tab));
        screen.layout(1280, 720);
        outbox.lines.clear();
    }
    ui::ListView& list() override { return pickList(screen); }
    void send(const std::string& code, const json& body) { screen.onMessage(code + body.dump()); }
    bool sentOnce(const std::string& line) const {
        return std::count(outbox.lines.begin(), outbox.lines.end(), line) == 1;
    }

    admintest::Outbox outbox;
    AdminScreen screen;
    std::function<ui::ListView&(AdminScreen&)> pickList;
};

struct WaitingRoomHolder : Holder {
    explicit WaitingRoomHolder(ui::Gui& gui) : screen(&gui) { screen.layout({1280, 720}); }
    ui::ListView& list() override { return *screen.teamList(); }
    void receive(const std::vector<int>& ids) override {
        json teams = json::array();
        for (int id : ids) {
            teams.push_back({{"id", id}, {"name", nameOf(id)}, {"online", json::array({"ana"})}, {"allowed", true}});
        }
        screen.onMessage("DL" + json{{"teams", teams}}.dump());
    }
    bool doubleClickedOnce(int id) const override {
        return text(screen.statusLabel()->getText()) == "Défi envoyé à " + nameOf(id) + "...";
    }
    WaitMatchScreen screen;
};

struct ReplaysHolder : Holder {
    explicit ReplaysHolder(ui::Gui& gui) : panel(&gui, admintest::noFont()) {
        panel.layout(1280, 720, 300);
        panel.onPlay = [this](const std::string& id) { played.push_back(id); };
    }
    ui::ListView& list() override { return *panel.list; }
    void receive(const std::vector<int>& ids) override {
        json replays = json::array();
        for (int id : ids) {
            replays.push_back({{"id", "r" + std::to_string(id)}, {"title", nameOf(id)}, {"complete", false}});
        }
        panel.onReplayList(json{{"replays", replays}});
    }
    bool doubleClickedOnce(int id) const override {
        return played == std::vector<std::string>{"r" + std::to_string(id)};
    }
    ReplaysPanel panel;
    std::vector<std::string> played;
};

struct LiveFightsHolder : AdminHolder {
    explicit LiveFightsHolder(ui::Gui& gui)
        : AdminHolder(gui, "Combats", [](AdminScreen& s) -> ui::ListView& { return *s.liveSessionsPanel->list; }) {}
    void receive(const std::vector<int>& ids) override {
        json sessions = json::array();
        for (int id : ids) {
            sessions.push_back({{"session", id}, {"name", nameOf(id)}, {"phase", "FIGHT"}});
        }
        send("SL", {{"sessions", sessions}});
    }
    bool doubleClickedOnce(int id) const override {
        return sentOnce("SW" + json{{"session", id}}.dump());
    }
};

struct TeamsHolder : AdminHolder {
    TeamsHolder(ui::Gui& gui, const char* tab, std::function<ui::ListView&(AdminScreen&)> pick)
        : AdminHolder(gui, tab, std::move(pick)) {}
    void receive(const std::vector<int>& ids) override {
        json teams = json::array();
        for (int id : ids) {
            const json player{{"login", "j" + std::to_string(id)}};
            teams.push_back({{"id", id}, {"name", nameOf(id)}, {"players", json::array({player})}});
        }
        send("TL", {{"teams", teams}});
    }
};

struct FriendlyMatchesHolder : AdminHolder {
    explicit FriendlyMatchesHolder(ui::Gui& gui)
        : AdminHolder(gui, "Matchs", [](AdminScreen& s) -> ui::ListView& { return *s.matchesPanel->list; }) {}
    void receive(const std::vector<int>& ids) override {
        json matches = json::array();
        for (int id : ids) {
            matches.push_back({{"id", id}, {"name", nameOf(id)}, {"status", "playing"}, {"session", 100 + id}});
        }
        send("FL", {{"matches", matches}});
    }
    bool doubleClickedOnce(int id) const override {
        return sentOnce("SW" + json{{"session", 100 + id}}.dump());
    }
};

struct TournamentsHolder : AdminHolder {
    explicit TournamentsHolder(ui::Gui& gui)
        : AdminHolder(gui, "Tournoi",
                      [](AdminScreen& s) -> ui::ListView& { return *s.tournamentPanel->tournamentList; }) {}
    void receive(const std::vector<int>& ids) override {
        json tournaments = json::array();
        for (int id : ids) {
            tournaments.push_back({{"id", id}, {"name", nameOf(id)}, {"status", "DRAFT"}});
        }
        send("UL", {{"tournaments", tournaments}});
    }
};

struct TournamentMatchesHolder : AdminHolder {
    explicit TournamentMatchesHolder(ui::Gui& gui)
        : AdminHolder(gui, "Tournoi", [](AdminScreen& s) -> ui::ListView& { return *s.tournamentPanel->matchList; }) {
        // The only tournament is chosen on its own and its record is awaited.
        send("UL", {{"tournaments", json::array({json{{"id", 1}, {"name", "Coupe"}, {"status", "RUNNING"}}})}});
    }
    void receive(const std::vector<int>& ids) override {
        json matches = json::array();
        for (int id : ids) {
            matches.push_back({{"id", id}, {"teamA", 1}, {"teamB", 2}, {"status", "PENDING"}});
        }
        send("UT", {{"id", 1}, {"name", "Coupe"}, {"status", "RUNNING"}, {"matches", matches}});
    }
};

struct RefreshedList {
    const char* name;
    // The entry selected before a refresh is selected again where it is still listed; otherwise a new list
    // selects nothing.
    bool keepsSelection;
    // A double click on a row acts on its entry.
    bool doubleClicks;
    std::function<std::unique_ptr<Holder>(ui::Gui&)> open;
};

void PrintTo(const RefreshedList& list, std::ostream* out) {
    *out << list.name;
}

const RefreshedList refreshedLists[] = {
    {"DL, the waiting room's teams", true, true, [](ui::Gui& gui) { return std::make_unique<WaitingRoomHolder>(gui); }},
    {"SL, the live fights", true, true, [](ui::Gui& gui) { return std::make_unique<LiveFightsHolder>(gui); }},
    {"RL, the replays", false, true, [](ui::Gui& gui) { return std::make_unique<ReplaysHolder>(gui); }},
    {"TL, the teams", true, false,
     [](ui::Gui& gui) {
         return std::make_unique<TeamsHolder>(
             gui, "Équipes", [](AdminScreen& s) -> ui::ListView& { return *s.teamsPanel->list; });
     }},
    {"FL, the friendly matches", true, true, [](ui::Gui& gui) { return std::make_unique<FriendlyMatchesHolder>(gui); }},
    {"UL, the tournaments", true, false, [](ui::Gui& gui) { return std::make_unique<TournamentsHolder>(gui); }},
    {"UT, a tournament's matches", false, false,
     [](ui::Gui& gui) { return std::make_unique<TournamentMatchesHolder>(gui); }},
    {"TL, a new tournament's registered teams", true, false,
     [](ui::Gui& gui) {
         return std::make_unique<TeamsHolder>(
             gui, "Tournoi", [](AdminScreen& s) -> ui::ListView& { return *s.tournamentPanel->teamList; });
     }},
};

std::vector<int> allBut(int left) {
    std::vector<int> ids;
    for (int id = 1; id <= 20; ++id) {
        if (id != left) {
            ids.push_back(id);
        }
    }
    return ids;
}

class RefreshedListTest : public ::testing::TestWithParam<RefreshedList> {
protected:
    RefreshedListTest() { gui.setSize({1280, 720}); }
    void SetUp() override {
        // The screens lay themselves out with their fonts, whose glyphs need a
        // graphics context.
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no display to measure text with";
        }
    }

    // Scrolled to the end, as far as the list goes.
    float scrollToEnd(ui::ListView& list) {
        list.setVerticalScrollbarValue(1e6f);
        return list.getVerticalScrollbarValue();
    }
    // A press and a release on row `row` of a list scrolled to its end, whose last row ends at its bottom.
    void clickRow(ui::ListView& list, int row) {
        const sf::Vector2f origin = list.getAbsolutePosition();
        const float rowsFromBottom = static_cast<float>(list.getItemCount()) - static_cast<float>(row) - 0.5f;
        const int x = static_cast<int>(origin.x + 40.f);
        const int y = static_cast<int>(origin.y + list.getSize().y - rowsFromBottom * list.getItemHeight());
        sf::Event event{};
        event.type = sf::Event::MouseButtonPressed;
        event.mouseButton = {sf::Mouse::Left, x, y};
        gui.handleEvent(event);
        event.type = sf::Event::MouseButtonReleased;
        gui.handleEvent(event);
    }

    ui::Gui gui;
};

TEST_P(RefreshedListTest, refreshKeepsTheScrollOffsetAndTheSelectionTheScreenGives) {
    const RefreshedList& c = GetParam();
    const std::unique_ptr<Holder> holder = c.open(gui);
    ui::ListView& list = holder->list();
    holder->receive(allBut(0));
    ASSERT_EQ(list.getItemCount(), 20u);
    const float end = scrollToEnd(list);
    ASSERT_GT(end, list.getItemHeight()) << "the list must show fewer entries than it holds";
    // Entry 19, in view at the end of the list, as a click would select it.
    ASSERT_TRUE(list.setSelectedItem(18));
    ASSERT_EQ(list.getVerticalScrollbarValue(), end) << "a row in view is selected without scrolling";

    holder->receive(allBut(0));
    EXPECT_EQ(list.getVerticalScrollbarValue(), end) << "the same entries";
    EXPECT_EQ(list.getSelectedItemIndex(), c.keepsSelection ? 18 : -1) << "the same entries";

    holder->receive(allBut(3));
    ASSERT_EQ(list.getItemCount(), 19u);
    EXPECT_EQ(list.getVerticalScrollbarValue(), end - list.getItemHeight()) << "one entry fewer";
    EXPECT_EQ(list.getSelectedItemIndex(), c.keepsSelection ? 17 : -1) << "one entry fewer: entry 19 is a row up";

    holder->receive({});
    EXPECT_EQ(list.getItemCount(), 0u);
    EXPECT_EQ(list.getVerticalScrollbarValue(), 0.f) << "an empty list";
    EXPECT_EQ(list.getSelectedItemIndex(), -1) << "an empty list";
}

using DoubleClickedListTest = RefreshedListTest;

TEST_P(DoubleClickedListTest, aDoubleClickSpanningARefreshIsOneDoubleClickOnTheEntry) {
    const std::unique_ptr<Holder> holder = GetParam().open(gui);
    ui::ListView& list = holder->list();
    holder->receive(allBut(0));
    scrollToEnd(list);
    clickRow(list, 17); // entry 18
    ASSERT_EQ(list.getSelectedItemIndex(), 17);
    EXPECT_FALSE(holder->doubleClickedOnce(18));
    // Entry 3 leaves: entry 18 is shown a row up, and the second press falls on it there.
    holder->receive(allBut(3));
    clickRow(list, 16);
    EXPECT_EQ(list.getSelectedItemIndex(), 16);
    EXPECT_TRUE(holder->doubleClickedOnce(18));
}

std::string caseName(const ::testing::TestParamInfo<RefreshedList>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != ',' && *p != '\0'; ++p) {
        name += *p;
    }
    return name + "_" + std::to_string(info.index);
}

std::vector<RefreshedList> listsWithADoubleClick() {
    std::vector<RefreshedList> lists;
    std::copy_if(std::begin(refreshedLists), std::end(refreshedLists), std::back_inserter(lists),
                 [](const RefreshedList& c) { return c.doubleClicks; });
    return lists;
}

INSTANTIATE_TEST_SUITE_P(EveryRefreshedList, RefreshedListTest, ::testing::ValuesIn(refreshedLists), caseName);
INSTANTIATE_TEST_SUITE_P(EveryListWithADoubleClick, DoubleClickedListTest,
                         ::testing::ValuesIn(listsWithADoubleClick()), caseName);

} // namespace
