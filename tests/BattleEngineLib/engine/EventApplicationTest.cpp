/*
 * Checks that BattleState::applyEvent, applyBatch and applyEvents turn server events into exactly
 * the expected change of a mirrored fight state. Every test starts from eventtest::smallFight()
 * and compares states through fullText, so any extra or missing change is caught. kEventCases
 * pairs each event kind with the change made by hand, and a further test checks that this table
 * names every kind in kEventKindNames. Other tests feed malformed events, missing keys, cells off
 * an 8 x 8 map, wrong batch shapes and mutated batches. They require a JSON error, or a refusal
 * that leaves the mirror as it was before the whole batch.
 */
#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/EventApplication.h"
#include "EventTestSupport.h"
#include "SnapshotMutation.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <limits>
#include <random>

namespace sk::battle {
namespace {

using eventtest::fullText;
using eventtest::smallFight;
using nlohmann::json;

// A table row: the raw event text and a lambda that makes by hand the only change applying that
// event may cause.
struct EventCase {
    const char* event;
    std::function<void(BattleState&)> expectedChange;
};

// Dereferences without a null check, so the lambdas only use ids that smallFight holds (0 and 1).
Fighter& fighter(BattleState& state, std::int32_t id)
{
    return *state.findFighter(id);
}

// Each row: an event applied to the small fight, and the change it must make
// (applied by hand to another copy); nothing else may change.
const EventCase kEventCases[] = {
    {R"({"t":"placement","ms":30000})", [](BattleState& s) { s.phase = Phase::PLACEMENT; }},
    {R"({"t":"place","f":0,"x":2,"y":3})", [](BattleState& s) { fighter(s, 0).cell = {2, 3}; }},
    {R"({"t":"ready","f":1,"ready":true})", [](BattleState& s) { fighter(s, 1).ready = true; }},
    {R"({"t":"fight","order":[1,0]})",
     [](BattleState& s) {
         // The fight event enters the fight phase with the event's order and restarts at round 1
         // on turn index 0.
         s.phase = Phase::FIGHT;
         s.order = {1, 0};
         s.round = 1;
         s.turnIndex = 0;
     }},
    {R"({"t":"turn","f":0,"round":4})",
     [](BattleState& s) {
         // A turn of fighter 0 takes the event's round, sets turn index 0 and clears that
         // fighter's per-turn and per-target cast counts. The expected state also loses the first
         // glyph and first block, and the next glyph ends at 1 turn.
         s.round = 4;
         s.turnIndex = 0;
         fighter(s, 0).castsThisTurn.clear();
         fighter(s, 0).castsPerTarget.clear();
         s.glyphs.erase(s.glyphs.begin());
         s.glyphs[0].turns = 1;
         s.blocks.erase(s.blocks.begin());
     }},
    {R"({"t":"turn","f":3,"round":5})", [](BattleState& s) { s.round = 5; }},
    {R"({"t":"turn","f":1})",
     [](BattleState& s) {
         // A turn of fighter 1 without a round leaves the round alone; the expected state loses
         // its last glyph, and the last block ends at 1 turn.
         s.glyphs.pop_back();
         s.blocks.back().turns = 1;
     }},
    {R"({"t":"timer","f":0,"ms":41200,"bank":1200})", [](BattleState& s) { fighter(s, 0).bank = 1200; }},
    {R"({"t":"timer","f":0,"ms":41200})", [](BattleState&) {}},
    {R"({"t":"endturn","f":0})",
     [](BattleState& s) {
         // For endturn, the first two effects end at 1 turn, the third keeps its turns but loses
         // its skip flag, and the fourth ends at 2 turns.
         auto& effects = fighter(s, 0).effects;
         effects[0].turns = 1;
         effects[1].turns = 1;
         effects[2].skip = false;
         effects[3].turns = 2;
     }},
    {R"({"t":"timeout","f":0})", [](BattleState&) {}},
    {R"({"t":"cast","f":0,"spell":"eclair","slot":1,"x":4,"y":4})",
     [](BattleState& s) { fighter(s, 0).castsPerTarget["eclair"][1] = 2; }},
    {R"({"t":"cast","f":0,"spell":"soin","slot":2,"x":1,"y":1})",
     [](BattleState& s) { fighter(s, 0).castsPerTarget["soin"][0] = 1; }},
    {R"({"t":"cast","f":0,"spell":"eclair","slot":1,"x":5,"y":5})", [](BattleState&) {}},
    {R"({"t":"cast","f":0,"spell":"eclair","slot":1,"x":7,"y":0})", [](BattleState&) {}},
    {R"({"t":"move","f":0,"path":[[1,2],[2,2]],"tackles":[],"ap":5,"mp":1})",
     [](BattleState& s) {
         // A move puts the fighter on the path's last cell and takes ap and mp from the event; the
         // tackles list changes nothing.
         fighter(s, 0).cell = {2, 2};
         fighter(s, 0).ap = 5;
         fighter(s, 0).mp = 1;
     }},
    {R"({"t":"move","f":0,"path":[],"ap":4,"mp":2})",
     [](BattleState& s) {
         // An empty path keeps the cell but still writes the event's ap and mp, while a null path
         // changes nothing at all.
         fighter(s, 0).ap = 4;
         fighter(s, 0).mp = 2;
     }},
    {R"({"t":"move","f":0,"path":null})", [](BattleState&) {}},
    {R"({"t":"stats","f":0,"ap":9,"mp":4,"hp":0,"maxHp":90,"shield":2,"cooldowns":{"eclair":1,"soin":0}})",
     [](BattleState& s) {
         // hp 0 in a stats event leaves the fighter alive, unlike the damage row below. The
         // cooldown map replaces the old one, and castsThisTurn is cleared.
         Fighter& f = fighter(s, 0);
         f.ap = 9;
         f.mp = 4;
         f.hp = 0;
         f.maxHp = 90;
         f.shield = 2;
         f.cooldowns = {{"eclair", 1}, {"soin", 0}};
         f.castsThisTurn.clear();
     }},
    {R"({"t":"emote","f":0,"id":3})", [](BattleState&) {}},
    {R"({"t":"orb+","orbs":[{"uid":62,"kind":"orb_soin","x":2,"y":6}]})",
     [](BattleState& s) { s.orbs.push_back(Orb{62, "orb_soin", {2, 6}}); }},
    {R"({"t":"orb+"})", [](BattleState&) {}},
    {R"({"t":"orb-","uid":60,"kind":"orb_pa","x":7,"y":7,"f":0})", [](BattleState& s) { s.orbs.erase(s.orbs.begin()); }},
    {R"({"t":"shrink","ring":2,"cells":[[3,0],[0,1],[70,1]]})",
     [](BattleState& s) {
         // Only (3, 0) and (0, 1) are closed by hand, so the cell (70, 1) adds nothing. The ring
         // level becomes ring + 1 (2 gives 3), glyph 1 keeps only (4, 0), and the last glyph goes.
         s.closeCell({3, 0});
         s.closeCell({0, 1});
         s.ringLevel = 3;
         s.ringStarted = true;
         s.glyphs[1].cells = {{4, 0}};
         s.glyphs.pop_back();
     }},
    {R"({"t":"score","scores":[5],"holder":1,"contested":false})",
     [](BattleState& s) {
         // A single score fills team 1 only and the holder is copied; contested false makes no
         // change.
         s.zone.scores[1] = 5;
         s.zone.holder = 1;
     }},
    {R"({"t":"score","scores":[4,6]})",
     [](BattleState& s) {
         // Scores fill teams 1 and 2 in list order; without a holder key the holder stays.
         s.zone.scores[1] = 4;
         s.zone.scores[2] = 6;
     }},
    {R"({"t":"connection","f":1,"connected":false,"piloted":true})",
     [](BattleState& s) {
         // Both connection flags are copied as given.
         fighter(s, 1).connected = false;
         fighter(s, 1).piloted = true;
     }},
    {R"({"t":"end","winner":2,"reason":"OBJECTIVE","hp1":12.5,"hp2":80.0,"round":9,"mvp":1,
         "records":[{"f":1,"dealt":30,"kills":1,"badges":["lightning"]},{"f":99,"dealt":5}]})",
     [](BattleState& s) {
         // Only phase, winner, reason, mvp and the records of fighters that exist change. The
         // record for id 99 is dropped, and hp1, hp2 and round leave the state alone.
         s.phase = Phase::ENDED;
         s.winner = 2;
         s.reason = EndReason::OBJECTIVE;
         s.mvp = 1;
         fighter(s, 1).record.dealt = 30;
         fighter(s, 1).record.kills = 1;
         fighter(s, 1).badges = {"lightning"};
     }},
    {R"({"t":"damage","f":0,"src":1,"kind":"spell","amount":9,"absorbed":7,"hp":78,"maxHp":99,"shield":2})",
     [](BattleState& s) {
         // hp, maxHp and shield come from the event. The 7 absorbed points are taken from the
         // shield effects in order, leaving the first at 0 and the second at 2.
         Fighter& f = fighter(s, 0);
         f.hp = 78;
         f.maxHp = 99;
         f.shield = 2;
         f.effects[0].value = 0;
         f.effects[1].value = 2;
     }},
    {R"({"t":"damage","f":1,"src":0,"kind":"spell","amount":90,"absorbed":0,"hp":0,"maxHp":100,"shield":0})",
     [](BattleState& s) {
         // hp reaching 0 through a damage event also marks the fighter dead.
         fighter(s, 1).hp = 0;
         fighter(s, 1).alive = false;
     }},
    {R"({"t":"heal","f":0,"src":0,"kind":"spell","amount":5,"absorbed":7,"hp":85,"maxHp":100})",
     [](BattleState& s) { fighter(s, 0).hp = 85; }},
    {R"({"t":"death","f":0})",
     [](BattleState& s) {
         // A death zeroes hp, and the expected state loses the first two glyphs and the first
         // block.
         fighter(s, 0).alive = false;
         fighter(s, 0).hp = 0;
         s.glyphs.erase(s.glyphs.begin(), s.glyphs.begin() + 2);
         s.blocks.erase(s.blocks.begin());
     }},
    {R"({"t":"effect+","f":1,"shield":6,"effect":{"uid":70,"kind":"SHIELD","stat":"POWER","value":6,"min":5,
         "max":8,"turns":2,"skip":true,"name":"Egide","spell":"egide","caster":0,"positive":true,"state":""}})",
     [](BattleState& s) {
         // effect+ appends the effect with every field given, and the fighter's shield total is
         // set from the event's "shield", not summed.
         ActiveEffect added = eventtest::effect(70, EffectType::SHIELD, 6, 2, true);
         added.min = 5;
         added.max = 8;
         added.name = "Egide";
         added.spell = "egide";
         added.caster = 0;
         added.positive = true;
         fighter(s, 1).effects.push_back(added);
         fighter(s, 1).shield = 6;
     }},
    {R"({"t":"effect-","f":0,"uid":12,"shield":5})",
     [](BattleState& s) {
         // Uid 12 is the second effect of fighter 0, so only that one is removed and the shield
         // total is set to 5.
         fighter(s, 0).effects.erase(fighter(s, 0).effects.begin() + 1);
         fighter(s, 0).shield = 5;
     }},
    {R"({"t":"slide","f":1,"kind":"push","x":6,"y":4})", [](BattleState& s) { fighter(s, 1).cell = {6, 4}; }},
    {R"({"t":"swap","f":0,"other":1,"x":4,"y":4,"ox":1,"oy":1})",
     [](BattleState& s) {
         // A swap places both fighters; without ox and oy (next row, other 42) only the first
         // fighter moves.
         fighter(s, 0).cell = {4, 4};
         fighter(s, 1).cell = {1, 1};
     }},
    {R"({"t":"swap","f":0,"other":42,"x":4,"y":4})", [](BattleState& s) { fighter(s, 0).cell = {4, 4}; }},
    {R"({"t":"glyph+","glyph":{"uid":71,"caster":1,"team":2,"spell":"g","name":"G","cells":[[1,5]],"turns":3}})",
     [](BattleState& s) {
         // The laid glyph holds exactly the event's fields, appended after the existing glyphs.
         Glyph laid;
         laid.uid = 71;
         laid.caster = 1;
         laid.team = 2;
         laid.spell = "g";
         laid.name = "G";
         laid.cells = {{1, 5}};
         laid.turns = 3;
         s.glyphs.push_back(laid);
     }},
    {R"({"t":"glyph-","uid":41})", [](BattleState& s) { s.glyphs.erase(s.glyphs.begin() + 1); }},
    {R"({"t":"glyph","uid":40,"f":0})", [](BattleState&) {}},
    {R"({"t":"block+","f":1,"blocks":[{"uid":72,"group":72,"caster":1,"team":2,"spell":"m","name":"M",
         "x":2,"y":5,"hp":15,"maxHp":15,"turns":2,"move":true,"sight":false}]})",
     [](BattleState& s) {
         // The raised block takes the event's fields, with hp and maxHp both 15, and is appended
         // after the existing blocks.
         Block raised;
         raised.uid = 72;
         raised.group = 72;
         raised.caster = 1;
         raised.team = 2;
         raised.spell = "m";
         raised.name = "M";
         raised.cell = {2, 5};
         raised.hp = raised.maxHp = 15;
         raised.turns = 2;
         raised.sight = false;
         s.blocks.push_back(raised);
     }},
    {R"({"t":"blockhit","uid":51,"src":0,"kind":"spell","amount":12,"hp":0,"x":3,"y":3})",
     [](BattleState& s) { s.blocks[1].hp = 0; }},
    {R"({"t":"block-","uid":51,"reason":"destroyed","spell":"m","name":"M","x":3,"y":3})",
     [](BattleState& s) { s.blocks.pop_back(); }},
    {R"({"t":"combo","f":1,"src":0,"name":"Brasier","percent":30})", [](BattleState&) {}},
    {R"({"t":"surrender","team":1})", [](BattleState&) {}},
    {R"({"t":"unknown-kind","f":0})", [](BattleState&) {}},
    {R"({})", [](BattleState&) {}},
    {R"({"t":"place","f":99,"x":2,"y":3})", [](BattleState&) {}},
    {R"({"t":"ready","f":99})", [](BattleState&) {}},
};

