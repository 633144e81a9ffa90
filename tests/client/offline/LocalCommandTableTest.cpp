/*
 * Tests LocalCommandTable, which answers client command codes by running them on a local
 * BattleEngine and handing reply lines to a deliver callback. The Table helper wires the table's
 * engine getter, its line sink and its end hook to its own members. Each reply line is a
 * two-letter code followed by a JSON body, which codes() and body() split apart. The tests check
 * which codes come back and in what order against pending events, how snapshot and batch seq
 * numbers follow each other, and how end-of-fight events are swallowed yet reported once.
 */
#include "OfflineFixtures.h"

#include "client/offline/LocalCommandTable.h"
#include "client/shell/ServerMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sk::battle::Phase;

// The table over an engine, with every reply line kept in order.
struct Table {
    std::unique_ptr<sk::battle::BattleEngine> engine;
    sk::LocalCommandTable table;
    std::vector<std::string> lines;
    int ended = 0;

    explicit Table(std::unique_ptr<sk::battle::BattleEngine> fight) : engine(std::move(fight)) {
        // The getter reads the member on every call, so a handler that replaces the engine, as in
        // the last test, is seen at once.
        table.engine = [this] { return engine.get(); };
        table.deliver = [this](const std::string& line) { lines.push_back(line); };
        table.onBattleEnded = [this] { ++ended; };
    }

    // Runs a command as fighter 0 with the events of the set-up already taken.
    void run(const std::string& code, const json& body, int controlled = 0) {
        table.run(code, body, 0, controlled, 1000);
    }

    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            // The first two characters of a line are its reply code.
            out.push_back(line.substr(0, 2));
        }
        return out;
    }

    // at() throws on a missing index, so a missing reply fails loudly.
    json body(std::size_t index) const { return json::parse(lines.at(index).substr(2)); }
};

Table fightTable(bool ready = true) {
    Table t(offlinetest::duel(ready));
    // Drains the set-up events, so the first lines after this come from the command under test.
    t.engine->takeEvents();
    return t;
}

TEST(LocalCommandTable, WithoutAnEngineNothingIsAnswered) {
    // A null engine makes the getter return null, and every code is then dropped without a reply.
    Table t(nullptr);
    for (const char* code : {"CL", "CG", "BR", "Ct", "CQ"}) {
        t.run(code, json::object());
    }
    EXPECT_TRUE(t.lines.empty());
}

TEST(LocalCommandTable, PingIsEchoedAsAPingLineWithoutTouchingTheEngine) {
    struct Case {
        json body;
        json expected;
    };
    const std::vector<Case> cases{
        {json{{"x", 3}, {"y", 4}, {"kind", 2}}, json{{"f", 0}, {"x", 3}, {"y", 4}, {"kind", 2}}},
        {json::object(), json{{"f", 0}, {"x", -1}, {"y", -1}, {"kind", 0}}},
    };
    for (const bool ready : {false, true}) {
        for (const Case& c : cases) {
            Table t = fightTable(ready);
            t.engine->pushEvent(json{{"t", "emote"}});  // something pending stays pending
            t.run("CG", c.body);
            ASSERT_EQ(t.codes(), std::vector<std::string>{"BG"});
            EXPECT_EQ(t.body(0), c.expected);
            // The ping never flushed the pending emote.
            EXPECT_EQ(t.engine->pending.size(), 1U);
        }
    }
}

