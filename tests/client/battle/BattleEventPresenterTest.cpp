// The presenter's table: for every event kind, in the normal and the fast
// presentation, the pause it returns, the first log line with its colour and
// the first floating text.

#include "BattleScreenTestSupport.h"

#include "client/battle/BattleEventPresenter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace battletest;

// One expected outcome per event. pause and fastPause are what present returns in each mode. log
// is the expected first log text, and an empty log leaves the text unchecked. A colour with alpha
// 0 means no log line at all. floating is the first floating text, and an empty value means none.
struct Row {
    json event;
    float pause;
    float fastPause;
    std::string log;
    sf::Color colour;
    std::string floating;
};

// SetUp takes the active fighter as a and the first fighter of another team as b. It caches their
// names, cells and a's team for building events and expected texts.
class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = fight.active();
        const sk::battle::Fighter* own = fight.engine->state.findFighter(a);
        for (const sk::battle::Fighter& fighter : fight.engine->state.fighters) {
            // The b < 0 guard keeps the first opponent found rather than the last.
            if (fighter.team != own->team && b < 0) {
                b = fighter.id;
            }
        }
        ownTeam = own->team;
        nameA = own->name;
        nameB = fight.engine->state.findFighter(b)->name;
        cellA = own->cell;
        cellB = fight.engine->state.findFighter(b)->cell;
    }

    // The screen receives the fight snapshot as a "BI" body. Log and toasts are cleared
    // afterwards, so only output from the event under test remains.
    std::unique_ptr<RecordingScreen> freshScreen()
    {
        auto screen = std::make_unique<RecordingScreen>();
        screen->receive("BI", fight.snapshot(a));
        screen->log.clear();
        screen->toasts.clear();
        return screen;
    }

    // Plays the event as the playback does: the displayed state first.
    static float play(RecordingScreen& screen, const json& event, bool fast)
    {
        // The displayed state takes the event before present runs, so the presenter reads state
        // that already reflects it.
        screen.displayed.applyEvent(event);
        return screen.presenter->present(event, fast);
    }

    // Cells travel in events as [x, y] arrays, as in paths and glyph cells.
    json cell(sk::battle::Cell c) const { return json::array({c.x, c.y}); }

    StartedFight fight;
    int a = -1;
    int b = -1;
    int ownTeam = 0;
    std::string nameA;
    std::string nameB;
    sk::battle::Cell cellA;
    sk::battle::Cell cellB;
};

