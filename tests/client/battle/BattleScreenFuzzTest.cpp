// Every message the battle screen handles, with mutated bodies: wrong types,
// huge numbers, deep nesting, unknown ids and very long lines. Nothing may
// throw or crash, and what the screen holds stays bounded.

#include "BattleScreenTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace battletest;

// Replacement values for any member.
std::vector<json> oddValues()
{
    json deep = json::array();
    for (int i = 0; i < 2000; ++i) {
        deep = json::array({deep});
    }
    return {
        json(nullptr), json(true), json(-1), json(0), json(1e308), json(-1e308),
        json(std::numeric_limits<std::uint64_t>::max()), json(std::numeric_limits<std::int64_t>::min()),
        json("texte"), json(std::string(1 << 20, 'x')), json::array(), json::array({1, "a", nullptr}),
        json::object(), json{{"x", json::array({json::object()})}}, deep, json(99999), json(2.5),
    };
}

// Every body of the mutated set: each member of each sample replaced in turn
// by each odd value, each sample's event members likewise.
std::vector<json> mutations(const json& sample)
{
    std::vector<json> made;
    for (const json& odd : oddValues()) {
        made.push_back(odd);
        for (auto it = sample.begin(); it != sample.end(); ++it) {
            json copy = sample;
            copy[it.key()] = odd;
            made.push_back(copy);
            if (it.value().is_array() && !it.value().empty() && it.value()[0].is_object()) {
                for (auto member = it.value()[0].begin(); member != it.value()[0].end(); ++member) {
                    json inner = sample;
                    inner[it.key()][0][member.key()] = odd;
                    made.push_back(inner);
                }
            }
        }
    }
    return made;
}

TEST(Fuzz, MutatedBodiesOfEveryMessageLeaveTheScreenWorkingAndBounded)
{
    StartedFight fight;
    const json snapshot = fight.snapshot(fight.active());
    const int a = fight.active();
    const std::vector<std::pair<std::string, json>> samples = {
        {"BI", snapshot},
        {"BV", json{{"seq", 1}, {"ev", json::array({json{{"t", "turn"}, {"f", a}, {"round", 1}},
                                                   json{{"t", "damage"}, {"f", a}, {"amount", 5}}})}}},
        {"BV", json{{"seq", 1}, {"ev", json::array({json{{"t", "move"}, {"f", a}, {"path", json::array({json::array({1, 1})})}}})}}},
        {"ER", json{{"op", "Cm"}, {"message", "Non."}}},
        {"BQ", json{{"votes", 1}, {"from", "Ana"}, {"voted", false}, {"expiresIn", 30}, {"expired", false}}},
        {"BG", json{{"f", a}, {"x", 1}, {"y", 1}, {"kind", 2}}},
        {"HL", json{{"highlights", json::array()}}},
        {"RE", json::object()},
        {"HW", json::object()},
    };
    RecordingScreen screen;
    screen.receive("BI", snapshot);
    std::size_t handled = 0;
    for (const auto& [code, sample] : samples) {
        for (const json& body : mutations(sample)) {
            std::string text;
            try {
                text = body.dump();
            } catch (const json::exception&) {
                continue;
            }
            EXPECT_NO_THROW(screen.onMessage(code + text)) << code << text.substr(0, 200);
            // Leaving opens another screen, which is not what is tested here.
            screen.leaveRequested = false;
            screen.backToListSeconds = -1.0f;
            EXPECT_NO_THROW(screen.frame(0.05f)) << code << text.substr(0, 200);
            ++handled;
            // Keep the screen holding a state so that batches are read.
            if (!screen.hasState || screen.resyncRequested) {
                screen.receive("BI", snapshot);
            }
            EXPECT_LE(screen.eventQueue.size(), sk::BattleScreen::kMaxBatchEvents);
            EXPECT_LE(screen.authoritative.fighters.size(), sk::BattleScreen::kMaxFighters);
            EXPECT_LE(screen.floatingTexts.size(), 64u);
            EXPECT_LE(screen.pingMarks.size(), 64u);
        }
        // Raw lines that are not JSON at all.
        for (const std::string& raw : {std::string(""), std::string("{"), std::string("[[[[") , std::string(1 << 20, '{'),
                                       std::string("\xff\xfe\x00", 3)}) {
            EXPECT_NO_THROW(screen.onMessage(code + raw));
        }
    }
    EXPECT_GT(handled, 500u);
    // Requests for the full state never pile up: at most one per message.
    EXPECT_LE(screen.count("BR{}"), handled);
    // The screen still works.
    screen.receive("BI", snapshot);
    EXPECT_TRUE(screen.hasState);
    EXPECT_EQ(screen.authoritative.fighters.size(), 4u);
}

} // namespace