// Each row applies its event to one fresh copy and its lambda to another, so fullText must match
// with nothing else changed.
TEST(EventApplication, EachKindMakesExactlyItsDocumentedChange)
{
    for (const EventCase& row : kEventCases) {
        BattleState applied = smallFight();
        applied.applyEvent(json::parse(row.event));
        BattleState expected = smallFight();
        row.expectedChange(expected);
        EXPECT_EQ(fullText(applied), fullText(expected)) << row.event;
    }
}

// Fails for any kind in the catalogue that no row's "t" names; rows with unknown or missing kinds
// do not count against it.
TEST(EventApplication, EveryCatalogueKindIsCoveredByTheTable)
{
    std::set<std::string> covered;
    for (const EventCase& row : kEventCases) {
        covered.insert(json::parse(row.event).value("t", ""));
    }
    for (const EventKindName& kind : kEventKindNames) {
        EXPECT_TRUE(covered.contains(std::string(kind.name))) << kind.name;
    }
}

// Counters saturate instead of wrapping: a round of 1e40 and a ring of 99999999999 both land on
// INT_MAX. A block with INT_MIN turns is gone after the two events, and a DOT at INT_MIN turns
// stays there after endturn. A per-target count at INT_MAX stays there after a cast, and INT_MAX
// absorbed points empty both shields, including one holding INT_MIN.
TEST(EventApplication, CountersAtTheEndsOfTheIntRangeDoNotOverflow)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    BattleState state = smallFight();
    state.applyEvent(json::parse(R"({"t":"block+","f":0,"blocks":[{"uid":80,"caster":3,"turns":-2147483648}]})"));
    state.applyEvent(json::parse(R"({"t":"turn","f":3,"round":1e40})"));
    EXPECT_EQ(state.findBlock(80), nullptr);
    EXPECT_EQ(state.round, kMax);

    state.fighters[3].effects = {eventtest::effect(81, EffectType::DOT, 1, kMin, false)};
    state.applyEvent(json::parse(R"({"t":"endturn","f":3})"));
    EXPECT_EQ(state.fighters[3].effects[0].turns, kMin);

    state.applyEvent(json::parse(R"({"t":"shrink","ring":99999999999,"cells":[[1,99999999999]]})"));
    EXPECT_EQ(state.ringLevel, kMax);

    state.fighters[0].castsPerTarget["x"][1] = kMax;
    state.applyEvent(json::parse(R"({"t":"cast","f":0,"spell":"x","x":4,"y":4})"));
    EXPECT_EQ(state.fighters[0].castsPerTarget["x"][1], kMax);

    state.fighters[0].effects = {eventtest::effect(82, EffectType::SHIELD, kMin, 1, false),
                                 eventtest::effect(83, EffectType::SHIELD, 5, 1, false)};
    state.applyEvent(json::parse(R"({"t":"damage","f":0,"absorbed":2147483647})"));
    EXPECT_EQ(state.fighters[0].effects[0].value, 0);
    EXPECT_EQ(state.fighters[0].effects[1].value, 0);
}