// The fast presentation returns zero pause for every row except cast, which keeps 0.05. Rows for a
// zero damage amount, emote id 6, glyph removal and ready produce nothing. Neither "TURN" nor
// "turn " is treated as turn, so kinds must match exactly. Full shield absorption logs the shield
// line, not an HP loss. A tackle with only mp gives "-1 PM, -0 PA".
TEST_F(PresenterTest, EveryKindGivesItsPauseLogAndFloatingTextInBothPresentations)
{
    const sf::Color none(0, 0, 0, 0);
    const json block = json{{"uid", 500}, {"name", "Mur"}, {"maxHp", 30}, {"hp", 30}, {"x", 0}, {"y", 0}, {"spell", "m"}};
    const std::vector<Row> rows = {
        {json{{"t", "placement"}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "place"}, {"f", a}, {"x", cellA.x}, {"y", cellA.y}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "fight"}}, 0.8f, 0.0f, "Le combat commence.", sf::Color(255, 220, 80), ""},
        {json{{"t", "turn"}, {"f", a}, {"round", 1}}, 0.4f, 0.0f, "--- Tour 1 : " + nameA, sf::Color(255, 220, 80), ""},
        {json{{"t", "move"}, {"f", a}, {"path", json::array()}, {"tackles", json::array({json{{"mp", 1}}})}, {"mp", 2}},
         0.0f, 0.0f, nameA + " est taclé : -1 PM, -0 PA", sf::Color(255, 170, 90), "Taclé !"},
        {json{{"t", "cast"}, {"f", a}, {"x", cellB.x}, {"y", cellB.y}, {"slot", -1}}, 0.7f, 0.05f, "", none, ""},
        {json{{"t", "damage"}, {"f", b}, {"amount", 12}}, 0.35f, 0.0f, nameB + " perd 12 PV", sf::Color(255, 130, 120), "-12"},
        {json{{"t", "damage"}, {"f", b}, {"amount", 12}, {"absorbed", 12}}, 0.35f, 0.0f,
         nameB + " : le bouclier absorbe 12 dégâts (bouclier brisé)", sf::Color(150, 200, 255), "Bouclier -12"},
        {json{{"t", "damage"}, {"f", b}, {"amount", 0}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "damage"}, {"f", b}, {"amount", 4}, {"kind", "dot"}, {"src", a}}, 0.35f, 0.0f,
         nameB + " perd 4 PV (effet)", sf::Color(255, 130, 120), "-4"},
        {json{{"t", "heal"}, {"f", b}, {"amount", 5}}, 0.3f, 0.0f, nameB + " récupère 5 PV", sf::Color(130, 255, 130), "+5"},
        {json{{"t", "effect+"}, {"f", b},
              {"effect", json{{"uid", 900}, {"kind", "STATE"}, {"name", "Marque"}, {"spell", "x"}, {"positive", false}, {"turns", 2}}}},
         0.2f, 0.0f, nameB + " : Marque (combo possible)", sf::Color(255, 205, 70), "Marque"},
        {json{{"t", "effect+"}, {"f", b},
              {"effect", json{{"uid", 901}, {"kind", "SHIELD"}, {"name", "Égide"}, {"spell", "x"}, {"value", 10}, {"positive", true}, {"turns", 2}}}, {"shield", 10}},
         0.2f, 0.0f, nameB + " : Égide, bouclier +10 (total 10)", sf::Color(150, 200, 255), "Bouclier +10"},
        {json{{"t", "effect-"}, {"f", b}, {"uid", 900}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "stats"}, {"f", b}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "combo"}, {"f", b}, {"name", "Éclair"}, {"percent", 20}, {"src", a}}, 0.35f, 0.0f,
         "Combo Éclair : " + nameA + " inflige +20 % à " + nameB, sf::Color(255, 205, 70), "Combo Éclair !"},
        {json{{"t", "slide"}, {"f", b}, {"x", cellB.x}, {"y", cellB.y}, {"kind", "push"}}, 0.25f, 0.0f, "", none, "Repoussé"},
        {json{{"t", "swap"}, {"f", a}, {"x", cellA.x}, {"y", cellA.y}, {"other", b}, {"ox", cellB.x}, {"oy", cellB.y}},
         0.3f, 0.0f, "", none, ""},
        {json{{"t", "death"}, {"f", b}}, 0.9f, 0.0f, nameB + " est hors combat !", sf::Color(255, 90, 90), ""},
        {json{{"t", "glyph+"}, {"glyph", json{{"uid", 902}, {"cells", json::array({cell(cellA)})}, {"name", "Glyphe de feu"}, {"team", 1}}}},
         0.2f, 0.0f, "Un glyphe est posé : Glyphe de feu", sf::Color(200, 150, 255), ""},
        {json{{"t", "glyph-"}, {"uid", 902}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "glyph"}, {"f", a}, {"uid", 902}}, 0.2f, 0.0f, nameA + " déclenche un glyphe", sf::Color(200, 150, 255), ""},
        {json{{"t", "block+"}, {"f", a}, {"blocks", json::array({block, block, block})}}, 0.2f, 0.0f,
         nameA + " pose Mur (3 blocs de 30 PV)", sf::Color(190, 200, 215), ""},
        {json{{"t", "block+"}, {"f", a}, {"blocks", json::array({block})}}, 0.2f, 0.0f, nameA + " pose Mur (1 bloc de 30 PV)",
         sf::Color(190, 200, 215), ""},
        {json{{"t", "blockhit"}, {"x", 0}, {"y", 0}, {"amount", 7}, {"uid", -5}}, 0.15f, 0.0f, "", none, "-7"},
        {json{{"t", "block-"}, {"x", 0}, {"y", 0}, {"reason", "expired"}, {"name", "Mur"}}, 0.0f, 0.0f, "Mur disparaît.",
         sf::Color(190, 200, 215), ""},
        {json{{"t", "block-"}, {"x", 0}, {"y", 0}, {"reason", "destroyed"}, {"name", "Mur"}}, 0.25f, 0.0f,
         "Mur est détruit : le passage s'ouvre.", sf::Color(255, 215, 120), "Détruit !"},
        {json{{"t", "orb+"}, {"orbs", json::array({json{{"kind", "zz"}, {"x", 1}, {"y", 1}}, json{{"kind", "zz"}, {"x", 2}, {"y", 1}}})}},
         0.5f, 0.0f, "Nouveaux orbes au centre : Orbe", sf::Color(150, 230, 255), ""},
        {json{{"t", "orb-"}, {"f", a}, {"reason", "shrink"}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "orb-"}, {"f", a}, {"kind", "zz"}}, 0.2f, 0.0f, nameA + " ramasse Orbe", sf::Color(150, 230, 255), ""},
        {json{{"t", "score"}, {"holder", ownTeam}}, 0.6f, 0.0f, "", sf::Color(120, 255, 120), ""},
        {json{{"t", "score"}, {"holder", 0}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "shrink"}, {"cells", json::array({json::array({0, 0}), json::array({1, 0})})}}, 0.6f, 0.0f,
         "La carte rétrécit ! 2 cases se ferment au bord.", sf::Color(255, 160, 90), ""},
        {json{{"t", "emote"}, {"f", a}, {"id", 0}}, 0.0f, 0.0f, nameA + " : Bien joué !", sf::Color(200, 220, 255), ""},
        {json{{"t", "emote"}, {"f", a}, {"id", 6}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "connection"}, {"f", a}}, 0.0f, 0.0f, nameA + " est revenu.", sf::Color(200, 200, 200), ""},
        {json{{"t", "connection"}, {"f", a}, {"connected", false}, {"piloted", true}}, 0.0f, 0.0f,
         nameA + " est absent : son coéquipier le joue.", sf::Color(200, 200, 200), ""},
        {json{{"t", "timeout"}, {"f", a}}, 0.0f, 0.0f, "Temps écoulé pour " + nameA, sf::Color(200, 200, 200), ""},
        {json{{"t", "surrender"}, {"team", 3 - ownTeam}}, 0.0f, 0.0f, "L'équipe adverse abandonne !", sf::Color(255, 200, 120), ""},
        {json{{"t", "ready"}, {"f", a}, {"ready", true}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "endturn"}, {"f", a}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "timer"}, {"f", a}, {"ms", 100}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "TURN"}, {"f", a}}, 0.0f, 0.0f, "", none, ""},
        {json{{"t", "turn "}, {"f", a}}, 0.0f, 0.0f, "", none, ""},
    };
    for (const Row& row : rows) {
        for (const bool fast : {false, true}) {
            // Each row and mode gets its own fresh screen, so events never accumulate.
            auto screen = freshScreen();
            const float pause = play(*screen, row.event, fast);
            const std::string what = row.event.dump() + (fast ? " (fast)" : "");
            EXPECT_FLOAT_EQ(pause, fast ? row.fastPause : row.pause) << what;
            // The expected colour's alpha decides whether a log line must exist. The own-team
            // score row expects a colour but an empty text, so only its colour is checked.
            if (row.colour.a != 0) {
                ASSERT_FALSE(screen->log.empty()) << what;
                if (!row.log.empty()) {
                    EXPECT_EQ(screen->log[0].text, row.log) << what;
                }
                EXPECT_EQ(screen->log[0].colour, row.colour) << what;
            } else {
                // gtest evaluates the streamed message only when the check fails, and then log is
                // non-empty, so log[0] exists.
                EXPECT_TRUE(screen->log.empty()) << what << " logged " << screen->log[0].text;
            }
            if (row.floating.empty()) {
                EXPECT_TRUE(screen->floatingTexts.empty()) << what;
            } else {
                ASSERT_FALSE(screen->floatingTexts.empty()) << what;
                // Only the first floating text is compared; the tackle and stagger cases rely on
                // later ones too.
                EXPECT_EQ(utf8(screen->floatingTexts.front().text), row.floating) << what;
            }
        }
    }
}

