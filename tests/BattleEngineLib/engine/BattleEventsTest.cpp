/*
 * Tests the events builders, which turn battle state into JSON event objects. It checks that each
 * builder produces exactly the keys of its kind and that the kind-name table is consistent in both
 * directions. It also checks that a mirror state, replaying a batch of built events with
 * applyBatch, ends up identical to the engine's state. A last test covers how dumpCompact handles
 * text that is not valid UTF-8. All cases start from the eventtest::smallFight fixture.
 */
#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/EventApplication.h"
#include "BattleEngineLib/engine/RecordJson.h"
#include "EventTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace sk::battle {
namespace {

using nlohmann::json;

// Collects only the top-level keys. Nested objects are not walked.
std::set<std::string> keysOf(const json& event)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : event.items()) {
        keys.insert(key);
    }
    return keys;
}

struct BuiltCase {
    json event;
    std::set<std::string> keys;
};

// One case per builder, each paired with its expected key set. The kinds seen are also used to
// check that every kind in the table is covered.
std::vector<BuiltCase> everyBuilder()
{
    const BattleState state = eventtest::smallFight();
    const Fighter& f = state.fighters[0];
    const Orb& orb = state.orbs[0];
    const Block& block = state.blocks[1];
    using namespace events;
    return {
        {placement(30000), {"t", "ms"}},
        {place(0, {1, 2}), {"t", "f", "x", "y"}},
        {ready(0, true), {"t", "f", "ready"}},
        {fight({0, 1}), {"t", "order"}},
        {turn(0, 3), {"t", "f", "round"}},
        {timer(0, 70000, 30000), {"t", "f", "ms", "bank"}},
        {endTurn(0), {"t", "f"}},
        {timeout(0), {"t", "f"}},
        {cast(0, "eclair", 1, {4, 4}), {"t", "f", "spell", "slot", "x", "y"}},
        {move(f, {{1, 2}}, {Tackle{0, 1, 1}}), {"t", "f", "path", "tackles", "ap", "mp"}},
        {statsEvent(f), {"t", "f", "ap", "mp", "hp", "maxHp", "shield", "cooldowns", "casts"}},
        {emote(0, 3), {"t", "f", "id"}},
        {orbsAdded(state.orbs), {"t", "orbs"}},
        {orbTaken(orb, 0), {"t", "uid", "kind", "x", "y", "f"}},
        {orbSwallowed(orb), {"t", "uid", "kind", "x", "y", "reason"}},
        {shrink(0, {{0, 0}}), {"t", "ring", "cells"}},
        {score(state.zone, true), {"t", "scores", "holder", "contested"}},
        {connection(f), {"t", "f", "connected", "piloted"}},
        {end(state, 50.0, 25.5), {"t", "winner", "reason", "hp1", "hp2", "round", "records", "mvp"}},
        {damage(f, 1, kSpell, 9, 7), {"t", "f", "src", "kind", "amount", "absorbed", "hp", "maxHp", "shield"}},
        {death(0), {"t", "f"}},
        {heal(f, -1, kOrb, 0), {"t", "f", "src", "kind", "amount", "hp", "maxHp"}},
        {effectAdded(f, f.effects[0]), {"t", "f", "effect", "shield"}},
        {effectRemoved(f, 11), {"t", "f", "uid", "shield"}},
        {slide(0, kPush, {2, 2}), {"t", "f", "kind", "x", "y"}},
        {swap(0, {4, 4}, 1, {1, 1}), {"t", "f", "other", "x", "y", "ox", "oy"}},
        {glyphAdded(state.glyphs[0]), {"t", "glyph"}},
        {glyphRemoved(40), {"t", "uid"}},
        {glyphTriggered(40, 0), {"t", "uid", "f"}},
        {blocksAdded(1, state.blocks), {"t", "f", "blocks"}},
        {blockHit(block, 0, kCollision, 3), {"t", "uid", "src", "kind", "amount", "hp", "x", "y"}},
        {blockRemoved(block, kDestroyed), {"t", "uid", "reason", "spell", "name", "x", "y"}},
        {combo(1, 0, "Brasier", 30), {"t", "f", "src", "name", "percent"}},
        {surrender(2), {"t", "team"}},
    };
}

TEST(BattleEvents, EveryBuilderGivesExactlyTheKeysOfItsKind)
{
    std::set<std::string> kinds;
    for (const BuiltCase& built : everyBuilder()) {
        EXPECT_EQ(keysOf(built.event), built.keys) << built.event.dump();
        // Every event carries its kind name under "t".
        const std::string kind = built.event["t"];
        EXPECT_NE(eventKindFromName(kind), EventKind::UNKNOWN) << kind;
        kinds.insert(kind);
    }
    // Every kind is valid, and the table names each one once. So an equal count means every table
    // kind has a builder in the list.
    EXPECT_EQ(kinds.size(), kEventKindNames.size());
}

TEST(BattleEvents, KindTableNamesEachKindOnceAndReadsBack)
{
    for (std::size_t i = 0; i < kEventKindNames.size(); ++i) {
        // The table's index equals the enum value, so a kind can be looked up by its position.
        EXPECT_EQ(static_cast<std::size_t>(kEventKindNames[i].kind), i);
        EXPECT_EQ(eventKindFromName(kEventKindNames[i].name), kEventKindNames[i].kind);
        EXPECT_EQ(eventKindName(kEventKindNames[i].kind), kEventKindNames[i].name);
    }
    // Name lookup is case-sensitive.
    EXPECT_EQ(eventKindFromName("Turn"), EventKind::UNKNOWN);
    EXPECT_EQ(eventKindName(EventKind::UNKNOWN), "");
}

