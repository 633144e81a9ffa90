// Two inputs handled between two frames, before the highlighted cells are worked out again: the click is
// judged against the fight as it stands when it is handled, on an online screen and on an offline one (they
// share the input code). A quick player on a slow machine makes exactly these pairs.

#include "BattleScreenTestSupport.h"

#include "client/offline/LocalBattleScreen.h"
#include "client/offline/LocalCommandTable.h"
#include "client/offline/OfflineFixtures.h"
#include "client/ui/Gui.h"
#include "client/ui/UiTestSupport.h"
#include "client/ui/XKeyboard.h"

#include "BattleEngineLib/engine/SnapshotText.h"
#include "BattleEngineLib/rules/Loadouts.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using battletest::json;
using sk::battle::Cell;

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Fighter 0, a warrior of team 1, has the turn; fighter 1, a mage of team 2, stands next to him. The
// warrior's slots: 0 a blow on a neighbour, 2 a spin cast on himself.
std::unique_ptr<sk::battle::BattleEngine> warriorDuel()
{
    const sk::battle::GameData& data = offlinetest::gameData();
    const auto classNamed = [&](const std::string& key) -> const sk::battle::ClassDef& {
        const auto found = std::find_if(data.classes.begin(), data.classes.end(),
                                        [&](const sk::battle::ClassDef& c) { return c.key == key; });
        EXPECT_NE(found, data.classes.end()) << key;
        return found != data.classes.end() ? *found : data.classes.front();
    };
    auto engine = std::make_unique<sk::battle::BattleEngine>(&data, offlinetest::battleMap(1), 5);
    for (const auto& [team, key] : {std::pair<int, std::string>{1, "guerrier"}, {2, "mage"}}) {
        const sk::battle::ClassDef& classDef = classNamed(key);
        const std::vector<std::int32_t> loadout = sk::battle::defaultLoadout(classDef);
        engine->addFighter(team, classDef.id, team == 1 ? "Joueur" : "Adversaire",
                           std::vector<int>(loadout.begin(), loadout.end()), {}, "");
    }
    engine->startPlacement(0);
    engine->setReady(0, true, 0);
    engine->setReady(1, true, 0);
    if (engine->state.currentFighterId() == 1)
        engine->endTurn(1, 0);
    engine->takeEvents();
    EXPECT_EQ(engine->state.currentFighterId(), 0);
    // The mage stands next to the warrior, within reach of his blow.
    sk::battle::BattleState& state = engine->state;
    const Cell warrior = state.findFighter(0)->cell;
    for (const Cell step : {Cell(1, 0), Cell(-1, 0), Cell(0, 1), Cell(0, -1)}) {
        const Cell next(warrior.x + step.x, warrior.y + step.y);
        if (engine->map.isWalkable(next) && state.fighterAt(next) == nullptr) {
            state.findFighter(1)->cell = next;
            break;
        }
    }
    return engine;
}

// One screen in a fight of warriorDuel, seen by fighter 0, and what it sent.
class Side {
public:
    virtual ~Side() = default;
    virtual sk::BattleScreen& screen() = 0;
    virtual const std::vector<std::string>& sent() const = 0;
    // One frame of the program: the frame update, which works the highlighted cells out again.
    virtual void frame() = 0;
    // The answer to the last command sent, as it reaches the screen.
    virtual void answer() = 0;
};

// A server's screen: commands are recorded, and answered only when the test says so, by the rules engine
// playing the server.
class OnlineSide : public Side {
public:
    OnlineSide()
    {
        server_.engine = [this] { return engine_.get(); };
        server_.deliver = [this](const std::string& line) { screen_.onMessage(line); };
        server_.deliverSnapshot(0, 0);
    }
    sk::BattleScreen& screen() override { return screen_; }
    const std::vector<std::string>& sent() const override { return screen_.sent; }
    void frame() override { screen_.frame(kFrameSeconds); }
    void answer() override
    {
        ASSERT_FALSE(screen_.sent.empty());
        const std::string& line = screen_.sent.back();
        server_.run(line.substr(0, 2), json::parse(line.substr(2)), screen_.myFighterId, screen_.controlledFighter(),
                    0);
    }

private:
    std::unique_ptr<sk::battle::BattleEngine> engine_ = warriorDuel();
    sk::LocalCommandTable server_;
    battletest::RecordingScreen screen_;
};

