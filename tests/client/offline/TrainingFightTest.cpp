/*
 * Tests how offline training fights are built from TrainingSettings: the fighters of each format,
 * spell loadouts, talent choice, an autoplay start, seeding, bot options per difficulty,
 * command-line overrides, the training map list and how a map id is resolved. build wraps
 * buildTrainingFight with a seeded generator, the shared game data and map 1, so equal seeds give
 * equal fights. The last test plays computer against computer on every training map at
 * difficulties 0 to 2 through playHeadless and expects each fight to end.
 */
#include "HeadlessTrainingFight.h"
#include "OfflineFixtures.h"

#include "client/offline/TrainingFight.h"
#include "client/offline/TrainingMaps.h"
#include "client/offline/TrainingSettings.h"
#include "client/shell/ClientSettings.h"

#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using sk::battle::Phase;
using sk::TrainingSettings;

// seed feeds the setup generator behind random classes; saved answers the player's saved spells,
// and left empty there are none.
sk::TrainingFight build(const TrainingSettings& settings, unsigned int seed = 11,
                        std::function<std::vector<int>(int)> saved = {}) {
    std::mt19937 setup(seed);
    // The appearance "recrue" is checked later on fighter 0.
    sk::TrainingPlayer player{std::move(saved), "recrue"};
    return sk::buildTrainingFight(settings, offlinetest::gameData(), offlinetest::battleMap(1), player, setup, 0);
}

