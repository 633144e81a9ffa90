/*
 * Feeds the battle HUD a small fight built with the engine's effect test helpers and checks what
 * update and layout make of it. Each fixture starts with two spells, two fighters in round 3,
 * fresh settings and a 1280 x 720 layout. Each test then changes the state or the shared settings,
 * calls run (which forwards to update) and reads the HUD's labels, cards, slots and panels. The
 * header, turn cards, spell bar and spectator controls are checked this way, along with how the
 * rows fit into small windows at enlarged text. Tests that read positions repeat layout and update
 * for two frames before checking.
 */
#include "HudTestSupport.h"

#include "BattleEngineLib/engine/EffectTestSupport.h"
#include "client/battle/BattleHud.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
#include "client/ui/String.h"
#include "client/ui/TextBlock.h"
#include "support/LayoutRects.h"

#include <gtest/gtest.h>

namespace {

using namespace effecttest;
using sk::battle::Phase;

std::string utf8(const sf::String& text)
{
    return ui::toUtf8(text);
}

class HudUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!hudtest::hasDisplay())
            GTEST_SKIP() << "measuring text needs a display";
        // Settings are reset before the HUD is made, because tests below change the turn alert and
        // text scale on the shared ClientSettings instance.
        hudtest::freshSettings();
        hud = std::make_unique<BattleHud>(&gui, hudtest::font());
        hud->layout(1280, 720);
        SpellDef strike = spellOf("frappe", {effectOf(EffectType::DAMAGE, 5, 8)}, 1, 1);
        // The spell bar test needs strike to cost 4 AP and bolt to have a cooldown of 2.
        strike.ap = 4;
        SpellDef bolt = spellOf("eclair", {effectOf(EffectType::DAMAGE, 5, 8)}, 1, 6);
        bolt.cooldown = 2;
        data = dataWith({strike, bolt});
        Fighter a = fighter(0, 1, Cell(1, 1));
        a.name = "Ysa";
        Fighter b = fighter(1, 2, Cell(4, 4));
        b.name = "Bram";
        state = fightState({a, b}, {0, 1});
        state.round = 3;
    }

    // By default Ysa, id 0, is watching on her own turn at 20 s, with nothing selected or hovered.
    // update takes hovered before selected, the reverse of this signature.
    void run(int viewer = 0, bool myTurn = true, float seconds = 20.f, int selected = -1, int hovered = -1)
    {
        hud->update(state, data, viewer, hovered, selected, myTurn, seconds);
    }

    ui::Gui gui;
    std::unique_ptr<BattleHud> hud;
    GameData data;
    BattleState state;
};