// An offline screen: its own engine answers every command within the call.
class OfflineSide : public Side {
public:
    OfflineSide() { screen_.setEngine(warriorDuel(), 0); }
    sk::BattleScreen& screen() override { return screen_; }
    const std::vector<std::string>& sent() const override { return screen_.sent; }
    void frame() override { screen_.update(kFrameSeconds); }
    void answer() override {}

private:
    struct Recording : sk::LocalBattleScreen {
        Recording() : LocalBattleScreen(nullptr, 1, Headless{}) {}
        void send(const std::string& code, const json& body) override
        {
            sent.push_back(sk::commandLine(code, body));
            LocalBattleScreen::send(code, body);
        }
        std::vector<std::string> sent;
    };
    Recording screen_;
};

// What the player presses and clicks, and what the rules say of the fight at that moment.
struct Player {
    Side& side;
    sk::BattleScreen& screen = side.screen();

    uitest::XKeyboard keyboard{};

    const sk::battle::Fighter& me() const { return *screen.authoritative.findFighter(0); }
    void key(sf::Keyboard::Key code) { screen.onEvent(uitest::keyPress(code)); }
    // A key held down or let go, as the X server reports it.
    void keyDown(sf::Keyboard::Key code) { screen.onEvent(keyboard.down(code)); }
    void keyUp(sf::Keyboard::Key code) { screen.onEvent(keyboard.up(code)); }
    void click(Cell cell) { screen.onCellClicked(cell.x, cell.y); }
    // The renderer's report of the cell under the mouse at a frame's end.
    void hover(Cell cell) { screen.onCellHovered(cell.x, cell.y); }
    // A middle press as the renderer hands it over: over a cell, that cell first; then the press itself.
    void middleClick(std::optional<Cell> over)
    {
        if (over) {
            screen.onCellHovered(over->x, over->y);
            screen.onCellMiddleClicked(over->x, over->y);
        }
        screen.onEvent(uitest::press(640, 360, sf::Mouse::Middle));
    }

    std::vector<Cell> targets(int slot) const
    {
        const sk::battle::SpellDef* spell = screen.gameData().spellForSlot(me(), slot);
        return spell != nullptr ? sk::battle::validTargets(screen.authoritative, screen.battleMap, screen.gameData(),
                                                           me(), *spell)
                                : std::vector<Cell>{};
    }
    std::vector<Cell> reachable() const
    {
        return sk::battle::reachableCells(screen.authoritative, screen.battleMap, me());
    }
    // A cell one step away that the fighter can walk to now.
    Cell nextDoor() const
    {
        for (const Cell& cell : reachable()) {
            if (sk::battle::findPath(screen.authoritative, screen.battleMap, me(), cell).size() == 1)
                return cell;
        }
        ADD_FAILURE() << "no free cell next to the fighter";
        return Cell(-1, -1);
    }
    // The line a move to that cell sends, from where the fighter stands now.
    std::string moveLine(Cell cell) const
    {
        json path = json::array();
        for (const Cell& step : sk::battle::findPath(screen.authoritative, screen.battleMap, me(), cell))
            path.push_back(json::array({step.x, step.y}));
        return sk::commandLine("Cm", json{{"path", path}});
    }
    static std::string castLine(int slot, Cell cell)
    {
        return sk::commandLine("CL", json{{"slot", slot}, {"x", cell.x}, {"y", cell.y}});
    }
    static std::string pingLine(int kind, Cell cell)
    {
        return sk::commandLine("CG", json{{"kind", kind}, {"x", cell.x}, {"y", cell.y}});
    }
    Cell mage() const { return screen.authoritative.findFighter(1)->cell; }
    // The events of the answer played out within the frame: the screen can act again, and the frame's
    // work on the highlighted cells has not run since.
    void playAnswer()
    {
        side.answer();
        for (int i = 0; i < 100 && !screen.playbackIdle(); ++i)
            screen.playEvents(1.0f);
        ASSERT_TRUE(screen.playbackIdle());
        ASSERT_TRUE(screen.canActNow());
    }
};

sf::Keyboard::Key slotKey(int slot) { return static_cast<sf::Keyboard::Key>(sf::Keyboard::Num1 + slot); }

constexpr int kBlow = 0;
constexpr int kSpin = 2;