TEST(LocalCommandTable, EachCommandIsAnsweredInTheSameCall) {
    struct Case {
        const char* name;
        bool ready;
        const char* code;
        json body;
        int controlled;
        std::vector<std::string> replies;
        std::string refusal;
    };
    // A cell at (-5, -5) lies outside any map, so the cast is refused.
    const json badCell{{"slot", 0}, {"x", -5}, {"y", -5}};
    const std::vector<Case> cases{
        {"ready without a value readies", false, "Cs", json::object(), 0, {"BV"}, ""},
        {"unready", false, "Cs", json{{"ready", false}}, 0, {"BV"}, ""},
        {"placement after the fight began", true, "CP", json{{"x", 0}, {"y", 0}}, 0, {"ER"},
         "Placement impossible maintenant."},
        {"end of turn for the active fighter", true, "Ct", json::object(), 0, {"BV"}, ""},
        {"end of turn for another fighter", true, "Ct", json::object(), 1, {"ER"}, "Ce n'est pas votre tour."},
        {"cast out of the map", true, "CL", badCell, 0, {"ER"}, ""},
        {"move with an empty path", true, "Cm", json::object(), 0, {"ER"}, ""},
        {"emote out of range", true, "CE", json{{"id", 9}}, 0, {"ER"}, "Émote inconnue."},
        {"emote", true, "CE", json{{"id", 1}}, 0, {"BV"}, ""},
        {"surrender vote is not played offline", true, "CQ", json::object(), 0, {"ER"}, "Action inconnue."},
        {"unknown code", true, "Zz", json::object(), 0, {"ER"}, "Action inconnue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = fightTable(c.ready);
        t.run(c.code, c.body, c.controlled);
        ASSERT_EQ(t.codes(), c.replies);
        // Every refusal echoes the command code under "op" with a non-empty message; the exact
        // text is checked only where the case gives one.
        if (c.replies[0] == "ER") {
            EXPECT_EQ(t.body(0)["op"], c.code);
            EXPECT_FALSE(t.body(0)["message"].get<std::string>().empty());
            if (!c.refusal.empty()) {
                EXPECT_EQ(t.body(0)["message"], c.refusal);
            }
        }
    }
}

TEST(LocalCommandTable, ReadyStartsTheFightAndTheBatchFollowsTheSnapshotsNumber) {
    Table t = fightTable(false);
    // The snapshot's seq is the base; each later batch must add one to it.
    t.table.deliverSnapshot(0, 0);
    const auto seq = t.body(0)["seq"].get<std::uint64_t>();
    t.run("Cs", json::object());
    EXPECT_TRUE(t.engine->state.fighters[0].ready);
    // The second fighter readies too, which starts the fight.
    t.table.run("Cs", json::object(), 1, 1, 0);
    EXPECT_EQ(t.engine->state.phase, Phase::FIGHT);
    ASSERT_EQ(t.codes(), (std::vector<std::string>{"BI", "BV", "BV"}));
    // Each batch after the snapshot adds one: the first Cs gives seq + 1, the second seq + 2.
    EXPECT_EQ(t.body(1)["seq"].get<std::uint64_t>(), seq + 1);
    EXPECT_EQ(t.body(2)["seq"].get<std::uint64_t>(), seq + 2);
}

TEST(LocalCommandTable, RefusalComesBeforeTheEventsAlreadyPending) {
    Table t = fightTable(true);
    t.engine->pushEvent(json{{"t", "emote"}});
    // Ending fighter 1's turn while fighter 0 acts is refused; the ER line goes out before the
    // batch carrying the pending emote.
    t.run("Ct", json::object(), 1);
    ASSERT_EQ(t.codes(), (std::vector<std::string>{"ER", "BV"}));
}

TEST(LocalCommandTable, StateRequestSendsPendingEventsFirstThenTheSnapshot) {
    Table t = fightTable(true);
    t.engine->pushEvent(json{{"t", "emote"}});
    // The pending events go out first, then the snapshot with the same seq, so the client's copy
    // matches.
    t.run("BR", json::object());
    ASSERT_EQ(t.codes(), (std::vector<std::string>{"BV", "BI"}));
    EXPECT_EQ(t.body(1)["you"], 0);
    EXPECT_EQ(t.body(1)["seq"], t.body(0)["seq"]);
}

TEST(LocalCommandTable, EndOfFightIsSwallowedOnlyWhenAskedAndAlwaysReported) {
    for (const bool swallow : {false, true}) {
        SCOPED_TRACE(swallow ? "swallowed" : "kept");
        Table t = fightTable(true);
        t.table.swallowEnd = swallow;
        t.engine->pushEvent(json{{"t", "damage"}});
        t.engine->pushEvent(json{{"t", "end"}});
        t.engine->pushEvent(json{{"t", "end"}});
        t.engine->pushEvent(json{{"t", "stats"}});
        // flush returns true when it delivered a batch. The end hook runs once even though two end
        // events were pending.
        EXPECT_TRUE(t.table.flush());
        ASSERT_EQ(t.codes(), std::vector<std::string>{"BV"});
        std::vector<std::string> types;
        const json batch = t.body(0);
        for (const json& event : batch["ev"]) {
            types.push_back(event["t"]);
        }
        const std::vector<std::string> expected = swallow ? std::vector<std::string>{"damage", "stats"}
                                                          : std::vector<std::string>{"damage", "end", "end", "stats"};
        EXPECT_EQ(types, expected);
        EXPECT_EQ(t.ended, 1);
        // A second flush with nothing pending delivers nothing and returns false.
        EXPECT_FALSE(t.table.flush()) << "nothing left";
        EXPECT_EQ(t.lines.size(), 1U);
    }
}

TEST(LocalCommandTable, ABatchOfOnlyASwallowedEndStillGoesOutEmpty) {
    Table t = fightTable(true);
    t.table.swallowEnd = true;
    t.engine->pushEvent(json{{"t", "end"}});
    // The batch still goes out, with an empty event list, when its only event was swallowed.
    EXPECT_TRUE(t.table.flush());
    ASSERT_EQ(t.codes(), std::vector<std::string>{"BV"});
    EXPECT_TRUE(t.body(0)["ev"].empty());
}

TEST(LocalCommandTable, AReplyHandlerMayReplaceTheEngine) {
    // The gallery starts a new fight from its end-of-fight hook; the state
    // request then answers with the new engine's snapshot.
    Table t = fightTable(true);
    t.engine->pushEvent(json{{"t", "end"}});
    // The hook replaces the engine while the reply is being built; the snapshot that follows comes
    // from the new engine, still in placement.
    t.table.onBattleEnded = [&t] {
        t.engine = offlinetest::duel(false, 9);
    };
    t.run("BR", json::object());
    ASSERT_EQ(t.codes(), (std::vector<std::string>{"BV", "BI"}));
    EXPECT_EQ(t.body(1)["phase"], "PLACEMENT");
}

TEST(LocalCommandTable, PlayerActionsAreEverythingButPingStateRequestAndEmote) {
    // Every code except ping, state request and emote counts as a player action, unknown codes
    // included.
    for (const char* code : {"CL", "Cm", "Ct", "CP", "Cs", "CQ", "Zz"}) {
        EXPECT_TRUE(sk::LocalCommandTable::isPlayerAction(code)) << code;
    }
    for (const char* code : {"CG", "BR", "CE"}) {
        EXPECT_FALSE(sk::LocalCommandTable::isPlayerAction(code)) << code;
    }
}

} // namespace
