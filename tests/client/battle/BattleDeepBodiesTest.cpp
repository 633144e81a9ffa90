// The readers of a fight's lines given bodies nested to the limit and far past
// it: read as before, or refused with nothing changed.

#include "BattleScreenTestSupport.h"

#include "BattleEngineLib/content/Files.h"
#include "client/shell/ServerConnection.h"
#include "support/DeepJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace battletest;
using sktest::DeepBodyReader;

TEST(BattleDeepBodies, EachReaderReadsTheDeepestBodyAndRefusesDeeperOnes)
{
    StartedFight fight;
    std::unique_ptr<RecordingScreen> screen;
    const auto open = [&](bool withState) {
        return [&, withState] {
            screen = std::make_unique<RecordingScreen>();
            if (withState) {
                json snapshot = fight.snapshot(fight.active());
                snapshot["seq"] = 4;
                screen->receive("BI", snapshot);
            }
        };
    };
    const auto deliver = [&](const std::string& line) { screen->onMessage(line); };

    // "GD" never reaches a screen: the connection hands its body to the
    // process-wide game data, which every screen reads.
    std::string shipped;
    ASSERT_TRUE(sk::readFile("assets/data/gamedata.json", shipped));
    const std::string marked = R"("version": 1,)";
    ASSERT_NE(shipped.find(marked), std::string::npos);
    std::string renumbered = shipped;
    renumbered.replace(renumbered.find(marked), marked.size(), R"("version": 42,)");
    const ServerConnection::Holders holders = ServerConnection().holders;
    const auto& store = sk::GameDataStore::instance();
    const std::string loaded = store.data().sourceText;

    const std::vector<DeepBodyReader> readers = {
        {"BI", sk::battle::dumpCompact(fight.snapshot(fight.active())), open(false), deliver,
         [&] { return std::to_string(screen->hasState) + "|" + std::to_string(screen->authoritative.fighters.size()); }},
        {"BV", R"({"seq":5,"ev":[{"t":"timer","f":0,"ms":1000}]})", open(true), deliver,
         [&] { return std::to_string(screen->lastSeq) + "|" + std::to_string(screen->eventQueue.size()); }},
        {"GD", renumbered, [&] { holders.gameData(loaded); },
         [&](const std::string& line) { holders.gameData(line.substr(2)); },
         [&] { return std::to_string(store.data().version); }},
    };
    for (const DeepBodyReader& reader : readers) {
        sktest::expectDeepBodiesRefused(reader);
    }
    holders.gameData(loaded);
}

} // namespace