TEST(TrainingFighters, TableOfFormats) {
    struct Expected {
        int id;
        int team;
        std::string name;
        bool bot;
        bool piloted;
    };
    struct Case {
        const char* name;
        bool twoVsTwo;
        bool controlBoth;
        std::vector<Expected> fighters;
    };
    // In one against one the ally flags have no effect; in two against two, controlBoth decides
    // whether fighter 1 is a bot or piloted by the player.
    const std::vector<Case> cases{
        {"one against one ignores the ally settings", false, true,
         {{0, 1, "Joueur", false, false}, {1, 2, "Adversaire", true, false}}},
        {"two against two with an ally of the computer", true, false,
         {{0, 1, "Joueur", false, false}, {1, 1, "Allié (IA)", true, false}, {2, 2, "Adversaire 1", true, false},
          {3, 2, "Adversaire 2", true, false}}},
        {"two against two, the player commands both", true, true,
         {{0, 1, "Joueur", false, false}, {1, 1, "Allié (vous)", false, true}, {2, 2, "Adversaire 1", true, false},
          {3, 2, "Adversaire 2", true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrainingSettings settings;
        settings.twoVsTwo = c.twoVsTwo;
        settings.controlBoth = c.controlBoth;
        // Only the player's class is fixed; the others are drawn at random and only need to exist
        // in the game data.
        settings.playerClass = 3;
        const sk::TrainingFight fight = build(settings);
        const auto& fighters = fight.engine->state.fighters;
        ASSERT_EQ(fighters.size(), c.fighters.size());
        for (const Expected& e : c.fighters) {
            SCOPED_TRACE(e.name);
            const sk::battle::Fighter& f = fighters[static_cast<std::size_t>(e.id)];
            EXPECT_EQ(f.team, e.team);
            EXPECT_EQ(f.name, e.name);
            // A fighter counts as a bot exactly when its id is in botFighters.
            EXPECT_EQ(fight.botFighters.count(e.id) == 1, e.bot);
            EXPECT_EQ(f.piloted, e.piloted);
            EXPECT_NE(offlinetest::gameData().findClass(f.classId), nullptr) << "random classes are drawn";
            // Every fighter but the player is placed and ready.
            EXPECT_EQ(f.ready, e.id != 0);
        }
        EXPECT_EQ(fighters[0].classId, 3);
        EXPECT_EQ(fighters[0].appearance, "recrue");
        EXPECT_EQ(fight.engine->state.phase, Phase::PLACEMENT) << "the player still places himself";
    }
}

TEST(TrainingFighters, LoadoutsFollowTheSavedSpellsOrTheDefault) {
    struct Case {
        const char* name;
        std::vector<int> saved;
        bool controlBoth;
        std::vector<int> playerSpells;
    };
    // {1, 1, 2, 3} repeats a spell and falls back to the default {0, 1, 2, 3}; with both classes
    // set to 2, the commanded ally gets the same saved loadout.
    const std::vector<Case> cases{
        {"valid saved spells", {1, 3, 5, 6}, false, {1, 3, 5, 6}},
        {"invalid saved spells give the default", {1, 1, 2, 3}, false, {0, 1, 2, 3}},
        {"nothing saved gives the default", {}, false, {0, 1, 2, 3}},
        {"the commanded ally takes the player's kind", {2, 3, 4, 5}, true, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrainingSettings settings;
        settings.playerClass = 2;
        settings.allyClass = 2;
        settings.controlBoth = c.controlBoth;
        // The saved lookup ignores its argument and returns the case's list.
        const sk::TrainingFight fight = build(settings, 5, [&c](int) { return c.saved; });
        EXPECT_EQ(fight.engine->state.fighters[0].spells, c.playerSpells);
        if (c.controlBoth) {
            EXPECT_EQ(fight.engine->state.fighters[1].spells, c.playerSpells);
        }
        for (const sk::battle::Fighter& f : fight.engine->state.fighters) {
            // Every fighter, bots included, ends up with four spells.
            EXPECT_EQ(f.spells.size(), 4U);
        }
    }
}

TEST(TrainingFighters, TalentsAreTheChosenOnesToppedUpAtRandom) {
    const auto& data = offlinetest::gameData();
    ASSERT_GE(data.talents.size(), 3U);
    const std::string first = data.talents[0].id;
    const std::string second = data.talents[1].id;
    struct Case {
        const char* name;
        int count;
        std::vector<std::string> chosen;
        std::size_t expectedSize;
        std::vector<std::string> expectedStart;
    };
    // count is how many talents the player gets: chosen ids come first, in their order, and the
    // rest are drawn at random. "nope" is unknown and the repeated first counts once, so a count
    // of 2 is topped up with one random talent; 50 is capped at the number of talents; 0 drops
    // even the chosen ones.
    const std::vector<Case> cases{
        {"two chosen of three", 3, {second, first}, 3, {second, first}},
        {"unknown and repeated ids are dropped", 2, {"nope", first, first}, 2, {first}},
        {"more than exist gives them all", 50, {}, data.talents.size(), {}},
        {"none", 0, {first}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrainingSettings settings;
        settings.tournamentTalents = c.count;
        settings.talents = c.chosen;
        std::mt19937 setup(4);
        const std::vector<std::string> talents = sk::trainingPlayerTalents(settings, data, setup);
        ASSERT_EQ(talents.size(), c.expectedSize);
        // Checks only the leading chosen ids, since the random rest depends on the seed.
        EXPECT_TRUE(std::equal(c.expectedStart.begin(), c.expectedStart.end(), talents.begin()));
        std::vector<std::string> sorted = talents;
        std::sort(sorted.begin(), sorted.end());
        // After sorting, adjacent_find finds no equal neighbours, so no talent appears twice.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "distinct";
        // Every fighter of the fight carries that many.
        const sk::TrainingFight fight = build(settings);
        for (const sk::battle::Fighter& f : fight.engine->state.fighters) {
            EXPECT_EQ(f.talents.size(), c.expectedSize) << f.name;
        }
    }
}

TEST(TrainingFighters, ObjectivesAndAutoplayStartTheFightAtOnce) {
    TrainingSettings settings;
    settings.autoplay = true;
    // A shrink start of 0 must come through as round 0.
    settings.shrinkStartTurn = 0;
    settings.zoneMode = true;
    sk::TrainingFight fight = build(settings);
    EXPECT_EQ(fight.engine->state.phase, Phase::FIGHT) << "everyone placed and ready";
    EXPECT_EQ(fight.engine->state.shrinkStartRound, 0);
    EXPECT_TRUE(fight.engine->state.zone.enabled);
    // The default settings give four fighters; with autoplay the three others are bots while the
    // player's fighter 0 stays out of botFighters.
    EXPECT_EQ(fight.botFighters, (std::set<int>{1, 2, 3}));
    settings.shrinkStartTurn = 12;
    settings.autoplay = false;
    EXPECT_EQ(build(settings).engine->state.shrinkStartRound, 12);
}

TEST(TrainingFighters, SameSeedSameFight) {
    TrainingSettings settings;
    const sk::TrainingFight a = build(settings, 21);
    const sk::TrainingFight b = build(settings, 21);
    // The two engines' snapshots compare equal, so all the randomness of the build comes from the
    // seed.
    EXPECT_EQ(a.engine->snapshot(0, 0), b.engine->snapshot(0, 0));
}

TEST(TrainingDifficulty, OptionsByDifficulty) {
    struct Case {
        int difficulty;
        int blunder;
        bool search;
    };
    // Difficulty 0 blunders 35% without search, 1 does neither, and 2 searches; 7 and -1 get the
    // same options as 1. No options carry a cancel hook.
    for (const Case& c : {Case{0, 35, false}, Case{1, 0, false}, Case{2, 0, true}, Case{7, 0, false},
                          Case{-1, 0, false}}) {
        SCOPED_TRACE(c.difficulty);
        const sk::battle::BotOptions options = sk::botOptionsForDifficulty(c.difficulty);
        EXPECT_EQ(options.blunderPercent, c.blunder);
        EXPECT_EQ(options.search, c.search);
        EXPECT_EQ(options.cancel, nullptr);
    }
}

TEST(TrainingSettingsFromCommandLine, OverwritesTheAskedFieldsAndKeepsTheOthers) {
    sktest::TempFolder folder;
    ClientSettings options(folder.file("client.json"));
    options.talents = {"a", "b"};
    // "hard" becomes difficulty 2 and orbs ends false; options.talents is copied over, and fields
    // no flag touches keep their values (allyClass 4, shrinkStartTurn 8).
    options.parseCommandLine(std::vector<std::string>{"--training-1v1", "--training-class", "2", "--training-map",
                                                      "5", "--training-difficulty", "hard", "--training-zone",
                                                      "--training-autoplay", "--training-talents", "2"});
    TrainingSettings training;
    training.allyClass = 4;
    training.shrinkStartTurn = 8;
    sk::applyTrainingOptions(options, training);
    EXPECT_FALSE(training.twoVsTwo);
    EXPECT_EQ(training.playerClass, 2);
    EXPECT_EQ(training.map, 5);
    EXPECT_EQ(training.difficulty, 2);
    EXPECT_TRUE(training.zoneMode);
    EXPECT_TRUE(training.autoplay);
    EXPECT_FALSE(training.orbs);
    EXPECT_EQ(training.tournamentTalents, 2);
    EXPECT_EQ(training.talents, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(training.allyClass, 4);
    EXPECT_EQ(training.shrinkStartTurn, 8);

    // A name with other capitals, an empty name and an unknown name all leave the difficulty as it
    // was.
    for (const char* text : {"Hard", "", "extreme"}) {
        ClientSettings other(folder.file("other.json"));
        other.trainingDifficulty = text;
        TrainingSettings kept;
        kept.difficulty = 1;
        sk::applyTrainingOptions(other, kept);
        EXPECT_EQ(kept.difficulty, 1) << text;
    }
}

TEST(TrainingMaps, TournamentMapsOrEveryMapWithLabels) {
    sktest::TempFolder folder;
    // Maps 4 and 8 must be left out of the list.
    const std::vector<sk::TrainingMap> shipped = sk::buildTrainingMaps(offlinetest::maps());
    ASSERT_FALSE(shipped.empty());
    for (const sk::TrainingMap& m : shipped) {
        EXPECT_NE(m.id, 4) << "a map outside the tournament pool";
        EXPECT_NE(m.id, 8);
        EXPECT_FALSE(m.label.empty());
    }
    EXPECT_EQ(shipped.front(), (sk::TrainingMap{1, "Clairière des Braises"}));
    // A folder holding no maps gives a library with none, and so an empty list.
    EXPECT_TRUE(sk::buildTrainingMaps(sk::MapLibrary(folder.path().string())).empty());
}

TEST(TrainingMaps, ResolvingAMapId) {
    // files are the map ids with a file; list is the training choice.
    const std::vector<std::int32_t> files{1, 2, 4};
    const std::vector<sk::TrainingMap> list{{1, "Un"}, {2, "Deux"}};
    struct Case {
        int asked;
        bool emptyList;
        std::vector<int> allowed;
    };
    // An id with a file is kept as asked, even 4, which is not in the list; 0, 9 and -2 give a
    // random pick from the list; with an empty list the asked id comes back unchanged. Six seeds
    // exercise the random pick.
    for (const Case& c : {Case{4, false, {4}}, Case{2, false, {2}}, Case{0, false, {1, 2}}, Case{9, false, {1, 2}},
                          Case{-2, false, {1, 2}}, Case{0, true, {0}}, Case{9, true, {9}}}) {
        SCOPED_TRACE(c.asked);
        for (unsigned int seed = 0; seed < 6; ++seed) {
            std::mt19937 generator(seed);
            const int id = sk::resolveTrainingMap(c.asked, files, c.emptyList ? std::vector<sk::TrainingMap>{} : list,
                                                  generator);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), id), c.allowed.end()) << id;
        }
    }
}

// Every training map, every difficulty: computer against computer, the fight
// comes to its end.
TEST(TrainingAutoplay, SeededFightsReachTheirEndOnEveryMapAtEachDifficulty) {
    const std::vector<sk::TrainingMap> maps = sk::buildTrainingMaps(offlinetest::maps());
    ASSERT_FALSE(maps.empty());
    for (const sk::TrainingMap& map : maps) {
        const sk::battle::BattleMap battleMap = offlinetest::battleMap(map.id);
        for (int difficulty = 0; difficulty <= 2; ++difficulty) {
            SCOPED_TRACE(testing::Message() << map.label << ", difficulty " << difficulty);
            TrainingSettings settings;
            settings.autoplay = true;
            settings.difficulty = difficulty;
            // Switches between one against one and two against two by the parity of map plus
            // difficulty, so both formats are covered across difficulties 0 to 2.
            settings.twoVsTwo = (map.id + difficulty) % 2 == 0;
            const sk::battle::BotOptions options = sk::botOptionsForDifficulty(difficulty);
            const offlinetest::HeadlessResult result = offlinetest::playHeadless(
                settings, offlinetest::gameData(), battleMap, static_cast<unsigned int>(map.id * 10 + difficulty),
                options, options);
            EXPECT_EQ(result.phase, Phase::ENDED) << "after " << result.frames << " frames";
            // At least one round is played before the end.
            EXPECT_GE(result.rounds, 1);
        }
    }
}

} // namespace