// Malformed events: each raises the JSON library's error.
const char* const kMalformedEvents[] = {
    R"([1])",
    R"("turn")",
    R"(null)",
    R"({"t":5})",
    R"({"t":"place","f":"0","x":1,"y":1})",
    R"({"t":"place","f":0,"x":"1","y":1})",
    R"({"t":"place","f":0,"x":1})",
    R"({"t":"ready","f":0,"ready":1})",
    R"({"t":"ready","f":0})",
    R"({"t":"move","f":0,"path":3})",
    R"({"t":"move","f":0})",
    R"({"t":"move","f":0,"path":[[1]]})",
    R"({"t":"end","winner":1,"records":[3]})",
    R"({"t":"effect+","f":0})",
    R"({"t":"effect+","f":0,"effect":{"kind":4}})",
    R"({"t":"glyph+"})",
    R"({"t":"glyph+","glyph":{"cells":[[1,2],"x"]}})",
    R"({"t":"swap","f":0,"other":1,"x":1,"y":1})",
    R"({"t":"swap","f":0,"other":1,"x":1,"y":1,"ox":"2","oy":2})",
    R"({"t":"stats","f":0,"hp":"3"})",
    R"({"t":"stats","f":0,"cooldowns":{"eclair":"2"}})",
    R"({"t":"fight","order":null})",
    R"({"t":"shrink","cells":[[1]]})",
    R"({"t":"score","scores":{"1":2}})",
    R"({"t":"orb+","orbs":[[1,2]]})",
    R"({"t":"block+","blocks":[{"move":"yes"}]})",
    R"({"t":"timer","f":0,"bank":"lots"})",
    R"({"t":"connection","f":0,"connected":0})",
    R"({"t":"cast","f":0,"spell":3,"x":4,"y":4})",
};

