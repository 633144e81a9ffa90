// Seeded fights run by the engine and streamed to the screen's message
// handler with batches cut, repeated, swapped and one corrupted: after the
// screen's requests for the full state are answered, what it shows is the
// engine's state.

#include "BattleScreenTestSupport.h"

#include "BattleEngineLib/engine/MirrorNormalise.h"

#include <gtest/gtest.h>

namespace {

using namespace battletest;

// The server's side: sends lines and answers every "BR" with the state of
// the fight as far as it has sent it.
class Stream {
public:
    // The stream keeps references to the screen and the recorded fight, so both must outlive it.
    Stream(RecordingScreen& screen, const RecordedFight& fight) : screen_(screen), fight_(fight) {}

    // sentUpTo is the number of batches the server has sent once this line is in, and it picks the
    // state used to answer any request the line caused.
    void deliver(const std::string& line, std::size_t sentUpTo)
    {
        screen_.onMessage(line);
        sentUpTo_ = sentUpTo;
        answerResyncs();
    }

    void answerResyncs()
    {
        // count("BR{}") counts every resync request the screen has sent so far, and answered_
        // counts those already answered, so each request gets one BI even when one line causes
        // several.
        while (screen_.count("BR{}") > answered_) {
            ++answered_;
            // When sentUpTo_ is 0, only the opening snapshot has been sent; otherwise
            // snapshotsAfter[n - 1] is the state after n batches, so after batches 3 and 4 are
            // swapped at i = 3, sentUpTo_ is 5 and the answer is snapshotsAfter[4].
            const json& state = sentUpTo_ == 0 ? fight_.snapshot : fight_.snapshotsAfter[sentUpTo_ - 1];
            screen_.onMessage("BI" + sk::battle::dumpCompact(state));
        }
    }

    std::size_t answered() const { return answered_; }

private:
    RecordingScreen& screen_;
    const RecordedFight& fight_;
    std::size_t sentUpTo_ = 0;
    std::size_t answered_ = 0;
};

// Turns the shown state into snapshot form, lets the mirror helpers adjust both sides, and returns
// a report that is empty only when they match; the helper's odd lines also make it non-empty.
std::string compareWithEngine(const json& engine, const sk::battle::BattleState& shown, const RecordedFight& fight)
{
    json mirror = shown.toJson(fight.map, 0, -1, 0);
    const std::vector<std::string> odd = sk::battle::mirrortest::normaliseMirrorSnapshot(engine, mirror);
    sk::battle::mirrortest::normaliseEndAtTurnStart(engine, mirror, fight.lastBatch);
    std::string report;
    for (const std::string& line : odd) {
        report += line + "\n";
    }
    if (mirror != engine) {
        report += "differs:\n" + json::diff(engine, mirror).dump();
    }
    return report;
}

TEST(Desync, DisturbedStreamEndsOnTheEnginesState)
{
    for (const std::uint32_t seed : {3u, 11u, 42u}) {
        const RecordedFight fight = recordFight(1, seed, -1);
        ASSERT_GT(fight.batches.size(), 8u);
        RecordingScreen screen(1, sk::BattleScreen::kSpectator);
        Stream stream(screen, fight);
        stream.deliver("BI" + sk::battle::dumpCompact(fight.snapshot), 0);

        std::mt19937 rng(seed);
        // The corrupted index lies from 2 to n - 3; for example, 10 batches give 2 + rng() % 6,
        // that is 2 to 7, and the assertion of more than 8 batches keeps the divisor at least 5.
        const std::size_t corrupt = 2 + rng() % (fight.batches.size() - 4);
        for (std::size_t i = 0; i < fight.batches.size(); ++i) {
            const std::string line = "BV" + sk::battle::dumpCompact(fight.batches[i]);
            // A draw of 0 swaps this batch with the next one if there is a next one, 1 sends it
            // twice, 2 cuts it in two, and any other value, or 0 on the last batch, sends it
            // plainly.
            const int what = static_cast<int>(rng() % 10);
            if (i == corrupt) {
                json bad = fight.batches[i];
                // The added move event has a string where a list of cells belongs.
                bad["ev"].push_back(json{{"t", "move"}, {"f", 0}, {"path", "nord"}});
                stream.deliver("BV" + sk::battle::dumpCompact(bad), i + 1);
            } else if (what == 0 && i + 1 < fight.batches.size()) {
                // Swapped with the next one.
                const std::string next = "BV" + sk::battle::dumpCompact(fight.batches[i + 1]);
                // Both deliveries carry i + 2 because the server has sent batch i + 1 once both
                // are in, and ++i skips the batch just delivered.
                stream.deliver(next, i + 2);
                stream.deliver(line, i + 2);
                ++i;
            } else if (what == 1) {
                stream.deliver(line, i + 1);
                stream.deliver(line, i + 1);
            } else if (what == 2) {
                // Cut in two: neither half is a batch.
                stream.deliver(line.substr(0, line.size() / 2), i + 1);
                stream.deliver("BV" + line.substr(line.size() / 2), i + 1);
            } else {
                stream.deliver(line, i + 1);
            }
            // Some playback between lines, as frames would.
            for (int frame = 0; frame < 3; ++frame) {
                screen.frame(0.05f);
            }
            stream.answerResyncs();
        }
        // Up to 20000 frames of 0.1 s are played until playback is idle; the assertion below fails
        // if it never becomes idle.
        for (int frame = 0; frame < 20000 && !screen.playbackIdle(); ++frame) {
            screen.frame(0.1f);
        }
        // The test requires at least one answered resync request for each seed.
        EXPECT_GE(stream.answered(), 1u) << "seed " << seed;
        ASSERT_TRUE(screen.playbackIdle()) << "seed " << seed;
        // Both the authoritative and the displayed state must match the engine's final snapshot,
        // and each fighter's model must then stand on that fighter's cell.
        EXPECT_EQ(compareWithEngine(fight.finalSnapshot, screen.authoritative, fight), "") << "seed " << seed;
        EXPECT_EQ(compareWithEngine(fight.finalSnapshot, screen.displayed, fight), "") << "seed " << seed;
        for (const sk::battle::Fighter& fighter : screen.displayed.fighters) {
            const sk::BaseCharacterModel* model = screen.findModel(fighter.id);
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(sk::battle::Cell(model->cellX, model->cellY), fighter.cell) << "seed " << seed << " fighter " << fighter.id;
        }
    }
}

} // namespace
