// End-of-fight texts for every end reason and viewer.

#include "client/battle/BattleEndSummary.h"

#include "BattleScreenTestSupport.h"

#include "BattleEngineLib/model/Badge.h"

#include <gtest/gtest.h>

namespace {

using namespace battletest;
using sk::battle::EndReason;

// Builds an ended fight with four fighters: ids 0 and 1 (Ana, Bob) on team 1, ids 2 and 3 (Cid,
// Dan) on team 2, ending at round 7. With classId 999 the summary rows show the bare name, as the
// checks on Cid and Ana expect.
sk::battle::BattleState finalState(int winner, EndReason reason, bool zone)
{
    sk::battle::BattleState state;
    state.phase = sk::battle::Phase::ENDED;
    state.winner = winner;
    state.reason = reason;
    state.round = 7;
    state.zone.enabled = zone;
    // Scores are indexed by team number, with slot 0 unused. Viewer 0 on team 1 therefore reads
    // "votre équipe 3 - 1", and viewer 3 on team 2 reads "1 - 3".
    state.zone.scores = {0, 3, 1};
    const char* names[] = {"Ana", "Bob", "Cid", "Dan"};
    for (int i = 0; i < 4; ++i) {
        sk::battle::Fighter fighter;
        fighter.id = i;
        fighter.team = i < 2 ? 1 : 2;
        fighter.classId = 999;
        fighter.name = names[i];
        state.fighters.push_back(fighter);
    }
    return state;
}

// viewer is a fighter id, or -1 for a spectator. A fighter sees "Victoire !" or "Défaite..." by
// team. A spectator sees the winning team's display name and always has victory true. A draw names
// no team: a spectator gets victory true, but fighter 1 gets false.
TEST(EndSummary, TextsForEachReasonAndViewer)
{
    struct Case {
        int winner;
        EndReason reason;
        bool zone;
        int viewer;
        std::string title;
        std::string text;
        bool victory;
    };
    const std::vector<Case> cases = {
        {1, EndReason::KO, false, 0, "Victoire !",
         "Ana et Bob remportent le combat.\nToute l'équipe adverse est hors combat.\nTours joués : 7", true},
        {1, EndReason::KO, false, 2, "Défaite...",
         "Ana et Bob remportent le combat.\nToute votre équipe est hors combat.\nTours joués : 7", false},
        {2, EndReason::KO, false, 1, "Défaite...",
         "Cid et Dan remportent le combat.\nToute votre équipe est hors combat.\nTours joués : 7", false},
        {2, EndReason::KO, false, -1, "Victoire : Rouges",
         "Cid et Dan remportent le combat.\nToute l'équipe adverse est hors combat.\nTours joués : 7", true},
        {2, EndReason::ROUND_LIMIT, false, -1, "Victoire : Rouges",
         "Cid et Dan remportent le combat.\nLimite de tours atteinte : décision aux points de vie.\nTours joués : 7", true},
        {2, EndReason::FORFEIT, false, 2, "Victoire !",
         "Cid et Dan remportent le combat.\nVictoire par forfait.\nTours joués : 7", true},
        {1, EndReason::ADMIN, false, -1, "Victoire : équipe 1",
         "Ana et Bob remportent le combat.\nCombat arrêté par l'organisateur : décision aux points de vie.\nTours joués : 7", true},
        {1, EndReason::OBJECTIVE, true, 0, "Victoire !",
         "Ana et Bob remportent le combat.\nL'équipe a tenu la zone jusqu'au score demandé.\nZone : votre équipe 3 - 1 adversaires\nTours joués : 7",
         true},
        {1, EndReason::ROUND_LIMIT, true, 3, "Défaite...",
         "Ana et Bob remportent le combat.\nDécision aux points de la zone, puis aux points de vie.\nZone : votre équipe 1 - 3 adversaires\nTours joués : 7",
         false},
        {1, EndReason::ADMIN, true, -1, "Victoire : équipe 1",
         "Ana et Bob remportent le combat.\nDécision aux points de la zone, puis aux points de vie.\nZone : équipe 1 3 - 1 Rouges\nTours joués : 7",
         true},
        {2, EndReason::SURRENDER, false, 0, "Défaite...",
         "Cid et Dan remportent le combat.\nVotre équipe a abandonné.\nTours joués : 7", false},
        {2, EndReason::SURRENDER, false, 3, "Victoire !",
         "Cid et Dan remportent le combat.\nL'équipe adverse a abandonné.\nTours joués : 7", true},
        {2, EndReason::SURRENDER, false, -1, "Victoire : Rouges",
         "Cid et Dan remportent le combat.\néquipe 1 a abandonné.\nTours joués : 7", true},
        {1, EndReason::NONE, false, 0, "Victoire !", "Ana et Bob remportent le combat.\n\nTours joués : 7", true},
        // No winner: no team is named, neither "équipe 0" nor "équipe 3".
        {0, EndReason::SURRENDER, false, -1, "Match nul",
         "Aucune équipe ne remporte le combat.\nCombat terminé par abandon.\nTours joués : 7", true},
        {0, EndReason::ROUND_LIMIT, false, 1, "Match nul",
         "Aucune équipe ne remporte le combat.\nLimite de tours atteinte : décision aux points de vie.\nTours joués : 7", false},
    };
    // Display names by team: the empty name for team 1 falls back to "équipe 1", and team 2 shows
    // as "Rouges", as the spectator titles expect.
    const std::array<sf::String, 2> names = {sf::String(), sf::String("Rouges")};
    for (const Case& c : cases) {
        const sk::EndSummary summary =
            sk::makeEndSummary(finalState(c.winner, c.reason, c.zone), shippedData(), c.viewer, names);
        // Each failure message streams the other field of the case, so a failing row can be
        // identified.
        EXPECT_EQ(utf8(summary.title), c.title) << c.text;
        EXPECT_EQ(utf8(summary.text), c.text) << c.title;
        EXPECT_EQ(summary.victory, c.victory) << c.text;
        // The last log line always repeats the title.
        EXPECT_EQ(utf8(summary.logLines.back().first), c.title);
        // The log colour is green only for a fighter viewer on the winning side; spectators get
        // red even when victory is true.
        const sf::Color colour = c.viewer >= 0 && c.victory ? sf::Color(120, 255, 120) : sf::Color(255, 120, 120);
        EXPECT_EQ(summary.logLines.back().second, colour) << c.text;
        // There is one row per fighter whatever the reason or viewer.
        ASSERT_EQ(summary.rows.size(), 4u);
        // When team 2 wins, its fighters come first, so Cid heads the rows.
        if (c.winner == 2) {
            EXPECT_EQ(utf8(summary.rows[0].name), "Cid");
        }
    }
}

// Bob (id 1) is MVP and holds two known badges with the unknown id "inconnu" between them. The
// achievements text joins only the two known titles with " · ", so the unknown id is skipped.
// Giving Bob a real class id makes his row name "Bob (class name)".
TEST(EndSummary, AchievementsAndBestPlayerGoToRowsAndLog)
{
    sk::battle::BattleState state = finalState(1, EndReason::KO, false);
    state.mvp = 1;
    const auto badges = sk::battle::allBadges();
    ASSERT_GE(badges.size(), 2u);
    state.fighters[1].badges = {std::string(badges[0].id), "inconnu", std::string(badges[1].id)};
    state.fighters[1].classId = shippedData().classes[0].id;
    // Viewer 0 is on winning team 1; an empty names array is passed because no spectator title is
    // checked here.
    const sk::EndSummary summary = sk::makeEndSummary(state, shippedData(), 0, {});
    const auto& row = summary.rows[1];
    EXPECT_EQ(utf8(row.name), "Bob (" + shippedData().classes[0].name + ")");
    EXPECT_TRUE(row.best);
    EXPECT_EQ(utf8(row.achievements), std::string(badges[0].title) + " · " + std::string(badges[1].title));
    // The badge details span several lines.
    EXPECT_EQ(utf8(row.achievementDetails).find('\n') != std::string::npos, true);
    // Four log lines in total. Index 0 is the first badge line and index 2 is the MVP line, which
    // uses the row's full name with its class; the earlier test shows the last line is always the
    // title.
    ASSERT_EQ(summary.logLines.size(), 4u);
    EXPECT_EQ(utf8(summary.logLines[0].first), "Haut fait de Bob : " + std::string(badges[0].title));
    EXPECT_EQ(utf8(summary.logLines[2].first), "MVP du combat : " + utf8(row.name));
    // Ana keeps classId 999, so her row shows the bare name and no best flag is checked for her.
    EXPECT_EQ(utf8(summary.rows[0].name), "Ana");
}

} // namespace