// Every text in kMalformedEvents must throw a json::exception from applyEvent itself.
TEST(EventApplication, MalformedEventsRaiseTheJsonError)
{
    for (const char* text : kMalformedEvents) {
        BattleState state = smallFight();
        EXPECT_THROW(state.applyEvent(json::parse(text)), json::exception) << text;
    }
}

// These events lack a key that the row reads. Each must throw out_of_range while the state's full
// text still equals a fresh smallFight, so no field was written before the key was found missing.
TEST(EventApplication, MissingRequiredKeysAreRefusedBeforeTheRowChangesAnything)
{
    const char* const missing[] = {
        R"({"t":"place","f":0,"x":1})",
        R"({"t":"slide","f":0,"y":1})",
        R"({"t":"cast","f":0,"spell":"eclair","x":4})",
        R"({"t":"swap","f":0,"other":1,"x":1,"y":1,"ox":2})",
        R"({"t":"move","f":0,"ap":1})",
    };
    const std::string before = fullText(smallFight());
    for (const char* text : missing) {
        BattleState state = smallFight();
        EXPECT_THROW(state.applyEvent(json::parse(text)), json::out_of_range) << text;
        EXPECT_EQ(fullText(state), before) << text;
    }
}

// A valid place comes before the bad event, so a false result with an unchanged mirror shows that
// applyBatch undoes the events already applied in the batch and reports an error text.
TEST(EventApplication, FailedBatchLeavesTheMirrorAsItWas)
{
    const std::string before = fullText(smallFight());
    for (const char* text : kMalformedEvents) {
        BattleState mirror = smallFight();
        json batch = {{"seq", 4}, {"ev", json::array()}};
        batch["ev"].push_back(json::parse(R"({"t":"place","f":0,"x":2,"y":3})"));
        batch["ev"].push_back(json::parse(text));
        std::string error;
        EXPECT_FALSE(applyBatch(mirror, batch, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(fullText(mirror), before) << text;
    }
}

// Applying a batch must equal applying its events one by one in order: fighter 0 ends on (3, 3)
// from the slide, not on (2, 3). An empty ev array is accepted.
TEST(EventApplication, BatchAppliesEveryEventInOrder)
{
    BattleState mirror = smallFight();
    const json batch = json::parse(R"({"seq":9,"ev":[
        {"t":"place","f":0,"x":2,"y":3},{"t":"slide","f":0,"kind":"push","x":3,"y":3},
        {"t":"turn","f":0,"round":4}]})");
    ASSERT_TRUE(applyBatch(mirror, batch, nullptr));
    BattleState expected = smallFight();
    for (const json& event : batch["ev"]) {
        expected.applyEvent(event);
    }
    EXPECT_EQ(fullText(mirror), fullText(expected));
    EXPECT_EQ(mirror.fighters[0].cell, Cell(3, 3));
    EXPECT_EQ(mirror.round, 4);

    EXPECT_TRUE(applyBatch(mirror, json::parse(R"({"seq":10,"ev":[]})"), nullptr));
}