TEST_F(HudUpdateTest, headerTextsAndColoursAtTheSampleTimes)
{
    struct Case {
        const char* what;
        Phase phase;
        std::int64_t bank;
        bool myTurn;
        bool alert;
        float seconds;
        const char* text;
        sf::Color colour;
        unsigned size;
        int countdown;
    };
    // Green marks the viewer's own turn, orange another's turn in the reserve, and red the
    // countdown flash.
    const sf::Color green(120, 255, 120);
    const sf::Color orange(255, 170, 60);
    const sf::Color red(255, 80, 60);
    // Placement cuts its seconds down: 27.9 gives 27. In the fight they round up. With a bank of
    // 30000 the last 30 s are the reserve: 42.4 shows 13 s of turn time, 29.2 shows "réserve 30 s"
    // and 3.6 shows "réserve 4 s". On the viewer's turn with the alert on, under 5 s the header
    // flashes: red at size 30 for 4.7, dim white at 26 for 4.3.
    const Case cases[] = {
        {"placement cuts", Phase::PLACEMENT, 0, false, true, 27.9f, "Placement - 27 s", sf::Color::White, 24, 0},
        {"turn time before the reserve", Phase::FIGHT, 30000, false, true, 42.4f, "Tour 3 - Ysa - 13 s",
         sf::Color::White, 24, 0},
        {"in the reserve", Phase::FIGHT, 30000, false, true, 29.2f, "Tour 3 - Ysa - réserve 30 s", orange, 24, 0},
        {"countdown flash", Phase::FIGHT, 0, true, true, 4.7f, "Tour 3 - Ysa - 5 s", red, 30, 5},
        {"countdown dim", Phase::FIGHT, 0, true, true, 4.3f, "Tour 3 - Ysa - 5 s", sf::Color::White, 26, 5},
        {"before the countdown", Phase::FIGHT, 0, true, true, 5.2f, "Tour 3 - Ysa - 6 s", green, 24, 0},
        {"alert off", Phase::FIGHT, 0, true, false, 4.7f, "Tour 3 - Ysa - 5 s", green, 24, 0},
        {"countdown of the reserve", Phase::FIGHT, 30000, true, true, 3.6f, "Tour 3 - Ysa - réserve 4 s", red, 30,
         4},
        {"ended", Phase::ENDED, 0, false, true, 3.f, "", sf::Color::White, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.phase = c.phase;
        state.findFighter(0)->bank = c.bank;
        ClientSettings::instance().turnAlert = c.alert;
        run(0, c.myTurn, c.seconds);
        EXPECT_EQ(utf8(hud->headerLabel()->getText()), c.text);
        EXPECT_EQ(hud->headerLabel()->getRenderer()->getTextColor(), c.colour);
        EXPECT_EQ(hud->headerLabel()->getTextSize(), c.size);
        // turnAlertSeconds is the second being counted down, and 0 whenever there is no countdown.
        EXPECT_EQ(hud->turnAlertSeconds, c.countdown);
        const float width = hud->headerLabel()->getSize().x;
        // Whatever the text's width, the header stays centred: x = (1280 - width) / 2.
        EXPECT_FLOAT_EQ(hud->headerLabel()->getPosition().x, (1280 - width) / 2);
    }
}

TEST_F(HudUpdateTest, withoutTurnTimersTheHeaderShowsNoSecondsAndNoCountdown)
{
    // Without turn timers even 4.7 s on the viewer's own turn shows no seconds and starts no
    // countdown.
    hud->showTurnTimers = false;
    run(0, true, 4.7f);
    EXPECT_EQ(utf8(hud->headerLabel()->getText()), "Tour 3 - Ysa");
    EXPECT_EQ(hud->turnAlertSeconds, 0);
}

TEST_F(HudUpdateTest, aStillFrameBuildsNoTextAndRunsNoLayout)
{
    state.zone.enabled = true;
    state.zone.points = 5;
    run(0, true, 20.4f);
    run(0, true, 20.3f);
    const unsigned long layouts = hud->layoutCount();
    const unsigned long builds = ui::TextBlock::buildCount();
    // From 20.2 down to 20.16 s every frame shows the same rounded-up 21 s and nothing else
    // changes. Neither the layout count nor the text build count may move.
    for (int frame = 0; frame < 5; ++frame)
        run(0, true, 20.2f - 0.01f * static_cast<float>(frame));
    EXPECT_EQ(hud->layoutCount(), layouts);
    EXPECT_EQ(ui::TextBlock::buildCount(), builds);

    // A real change is still picked up on the very next frame.
    state.findFighter(1)->hp = 50;
    run(0, true, 20.1f);
    EXPECT_EQ(utf8(hud->turnCards()[1].hp->getText()), "PV 50/100");
}

TEST_F(HudUpdateTest, cardsShowPointsShieldAndBars)
{
    // With 30 of 40 HP and a shield of 20, the bars split the inner width X as 30 and 20 of 50:
    // 0.6 X and 0.4 X. The shield bar starts where the HP bar ends, at 10 + 0.6 X.
    Fighter& ysa = *state.findFighter(0);
    ysa.maxHp = 40;
    ysa.hp = 30;
    ysa.shield = 20;
    Fighter& bram = *state.findFighter(1);
    bram.alive = false;
    bram.hp = 0;
    run();
    ASSERT_EQ(hud->turnCards().size(), 2u);
    const auto& live = hud->turnCards()[0];
    const float X = BattleHud::turnOrderWidth() - 32;
    EXPECT_EQ(utf8(live.name->getText()), "Ysa - Lame (vous)");
    EXPECT_EQ(utf8(live.shield->getText()), "+20");
    EXPECT_NEAR(live.hpBar->getSize().x, X * 0.6f, 0.01f);
    EXPECT_NEAR(live.shieldBar->getSize().x, X * 0.4f, 0.01f);
    EXPECT_NEAR(live.shieldBar->getPosition().x, 10 + X * 0.6f, 0.01f);
    EXPECT_EQ(live.card->getRenderer()->getBorders(), ui::Borders(3));

    // A dead fighter's card reads "Mort" on a grey background and shows no points and no bars.
    const auto& dead = hud->turnCards()[1];
    EXPECT_EQ(utf8(dead.hp->getText()), "Mort");
    EXPECT_EQ(dead.card->getRenderer()->getBackgroundColor(), sf::Color(60, 60, 60, 200));
    EXPECT_FALSE(dead.points->isVisible());
    EXPECT_FALSE(dead.hpBar->isVisible());
    EXPECT_FALSE(dead.shieldBar->isVisible());
}

TEST_F(HudUpdateTest, placementCardsFollowTheStateOrderWhenTheTurnOrderIsEmpty)
{
    // With an empty turn order in placement, the cards follow the state's fighters. A ready
    // fighter gets "PRÊT" after two spaces.
    state.phase = Phase::PLACEMENT;
    state.order.clear();
    state.findFighter(1)->ready = true;
    run(-1, false, 27.9f);
    ASSERT_EQ(hud->turnCards().size(), 2u);
    EXPECT_EQ(utf8(hud->turnCards()[1].name->getText()), "Bram - Garde  PRÊT");
}

TEST_F(HudUpdateTest, aHostileTurnOrderCannotGrowTheHudPastTheWindow)
{
    std::vector<Fighter> many;
    std::vector<std::int32_t> order;
    for (int id = 0; id < 300; ++id) {
        many.push_back(fighter(id, 1 + id % 2, Cell(id % 10, id / 10)));
        many.back().name = "F" + std::to_string(id);
        order.push_back(id);
    }
    state = fightState(many, order);
    // 40 shields on the first fighter: the status lists four of them and then the count of the
    // rest, ", +36".
    for (int i = 0; i < 40; ++i)
        state.findFighter(0)->effects.push_back(shieldOf(i + 1, 2));
    // At every height the cards stay within kMaxTurnCards, at least four are shown, and the panel
    // ends 120 or more above the window's bottom.
    for (const unsigned height : {600u, 720u, 1080u}) {
        hud->layout(1280, height);
        run();
        EXPECT_LE(hud->turnCards().size(), BattleHud::kMaxTurnCards);
        const auto panel = hud->turnOrderPanel();
        EXPECT_LE(panel->getPosition().y + panel->getSize().y, static_cast<float>(height) - 120) << height;
        EXPECT_GE(hud->turnCards().size(), 4u);
    }
    const std::string status = utf8(hud->turnCards()[0].status->getText());
    EXPECT_NE(status.find(", +36"), std::string::npos) << status;
}

TEST_F(HudUpdateTest, spellBarDimsByCooldownCostAndSelection)
{
    state.findFighter(0)->cooldowns["eclair"] = 2;
    // Slot 0 is selected, so it is fully opaque with a green shortcut. Bolt, on a cooldown of 2,
    // is dimmed to 0.3 and shows "2" both on the slot and in its tip.
    run(0, true, 20.f, 0);
    const auto& slots = hud->spellSlots();
    EXPECT_TRUE(slots[0].picture->isVisible());
    EXPECT_FLOAT_EQ(slots[0].picture->getOpacity(), 1.f);
    EXPECT_EQ(slots[0].shortcut->getRenderer()->getTextColor(), sf::Color(120, 255, 120));
    EXPECT_FLOAT_EQ(slots[1].picture->getOpacity(), 0.3f);
    EXPECT_EQ(utf8(slots[1].cooldown->getText()), "2");
    EXPECT_EQ(utf8(slots[0].cost->getText()), "4");
    EXPECT_NE(utf8(slots[1].tooltip->getText()).find("Relance : 2 tour(s)"), std::string::npos);
    EXPECT_FALSE(slots[2].picture->isVisible()) << "a slot without a spell shows no picture";

    state.findFighter(0)->cooldowns.clear();
    // With 2 AP left, strike's cost of 4 dims it to 0.3 on the viewer's turn. Outside the turn it
    // only drops to 0.65, with no cost check.
    state.findFighter(0)->ap = 2;
    run(0, true, 20.f, 1);
    EXPECT_FLOAT_EQ(slots[0].picture->getOpacity(), 0.3f) << "4 PA cannot be paid on the player's turn";
    EXPECT_FLOAT_EQ(slots[1].picture->getOpacity(), 1.f);
    run(0, false, 20.f, 1);
    EXPECT_FLOAT_EQ(slots[0].picture->getOpacity(), 0.65f) << "outside the turn the cost is not checked";
}

TEST_F(HudUpdateTest, spectatorSeesNoPlayerControls)
{
    state.zone.enabled = true;
    state.zone.points = 5;
    state.zone.scores = {0, 2, 1};
    hud->setSurrenderEnabled(true);
    // Viewer -1 is a spectator: no spell, emote, ready or surrender controls. The hovered fighter
    // 1 fills the fighter label. Scores index the teams: blue 2, red 1.
    run(-1, false, 20.f, -1, 1);
    EXPECT_EQ(utf8(hud->zoneLabel()->getText()), "Zone à tenir : bleus 2 - 1 rouges  (premier à 5)");
    EXPECT_FALSE(hud->spellSlots()[0].picture->isVisible());
    EXPECT_FALSE(hud->emotesButton()->isVisible());
    EXPECT_FALSE(hud->readyButton()->isVisible());
    EXPECT_FALSE(hud->surrenderButton()->isVisible());
    EXPECT_EQ(utf8(hud->fighterLabel()->getText()).rfind("Bram (Garde)", 0), 0u);

    // Viewer 1 is on team 2, so the zone reads from that side, "votre équipe 1 - 2 adversaires".
    // The surrender button shows, but end turn waits for the viewer's own turn.
    run(1, false, 20.f);
    EXPECT_EQ(utf8(hud->zoneLabel()->getText()), "Zone à tenir : votre équipe 1 - 2 adversaires  (premier à 5)");
    EXPECT_TRUE(hud->surrenderButton()->isVisible());
    EXPECT_FALSE(hud->endTurnButton()->isVisible());
    run(0, true, 20.f);
    EXPECT_TRUE(hud->endTurnButton()->isVisible());
}

TEST_F(HudUpdateTest, readyButtonFollowsTheViewersReadyFlag)
{
    state.phase = Phase::PLACEMENT;
    std::vector<bool> asked;
    hud->ready = [&](bool wanted) { asked.push_back(wanted); };
    run(0, false, 20.f);
    EXPECT_TRUE(hud->readyButton()->isVisible());
    // Once the viewer is ready the button reads "Annuler", and a press asks for false.
    state.findFighter(0)->ready = true;
    run(0, false, 20.f);
    EXPECT_EQ(utf8(hud->readyButton()->getText()), "Annuler");
    hud->readyButton()->onPress.emit();
    EXPECT_EQ(asked, std::vector<bool>{false});
}

} // namespace