TEST(BattleEvents, BuildersCarryTheDocumentedValues)
{
    const BattleState state = eventtest::smallFight();
    Fighter f = state.fighters[0];
    // The fixture's casts entry for eclair is what produces the "casts" object below.
    f.cooldowns = {{"eclair", 0}, {"soin", 0}, {"bouclier", 3}};

    EXPECT_EQ(events::statsEvent(f), json::parse(R"({"t":"stats","f":0,"ap":0,"mp":0,"hp":80,"maxHp":100,
        "shield":9,"cooldowns":{"bouclier":3,"eclair":0,"soin":0},"casts":{"eclair":1}})"));
    EXPECT_EQ(events::move(f, {{1, 2}, {2, 2}}, {events::Tackle{1, 2, 1}}),
              json::parse(R"({"t":"move","f":0,"path":[[1,2],[2,2]],"tackles":[{"step":1,"mp":2,"ap":1}],
        "ap":0,"mp":0})"));
    EXPECT_EQ(events::orbSwallowed(state.orbs[0]),
              json::parse(R"({"t":"orb-","uid":60,"kind":"orb_pa","x":7,"y":7,"reason":"shrink"})"));
    EXPECT_EQ(events::score(state.zone, false),
              json::parse(R"({"t":"score","scores":[2,3],"holder":0,"contested":false})"));
    // A bank larger than 32 bits comes through unchanged as a 64-bit value.
    EXPECT_EQ(events::timer(1, 9'000'000'000LL, 8'000'000'000LL)["bank"].get<std::int64_t>(), 8'000'000'000LL);

    Block broken = state.blocks[1];
    broken.hp = -4;
    // A block with negative hp is reported with hp 0.
    EXPECT_EQ(events::blockHit(broken, 0, events::kSpell, 14)["hp"], 0);

    BattleState ended = state;
    ended.winner = 2;
    ended.reason = EndReason::KO;
    ended.mvp = 1;
    ended.fighters[1].record.dealt = 45;
    ended.fighters[1].badges = {"first_blood"};
    const json endEvent = events::end(ended, 50.0, 12.5);
    EXPECT_EQ(endEvent["reason"], "KO");
    // This fixture gives four records, one for each index.
    EXPECT_EQ(endEvent["records"].size(), 4u);
    EXPECT_EQ(endEvent["records"][1]["f"], 1);
    EXPECT_EQ(endEvent["records"][1]["dealt"], 45);
    EXPECT_EQ(endEvent["records"][1]["badges"], json::array({"first_blood"}));
    EXPECT_TRUE(endEvent["hp1"].is_number_float());
    // hp1 stays a float, so it dumps with ".0" and not as the integer 50.
    EXPECT_EQ(dumpCompact(endEvent["hp1"]), "50.0");
}

// What the engine reports with the builders is what the mirror reproduces.
TEST(BattleEvents, MirrorFollowsTheBuildersOutput)
{
    BattleState engine = eventtest::smallFight();
    BattleState mirror = engine;
    // Each event is built right after the engine-side change it describes, so the mirror can only
    // match by replaying the events.
    json batch = {{"seq", 1}, {"ev", json::array()}};

    Fighter& target = *engine.findFighter(1);
    target.hp = 61;
    target.shield = 0;
    batch["ev"].push_back(events::damage(target, 0, events::kSpell, 19, 0));
    ActiveEffect guard = eventtest::effect(90, EffectType::SHIELD, 8, 2, true);
    target.effects.push_back(guard);
    target.shield = 8;
    batch["ev"].push_back(events::effectAdded(target, guard));
    target.cell = {5, 4};
    batch["ev"].push_back(events::slide(1, events::kPush, target.cell));
    engine.orbs.erase(engine.orbs.begin());
    // Built from a fresh fixture because the engine's copy of the orb has already been erased.
    batch["ev"].push_back(events::orbTaken(eventtest::smallFight().orbs[0], 1));
    target.cooldowns = {{"eclair", 2}};
    target.ap = 3;
    batch["ev"].push_back(events::statsEvent(target));

    // Going through text tests the serialized form that a client would actually receive.
    ASSERT_TRUE(applyBatch(mirror, json::parse(dumpCompact(batch)), nullptr));
    EXPECT_EQ(eventtest::fullText(mirror), eventtest::fullText(engine));
}

TEST(BattleEvents, InvalidUtf8InAnEventIsDumpedWithReplacementCharacters)
{
    // The name holds a byte sequence that is not valid UTF-8. The explicit length keeps all eight
    // bytes.
    const json event = events::combo(1, 0, std::string("Br\xE2\x28sier", 8), 30);
    std::string text;
    ASSERT_NO_THROW(text = dumpCompact(event));
    // Keys come out in sorted order, and the bad bytes become the encoded replacement character
    // instead of making the dump throw.
    EXPECT_EQ(text, "{\"f\":1,\"name\":\"Br\xEF\xBF\xBD(sier\",\"percent\":30,\"src\":0,\"t\":\"combo\"}");
}

} // namespace
} // namespace sk::battle