// Each row: an event that keeps its cells on an 8 x 8 map, and the same event
// with one cell off it.
struct OffMapCase {
    // The on-map text must be accepted by applyEvents over the 8 x 8 map, and the off-map text
    // refused.
    const char* onMap;
    const char* offMap;
};

const OffMapCase kOffMapCases[] = {
    {R"({"t":"place","f":0,"x":2,"y":3})", R"({"t":"place","f":0,"x":8,"y":3})"},
    {R"({"t":"slide","f":0,"kind":"push","x":3,"y":1})", R"({"t":"slide","f":0,"kind":"push","x":3,"y":-1})"},
    {R"({"t":"slide","f":0,"kind":"teleport","x":7,"y":7})",
     R"({"t":"slide","f":0,"kind":"teleport","x":-2147483648,"y":7})"},
    {R"({"t":"move","f":0,"path":[[1,2],[2,2]],"ap":6,"mp":1})",
     R"({"t":"move","f":0,"path":[[1,2],[1e12,2],[2,2]],"ap":6,"mp":1})"},
    {R"({"t":"move","f":0,"path":[[1,2]],"ap":6,"mp":2})", R"({"t":"move","f":0,"path":[[1,8]],"ap":6,"mp":2})"},
    {R"({"t":"swap","f":0,"other":1,"x":4,"y":4,"ox":1,"oy":1})",
     R"({"t":"swap","f":0,"other":1,"x":4,"y":4,"ox":1,"oy":99})"},
    {R"({"t":"swap","f":0,"other":1,"x":4,"y":4,"ox":1,"oy":1})",
     R"({"t":"swap","f":0,"other":1,"x":40,"y":4,"ox":1,"oy":1})"},
    {R"({"t":"cast","f":0,"spell":"eclair","slot":0,"x":4,"y":4})",
     R"({"t":"cast","f":0,"spell":"eclair","slot":0,"x":4,"y":-4})"},
    {R"({"t":"shrink","ring":0,"cells":[[0,0],[7,7]]})", R"({"t":"shrink","ring":0,"cells":[[0,0],[8,8]]})"},
    {R"({"t":"orb+","orbs":[{"uid":62,"kind":"orb_pa","x":2,"y":5}]})",
     R"({"t":"orb+","orbs":[{"uid":62,"kind":"orb_pa","x":2,"y":500}]})"},
    {R"({"t":"orb-","uid":60,"kind":"orb_pa","x":7,"y":7,"f":0})",
     R"({"t":"orb-","uid":60,"kind":"orb_pa","x":-7,"y":7,"f":0})"},
    {R"({"t":"glyph+","glyph":{"uid":43,"caster":0,"turns":2,"cells":[[5,1]]}})",
     R"({"t":"glyph+","glyph":{"uid":43,"caster":0,"turns":2,"cells":[[5,1],[5,-1]]}})"},
    {R"({"t":"block+","f":0,"blocks":[{"uid":52,"caster":0,"x":6,"y":2,"hp":5}]})",
     R"({"t":"block+","f":0,"blocks":[{"uid":52,"caster":0,"x":6,"y":12,"hp":5}]})"},
    {R"({"t":"blockhit","uid":51,"src":0,"kind":"spell","amount":3,"hp":7,"x":3,"y":3})",
     R"({"t":"blockhit","uid":51,"src":0,"kind":"spell","amount":3,"hp":7,"x":3,"y":8})"},
    {R"({"t":"block-","uid":51,"reason":"destroyed","x":3,"y":3})",
     R"({"t":"block-","uid":51,"reason":"destroyed","y":-3})"},
};