namespace {

bool overlaps(const ui::Widget::Ptr& a, const ui::Widget::Ptr& b)
{
    // Rectangles come from each widget's position and size.
    const sf::FloatRect ra(a->getPosition(), a->getSize());
    const sf::FloatRect rb(b->getPosition(), b->getSize());
    return ra.intersects(rb);
}

TEST_F(HudUpdateTest, aSmallWindowAtTheLargestTextKeepsTheTopAndBottomRowsApart)
{
    // The largest text in an 800 x 600 window; each card's name must also leave 10 pixels of its
    // panel's width.
    ClientSettings::instance().textScale = 130;
    hud->setSurrenderEnabled(true);
    for (int frame = 0; frame < 2; ++frame) {
        hud->layout(800, 600);
        run(0, true, 20.f, -1, 1);
    }
    EXPECT_FALSE(overlaps(hud->turnOrderPanel(), hud->fighterPanel()));
    EXPECT_FALSE(overlaps(hud->turnOrderPanel(), hud->headerLabel()));
    EXPECT_FALSE(overlaps(hud->surrenderButton(), hud->helpButton()));
    EXPECT_FALSE(overlaps(hud->surrenderButton(), hud->emotesButton()));
    EXPECT_FALSE(overlaps(hud->surrenderButton(), hud->turnOrderPanel()));
    EXPECT_FALSE(overlaps(hud->surrenderButton(), hud->fighterPanel()));
    EXPECT_FALSE(overlaps(hud->surrenderButton(), hud->combatLog()));
    for (const auto& card : hud->turnCards())
        EXPECT_LE(card.name->getSize().x + 10, hud->turnOrderPanel()->getSize().x);
}

// At enlarged text in a short window the turn order would reach far down over the map: the cards then leave out
// their last row while every status fits beside its card's points, and take it back as soon as one does not.
TEST_F(HudUpdateTest, theTurnCardsLeaveOutTheirLastRowOnlyInAShortWindowAtEnlargedText)
{
    // Four fighters, two on each team, in the turn order 0 to 3.
    std::vector<Fighter> four;
    for (int id = 0; id < 4; ++id) {
        four.push_back(fighter(id, 1 + id / 2, Cell(id, 1)));
        four.back().name = "Combattant" + std::to_string(id);
    }
    state = fightState(four, {0, 1, 2, 3});
    struct Case {
        const char* what;
        unsigned w, h;
        int textScale;
        std::vector<std::string> effects; // on the last card
        bool lastRow;
    };
    const Case cases[] = {
        {"first text size, short window", 1024, 768, 100, {}, true},
        {"larger text, tall window", 1920, 1080, 115, {}, true},
        {"largest text, short window", 1024, 768, 130, {}, false},
        {"larger text, 1280x720", 1280, 720, 115, {}, false},
        {"a short status fits beside the points", 1024, 768, 130, {"Gelé"}, false},
        {"a long status needs its row", 1024, 768, 130, {"Gelé", "Marqué", "Déséquilibré", "Enraciné", "Brûlure"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientSettings::instance().textScale = c.textScale;
        Fighter& last = *state.findFighter(3);
        last.effects.clear();
        for (const std::string& name : c.effects)
            last.effects.push_back(stateOf(static_cast<int>(last.effects.size()) + 1, name));
        for (int frame = 0; frame < 2; ++frame) {
            hud->layout(c.w, c.h);
            run();
        }
        const float s = static_cast<float>(c.textScale) / 100.f;
        // A card is 74 high with its last row and 56 without, times the text scale. At 130 %
        // without it, U = 72.8 and the panel is 4 × (72.8 + 6) + 12 = 327.2 high.
        const float U = (c.lastRow ? 74.f : 56.f) * s;
        ASSERT_EQ(hud->turnCards().size(), 4u);
        EXPECT_NEAR(hud->turnOrderPanel()->getSize().y, 4 * (U + 6) + 12, 0.01f);
        for (std::size_t i = 0; i < 4; ++i) {
            const BattleHud::TurnCard& card = hud->turnCards()[i];
            EXPECT_NEAR(card.card->getSize().y, U, 0.01f) << i;
            // Cards are stacked 6 apart from a top margin of 6: card i starts at 6 + i (U + 6).
            EXPECT_NEAR(card.card->getPosition().y, 6 + static_cast<float>(i) * (U + 6), 0.01f) << i;
            // The bars stay below the points, and every shown text inside its card.
            const float barTop = card.barBackground->getPosition().y;
            EXPECT_LE(card.hp->getPosition().y + card.hp->getSize().y, barTop + 0.5f) << i;
            for (const auto& label : {card.name, card.hp, card.points, card.status}) {
                if (!label->isVisible())
                    continue;
                EXPECT_LE(label->getPosition().x + label->getSize().x, card.card->getSize().x) << i;
                EXPECT_LE(label->getPosition().y + label->getSize().y, U + 0.5f) << i;
            }
        }
        const BattleHud::TurnCard& card = hud->turnCards()[3];
        EXPECT_EQ(card.status->isVisible(), !c.effects.empty());
        if (!c.effects.empty()) {
            // With the row kept, the status lies below the HP line; without it, the status sits
            // beside the HP line, no more than 1.5 lower.
            const float y = card.status->getPosition().y;
            EXPECT_EQ(c.lastRow ? y > card.hp->getPosition().y + 1.5f : y < card.hp->getPosition().y + 1.5f, true)
                << "status at y " << y << ", points at y " << card.hp->getPosition().y;
        }
    }
}

// However long a fighter's name or list of effects, in every window and at every text size, each line of a turn
// card ends inside its card, clear of the frame and of the other lines: what does not fit is cut short with "…",
// keeping the line's beginning, and a line that fits is shown whole.
TEST_F(HudUpdateTest, everyLineOfATurnCardStaysInsideItsCard)
{
    // Longer class names make the cards' name lines harder to fit.
    data.classes[0].name = "Protecteur";
    data.classes[1].name = "Guerrier";
    struct Effects {
        const char* what;
        std::vector<std::string> names;
    };
    const Effects lists[] = {
        {"a Protecteur on guard", {"Inébranlable", "Posture défensive", "Posture défensive"}},
        {"long effects, more than a card lists",
         {"Bouclier de l'aube éternelle", "Marque du chasseur implacable", "Déséquilibré", "Enracinement profond",
          "Brûlure"}},
        {"one effect longer than a card", {"Malédiction de la forteresse engloutie sous les marées d'automne"}},
        {"a short status", {"Gelé"}},
    };
    struct Size {
        unsigned w, h;
    };
    std::vector<Fighter> four;
    for (int id = 0; id < 4; ++id) {
        four.push_back(fighter(id, 1 + id / 2, Cell(id, 1)));
        four.back().ready = true;
    }
    four[0].name = "Ysolde-Éléonore de Montfaucon";
    four[0].shield = 120;
    four[1].name = "Maximilienne Aurore";
    four[2].name = "Bartholomé Croc-de-Fer";
    four[3].name = "Guillemette Durand";
    // The last fighter is disconnected, so its status starts with "Déconnecté".
    four[3].connected = false;
    for (const Effects& list : lists) {
        for (Fighter& one : four) {
            one.effects.clear();
            for (const std::string& name : list.names)
                one.effects.push_back(stateOf(static_cast<int>(one.effects.size()) + 1, name));
        }
        for (const int percent : {100, 115, 130}) {
            ClientSettings::instance().textScale = percent;
            for (const Size size : {Size{1024, 768}, Size{1280, 720}, Size{1600, 900}, Size{1920, 1080}}) {
                for (const bool colourBlind : {false, true}) {
                    for (const Phase phase : {Phase::FIGHT, Phase::PLACEMENT}) {
                        SCOPED_TRACE(std::string(list.what) + ", " + std::to_string(size.w) + "x" +
                                     std::to_string(size.h) + " at " + std::to_string(percent) + " %" +
                                     (colourBlind ? ", colour-blind" : "") +
                                     (phase == Phase::PLACEMENT ? ", placement" : ""));
                        sk::Palette::setColorBlind(colourBlind);
                        state = fightState(four, {0, 1, 2, 3});
                        state.phase = phase;
                        for (int frame = 0; frame < 2; ++frame) {
                            hud->layout(size.w, size.h);
                            run();
                        }
                        ASSERT_EQ(hud->turnCards().size(), 4u);
                        for (std::size_t i = 0; i < 4; ++i) {
                            const BattleHud::TurnCard& card = hud->turnCards()[i];
                            // The inner area is the card less its border on each side. A card
                            // without borders uses default borders.
                            const float frame = card.card->getRenderer()->getBorders().value_or(ui::Borders()).left;
                            const sf::FloatRect outer = sktest::rectOf(*card.card);
                            const sf::FloatRect inner(outer.left + frame, outer.top + frame,
                                                      outer.width - 2 * frame, outer.height - 2 * frame);
                            // Only visible labels with text are checked: each must lie inside the
                            // inner area, and no two may overlap.
                            std::vector<ui::Label::Ptr> shown;
                            for (const auto& label : {card.name, card.symbol, card.hp, card.shield, card.points,
                                                      card.status})
                                if (label->isVisible() && !label->getText().isEmpty())
                                    shown.push_back(label);
                            for (std::size_t a = 0; a < shown.size(); ++a) {
                                const sf::FloatRect place = sktest::rectOf(*shown[a]);
                                EXPECT_TRUE(sktest::inside(place, inner))
                                    << "card " << i << ": \"" << utf8(shown[a]->getText()) << "\" "
                                    << sktest::describe(place) << " past " << sktest::describe(inner);
                                for (std::size_t b = a + 1; b < shown.size(); ++b)
                                    EXPECT_FALSE(sktest::overlap(place, sktest::rectOf(*shown[b])))
                                        << "card " << i << ": \"" << utf8(shown[a]->getText()) << "\" meets \""
                                        << utf8(shown[b]->getText()) << "\"";
                            }
                        }
                        // The marks that tell whose card it is and who is ready outlast the name.
                        const std::string mine = utf8(hud->turnCards()[0].name->getText());
                        EXPECT_NE(mine.find(phase == Phase::PLACEMENT ? " (vous)  PRÊT" : " (vous)"),
                                  std::string::npos)
                            << mine;
                        // A status is its full text, or its beginning followed by "…".
                        std::string whole = "Déconnecté  ";
                        // The expected full status is "Déconnecté", two spaces, then at most
                        // kMaxCardEffects names, each followed by " 2". Any further effects become
                        // ", +" and their count.
                        for (std::size_t e = 0; e < list.names.size() && e < BattleHud::kMaxCardEffects; ++e)
                            whole += (e > 0 ? ", " : "") + list.names[e] + " 2";
                        if (list.names.size() > BattleHud::kMaxCardEffects)
                            whole += ", +" + std::to_string(list.names.size() - BattleHud::kMaxCardEffects);
                        std::string status = utf8(hud->turnCards()[3].status->getText());
                        const std::string ellipsis = "…";
                        // A trailing "…" is removed; what remains must be the start of the full
                        // status. The short "Gelé" must fit whole.
                        if (status.size() > ellipsis.size() &&
                            status.compare(status.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
                            status.resize(status.size() - ellipsis.size());
                        EXPECT_EQ(status, whole.substr(0, status.size()));
                        if (list.names.size() == 1 && list.names[0] == "Gelé") {
                            EXPECT_EQ(status, whole);
                        }
                    }
                }
            }
        }
    }
}

// The help gives way to the options where the mouse rests: a spell slot that was under the help then lies under the
// mouse, and its tip must not stand over the options. Once they close, the tip shows again after the usual rest.
TEST_F(HudUpdateTest, theSpellBarsTipsStayHiddenWhileTheHelpOrTheOptionsAreOpen)
{
    // The gui is given the window's size before any mouse movement is sent to it.
    gui.setSize({1280.f, 720.f});
    run();
    const BattleHud::SpellSlot& slot = hud->spellSlots()[0];
    ASSERT_TRUE(slot.picture->isVisible());
    const sf::Vector2f at = slot.picture->getAbsolutePosition() + slot.picture->getSize() / 2.f;
    const auto frame = [&] {
        hud->layout(1280, 720);
        // Each frame lays out and lets two seconds pass, long enough for the tip's usual rest.
        gui.updateTime(sf::seconds(2.f));
    };
    // The mouse rests on the centre of the first spell slot.
    gui.handleEvent(uitest::mouseMove(static_cast<int>(at.x), static_cast<int>(at.y)));
    frame();
    ASSERT_EQ(gui.getShownToolTip(), slot.tooltip) << "the tip shows after a rest on the slot";

    hud->toggleHelp();
    frame();
    EXPECT_EQ(gui.getShownToolTip(), nullptr) << "help open";
    hud->helpPanel().optionsButton()->onPress.emit();
    ASSERT_TRUE(hud->optionsPanel().isVisible());
    frame();
    EXPECT_EQ(gui.getShownToolTip(), nullptr) << "options open";
    hud->optionsPanel().closeButton()->onPress.emit();
    // Closing the options leaves no overlay open, so the same slot's tip shows again after the
    // next frame.
    ASSERT_FALSE(hud->overlayShown());
    frame();
    EXPECT_EQ(gui.getShownToolTip(), slot.tooltip) << "both closed";
}

// A screen adds its own panel once its HUD is made, and the help may already be open (from the command line):
// the next layout brings the open overlay back above it.
TEST_F(HudUpdateTest, anOpenHelpOrOptionsStaysAboveAPanelAddedAfterIt)
{
    // Both rounds leave no overlay open, so the second round starts clean.
    for (const bool options : {false, true}) {
        SCOPED_TRACE(options ? "options" : "help");
        hud->toggleHelp();
        if (options)
            hud->helpPanel().optionsButton()->onPress.emit();
        const ui::Panel::Ptr& overlay = options ? hud->optionsPanel().panel() : hud->helpPanel().panel();
        ASSERT_TRUE(overlay->isVisible());
        const ui::Panel::Ptr screenPanel = ui::Panel::create({300.f, 200.f});
        gui.add(screenPanel);
        ASSERT_EQ(gui.getWidgets().back(), screenPanel);
        // Layout alone must bring the open overlay back above the panel added after it, to the end
        // of the gui's widgets.
        hud->layout(1280, 720);
        EXPECT_EQ(gui.getWidgets().back(), overlay);
        if (options)
            hud->optionsPanel().closeButton()->onPress.emit();
        else
            hud->toggleHelp();
        ASSERT_FALSE(hud->overlayShown());
    }
}

} // namespace