struct Row {
    const char* name;
    // Plays the inputs, after one frame; returns the lines the screen must have sent, in order.
    std::function<std::vector<std::string>(Player&)> play;
    int slotAfter = -1;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        {"spell key, then a click on a target",
         [](Player& p) {
             const Cell target = p.targets(kBlow).at(0);
             p.key(slotKey(kBlow));
             p.click(target);
             return std::vector<std::string>{Player::castLine(kBlow, target)};
         }},
        {"spell button, then a click on a target",
         [](Player& p) {
             const Cell target = p.targets(kBlow).at(0);
             p.screen.spellSlotClicked(kBlow);
             p.click(target);
             return std::vector<std::string>{Player::castLine(kBlow, target)};
         }},
        {"spell cast on oneself, then a click on one's own fighter",
         [](Player& p) {
             const Cell own = p.me().cell;
             p.key(slotKey(kSpin));
             p.click(own);
             return std::vector<std::string>{Player::castLine(kSpin, own)};
         }},
        {"a move played, then a click on the cell it left",
         [](Player& p) {
             const Cell from = p.me().cell;
             const Cell to = p.nextDoor();
             const std::string first = p.moveLine(to);
             p.click(to);
             p.playAnswer();
             EXPECT_EQ(p.me().cell, to);
             const std::string second = p.moveLine(from);
             p.click(from);
             return std::vector<std::string>{first, second};
         }},
        {"a cast played, then a click on a reachable cell",
         [](Player& p) {
             const Cell target = p.targets(kBlow).at(0);
             p.key(slotKey(kBlow));
             p.side.frame();
             p.click(target);
             p.playAnswer();
             const Cell to = p.nextDoor();
             const std::string move = p.moveLine(to);
             p.click(to);
             return std::vector<std::string>{Player::castLine(kBlow, target), move};
         }},
        {"Escape, then a click on a reachable cell",
         [](Player& p) {
             p.key(slotKey(kBlow));
             p.side.frame();
             const Cell to = p.nextDoor();
             const std::string move = p.moveLine(to);
             p.key(sf::Keyboard::Escape);
             p.click(to);
             return std::vector<std::string>{move};
         }},
        {"spell key, then a click on a cell that is no target",
         [](Player& p) {
             const std::vector<Cell> targets = p.targets(kBlow);
             Cell elsewhere(-1, -1);
             for (const Cell& cell : p.reachable()) {
                 if (std::find(targets.begin(), targets.end(), cell) == targets.end())
                     elsewhere = cell;
             }
             EXPECT_GE(elsewhere.x, 0) << "every reachable cell is a target";
             p.key(slotKey(kBlow));
             p.click(elsewhere);
             return std::vector<std::string>{};
         }},
        {"a middle press over a cell pings that cell, not the one hovered before",
         [](Player& p) {
             const Cell cell = p.nextDoor();
             p.hover(p.mage());
             p.middleClick(cell);
             return std::vector<std::string>{Player::pingLine(0, cell)};
         }},
        {"a middle press off the map, the mage hovered last, pings nothing",
         [](Player& p) {
             p.hover(p.mage());
             p.middleClick(std::nullopt);
             return std::vector<std::string>{};
         }},
        {"a middle press off the map, then one over a cell",
         [](Player& p) {
             const Cell cell = p.nextDoor();
             p.hover(p.mage());
             p.middleClick(std::nullopt);
             p.middleClick(cell);
             return std::vector<std::string>{Player::pingLine(0, cell)};
         }},
        {"Alt down, a click and Alt up before the frame: the cell waits for the ping wheel, nothing moves",
         [](Player& p) {
             const Cell cell = p.nextDoor();
             p.keyDown(sf::Keyboard::LAlt);
             p.click(cell);
             p.keyUp(sf::Keyboard::LAlt);
             EXPECT_EQ(p.screen.pingCell, cell);
             return std::vector<std::string>{};
         }},
        {"Alt pressed and released, then a click on a reachable cell",
         [](Player& p) {
             const Cell to = p.nextDoor();
             const std::string move = p.moveLine(to);
             p.keyDown(sf::Keyboard::RAlt);
             p.keyUp(sf::Keyboard::RAlt);
             p.click(to);
             EXPECT_EQ(p.screen.pingCell, Cell(-1, -1));
             return std::vector<std::string>{move};
         }},
    };
    return table;
}

template <typename SideType>
void playEveryRow()
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // The program's GUI, which hears every event the screen is handed.
        ui::Gui gui;
        SideType side;
        side.screen().gui = &gui;
        Player player{side};
        ASSERT_TRUE(player.screen.hasState);
        side.frame();
        ASSERT_TRUE(player.screen.canActNow());
        const std::vector<std::string> expected = row.play(player);
        EXPECT_EQ(side.sent(), expected);
        EXPECT_EQ(player.screen.selectedSlot, row.slotAfter) << "a click that reaches the fight disarms the spell";
    }
}

TEST(SameFrameInput, OnlineScreenJudgesEachClickAgainstTheFightAsItStandsNow) { playEveryRow<OnlineSide>(); }

TEST(SameFrameInput, OfflineScreenJudgesEachClickAgainstTheFightAsItStandsNow) { playEveryRow<OfflineSide>(); }

} // namespace