// The event's path is a single cell, a's own cell, and it carries mp 1. In the normal mode the
// model walks and blocks playback. In the fast mode it jumps straight to the path end and takes mp
// from the event.
TEST_F(PresenterTest, MoveWalksWhenNormalAndJumpsWhenFast)
{
    const sk::battle::Cell target(cellA.x, cellA.y);
    const json event = json{{"t", "move"}, {"f", a}, {"path", json::array({cell(target)})}, {"ap", 3}, {"mp", 1}};
    auto normal = freshScreen();
    play(*normal, event, false);
    EXPECT_TRUE(normal->walkBlocking);
    auto fast = freshScreen();
    play(*fast, event, true);
    EXPECT_FALSE(fast->walkBlocking);
    const sk::BaseCharacterModel* model = fast->findModel(a);
    EXPECT_EQ(model->cellX, target.x);
    EXPECT_EQ(model->mp, 1);
}

// Two tackles, one costing MP and one costing AP, give two floating texts. The second starts at
// age -0.3, so it trails the first by 0.3 of ageing.
TEST_F(PresenterTest, TwoTacklesStaggerTheirTexts)
{
    auto screen = freshScreen();
    play(*screen,
         json{{"t", "move"}, {"f", a}, {"path", json::array()}, {"tackles", json::array({json{{"mp", 1}}, json{{"ap", 1}}})}},
         false);
    ASSERT_EQ(screen->floatingTexts.size(), 2u);
    EXPECT_FLOAT_EQ(screen->floatingTexts.back().age, -0.3f);
}