// Each list starts with a valid place so that refusing the second event also has to undo the
// first. The refusal text must contain "hors de la carte".
TEST(EventApplication, EventWithACellOffTheMapRefusesTheWholeList)
{
    const BattleMap map(8, 8);
    const std::string before = fullText(smallFight());
    const json firstMove = json::parse(R"({"t":"place","f":0,"x":2,"y":3})");
    for (const OffMapCase& row : kOffMapCases) {
        BattleState mirror = smallFight();
        std::string error;
        EXPECT_TRUE(applyEvents(mirror, map, json::array({firstMove, json::parse(row.onMap)}), &error))
            << row.onMap << ": " << error;

        mirror = smallFight();
        EXPECT_FALSE(applyEvents(mirror, map, json::array({firstMove, json::parse(row.offMap)}), &error))
            << row.offMap;
        EXPECT_NE(error.find("hors de la carte"), std::string::npos) << row.offMap << ": " << error;
        EXPECT_EQ(fullText(mirror), before) << row.offMap;
    }
}

// An array, a missing ev, an object ev and a null ev are each refused with a message and no
// change.
TEST(EventApplication, BatchThatIsNotABatchIsRefusedWithAMessage)
{
    const std::string before = fullText(smallFight());
    for (const char* text : {R"([])", R"({"seq":1})", R"({"seq":1,"ev":{}})", R"({"seq":1,"ev":null})"}) {
        BattleState mirror = smallFight();
        std::string error;
        EXPECT_FALSE(applyBatch(mirror, json::parse(text), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(fullText(mirror), before) << text;
    }
}

// Mutated events and batches from a server: each event either applies or
// raises the JSON library's error, and a mirror that failed a batch is whole.
TEST(EventApplication, MutatedEventsApplyOrRaiseOnlyJsonErrors)
{
    // The fixed seed makes the 1500 mutated batches the same on every run.
    std::mt19937 rng(99u);
    const std::string before = fullText(smallFight());
    for (int round = 0; round < 1500; ++round) {
        json batch = {{"seq", 1}, {"ev", json::array()}};
        for (int i = 0; i < 3; ++i) {
            // Three table rows are drawn at random, with repeats allowed, before mutation.
            batch["ev"].push_back(json::parse(kEventCases[rng() % std::size(kEventCases)].event));
        }
        mutation::mutate(batch["ev"], rng);
        BattleState mirror = smallFight();
        std::string error;
        bool applied = false;
        // Any exception escaping applyBatch fails the test, JSON errors included, so applyBatch
        // must report every failure through its return value and error text.
        try {
            applied = applyBatch(mirror, batch, &error);
        } catch (const std::exception& other) {
            FAIL() << "unexpected " << other.what() << " on " << batch.dump();
        }
        if (!applied) {
            ASSERT_EQ(fullText(mirror), before) << batch.dump();
        }
        // Even a mirror that took a mutated batch must still produce its full text without
        // throwing.
        ASSERT_NO_THROW(fullText(mirror)) << batch.dump();
    }
}

} // namespace
} // namespace sk::battle