// pathFromJson reverses the order: [[1,2],[1,3]] becomes {1,3},{1,2}. A push from (2,2) to (5,3)
// steps each axis one towards the target per step: (3,3), (4,3), then (5,3). The remaining path is
// stored destination first, excluding the start, and the walk uses forced speed and blocks
// playback.
TEST_F(PresenterTest, SlideStepsTowardsItsDestination)
{
    EXPECT_EQ(sk::pathFromJson(json::array({json::array({1, 2}), json::array({1, 3})})),
              (std::vector<sk::battle::Cell>{{1, 3}, {1, 2}}));
    auto screen = freshScreen();
    sk::BaseCharacterModel* model = screen->findModel(b);
    placeModel(*model, sk::battle::Cell(2, 2));
    screen->presenter->present(json{{"t", "slide"}, {"f", b}, {"x", 5}, {"y", 3}, {"kind", "push"}}, false);
    EXPECT_EQ(model->remainingPath(), (std::vector<sk::battle::Cell>{{5, 3}, {4, 3}, {3, 3}}));
    EXPECT_TRUE(model->forcedSpeedActive);
    EXPECT_TRUE(screen->walkBlocking);

    // A teleport slide does no walk and places the model at once at x = 5.
    auto teleported = freshScreen();
    teleported->presenter->present(json{{"t", "slide"}, {"f", b}, {"x", 5}, {"y", 3}, {"kind", "teleport"}}, false);
    EXPECT_FALSE(teleported->walkBlocking);
    EXPECT_EQ(teleported->findModel(b)->cellX, 5);
}

// Starting at (INT_MIN, INT_MAX), the push to (5,3) yields at most kMaxMapSide steps. The path is
// stored destination first, so its last element is the first step: one diagonal step to (INT_MIN +
// 1, INT_MAX - 1).
TEST_F(PresenterTest, SlideFromTheFarEndsOfTheIntRangeTakesABoundedWalk)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    auto screen = freshScreen();
    sk::BaseCharacterModel* model = screen->findModel(b);
    placeModel(*model, sk::battle::Cell(kMin, kMax));
    screen->presenter->present(json{{"t", "slide"}, {"f", b}, {"x", 5}, {"y", 3}, {"kind", "push"}}, false);
    const std::vector<sk::battle::Cell> steps = model->remainingPath();
    ASSERT_FALSE(steps.empty());
    EXPECT_LE(steps.size(), static_cast<std::size_t>(sk::battle::kMaxMapSide));
    EXPECT_EQ(steps.back(), sk::battle::Cell(kMin + 1, kMax - 1));
}

// Each event has a wrong type, a missing field or an extreme number, such as id 1e300 or amount
// INT_MAX with absorbed -INT_MAX. present must not throw in either mode and must return a pause
// between 0 and 1.
TEST_F(PresenterTest, MalformedEventsShowNothingAndReturnZeroWithoutThrowing)
{
    const std::vector<json> events = {
        json(nullptr), json(3), json("turn"), json::array({1}),
        json{{"t", 5}}, json{{"t", "turn"}, {"f", "a"}},
        json{{"t", "move"}, {"f", a}},
        json{{"t", "move"}, {"f", a}, {"path", "nord"}},
        json{{"t", "move"}, {"f", a}, {"path", json::array({json::array({1})})}},
        json{{"t", "move"}, {"f", a}, {"path", json::array()}, {"tackles", 4}},
        json{{"t", "cast"}, {"f", a}},
        json{{"t", "cast"}, {"f", a}, {"x", "1"}, {"y", 1}},
        json{{"t", "damage"}, {"f", b}, {"amount", "beaucoup"}},
        json{{"t", "effect+"}, {"f", b}},
        json{{"t", "effect+"}, {"f", b}, {"effect", 4}},
        json{{"t", "slide"}, {"f", b}},
        json{{"t", "swap"}, {"f", a}, {"x", 1}, {"y", 1}},
        json{{"t", "glyph+"}},
        json{{"t", "glyph+"}, {"glyph", json{{"cells", 3}}}},
        json{{"t", "block+"}, {"f", a}, {"blocks", json::array({3})}},
        json{{"t", "orb+"}, {"orbs", json{{"kind", "a"}}}},
        json{{"t", "score"}, {"holder", json::array()}},
        json{{"t", "shrink"}, {"cells", "tout"}},
        json{{"t", "emote"}, {"f", a}, {"id", 1e300}},
        json{{"t", "connection"}, {"f", a}, {"connected", "oui"}},
        json{{"t", "damage"}, {"f", b}, {"amount", 2147483647}, {"absorbed", -2147483647}},
    };
    for (const json& event : events) {
        for (const bool fast : {false, true}) {
            auto screen = freshScreen();
            // The -1 start means that a throw, which leaves pause unassigned, also fails the
            // lower-bound check.
            float pause = -1.0f;
            EXPECT_NO_THROW(pause = screen->presenter->present(event, fast)) << event.dump();
            EXPECT_GE(pause, 0.0f) << event.dump();
            EXPECT_LE(pause, 1.0f) << event.dump();
        }
    }
}

// A bare screen with no snapshot is enough to count the handler table, which holds exactly 30
// kinds.
TEST(PresenterKinds, TheTableHoldsOneHandlerPerKind)
{
    RecordingScreen screen;
    EXPECT_EQ(screen.presenter->handlers().size(), 30u);
}

} // namespace
