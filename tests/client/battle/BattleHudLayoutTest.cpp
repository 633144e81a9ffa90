/*
 * Tests where the battle HUD puts its parts: each widget's place for a window size, how the combat
 * log gives way to the spell bar and to a screen's panel, how the text scale resizes parts, the
 * end-of-fight table, the ping wheel, and the options panel's saving. Most tests use the fixture's
 * `hud`; others build their own `ui::Gui` and `BattleHud` for each combination. Each calls
 * `layout` with a window size before it reads places back through the `sktest` rect helpers.
 * Settings go through the `ClientSettings` singleton, which tests set before they build, rebuild
 * or press a button. The last test runs a table of HUD states, each with a show and a hide step,
 * over every seat, size, crowd and text scale, and checks the shown parts.
 */
#include "HudParts.h"
#include "HudSeating.h"
#include "HudTestSupport.h"
#include "tools/BlockedFile.h"

#include "client/battle/BattleHud.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
#include "client/ui/EditBox.h"
#include "client/ui/String.h"
#include "support/LayoutRects.h"

#include <gtest/gtest.h>

namespace {

// Turns an `sf::String` into UTF-8, so that the expectations compare with plain literals, accents
// included.
std::string utf8(const sf::String& text)
{
    return ui::toUtf8(text);
}

class HudTest : public hudtest::HudFixture {};

// Checks both coordinates of the widget's position; `what` names the widget in a failure.
void expectAt(const ui::Widget::Ptr& widget, float x, float y, const char* what)
{
    EXPECT_FLOAT_EQ(widget->getPosition().x, x) << what;
    EXPECT_FLOAT_EQ(widget->getPosition().y, y) << what;
}

TEST_F(HudTest, layoutPlacesEveryWidgetForTheWindowSize)
{
    struct Size {
        unsigned w;
        unsigned h;
    };
    for (const Size size : {Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        const float w = static_cast<float>(size.w);
        const float h = static_cast<float>(size.h);
        hud->layout(size.w, size.h);
        // The spell bar's left edge centres a 704-wide row. At 1280x720: left = 288, Y = 630, B =
        // 616, the slots sit at 288, 370, 452 and 534, and "end turn" sits at 626, 638.
        const float left = (w - 704) / 2;
        const float Y = h - 90;
        const float B = left + 328;
        expectAt(hud->turnOrderPanel(), w - 380 - 15, 15, "turn order");
        expectAt(hud->fighterPanel(), 15, 15, "fighter panel");
        for (std::size_t i = 0; i < 4; ++i) {
            const float X = left + 82 * static_cast<float>(i);
            expectAt(hud->spellSlots()[i].picture, X, Y, "slot");
            expectAt(hud->spellSlots()[i].shortcut, X + 4, Y + 2, "shortcut");
        }
        expectAt(hud->endTurnButton(), B + 10, Y + 8, "end turn");
        expectAt(hud->emotesButton(), B + 190, Y + 8, "emotes");
        expectAt(hud->helpButton(), B + 310, Y + 8, "help");
        expectAt(hud->emotePanel(), B + 80, Y - 244, "emote panel");
        // Ties the panel to its button. At B + 80 + 220 and B + 190 + 110 both sides come to B +
        // 300, so moving only one of them fails here.
        EXPECT_FLOAT_EQ(hud->emotePanel()->getPosition().x + 220, hud->emotesButton()->getPosition().x + 110);
        expectAt(hud->readyButton(), (w - 220) / 2, h - 90, "ready");
        expectAt(hud->endPanel(), (w - 520) / 2, (h - 220) / 2, "end panel");
        const sf::Vector2f controls = hud->controlsHintLabel()->getSize();
        // The mouse hints keep their corner unless they would run under the spell bar's buttons; then they sit
        // just below them.
        const sf::FloatRect hints = sktest::rectOf(*hud->controlsHintLabel());
        EXPECT_FLOAT_EQ(hints.left, w - controls.x - 15);
        // Only at 1920 wide is the hint line's top pinned to its corner. At the other sizes only
        // its left edge and its clearance from the three buttons are checked.
        if (size.w == 1920) {
            EXPECT_FLOAT_EQ(hints.top, h - controls.y - 10);
        }
        for (const ui::Widget::Ptr& button : {ui::Widget::Ptr(hud->endTurnButton()),
                                              ui::Widget::Ptr(hud->emotesButton()), ui::Widget::Ptr(hud->helpButton())})
            EXPECT_FALSE(sktest::overlap(hints, sktest::rectOf(*button))) << sktest::describe(hints);
        // Where the corner place would cover "?" (800 wide), the surrender button goes under the fighter panel.
        const bool crowded = w - 165 < B + 310 + 56 + 10;
        // Built from the fighter label's height, so this place follows the text scale.
        const float underFighterPanel = 15 + hud->fighterLabel()->getSize().y + 16 + 8;
        expectAt(hud->surrenderButton(), crowded ? 15 : w - 165, crowded ? underFighterPanel : h - controls.y - 56,
                 "surrender");
        // Proves that the two branches of the surrender check both run, the crowded one only at
        // 800 wide.
        EXPECT_EQ(crowded, size.w == 800);
        expectAt(hud->leaveButton(), w - 165, h - controls.y - 56, "leave");
        // Nothing of the bottom row reaches past the window.
        EXPECT_LE(hud->helpButton()->getPosition().x + 56, w);
        EXPECT_LE(hud->controlsHintLabel()->getPosition().y + controls.y, h);
    }
}

TEST_F(HudTest, combatLogKeepsItsCornerWhereTheSpellBarLeavesRoomAndElseNarrowsOrRises)
{
    struct Case {
        unsigned w, h;
        sf::FloatRect log;
        const char* what;
    };
    // Traced numbers. Risen logs end 140 above the window's foot (460, 628, 580). Corner logs end
    // 15 above it (685 + 200 = 885 at 900). At 1600, left = 448, and 15 + 425 leaves an 8-pixel
    // gap. At 1613, left = 454.5, and 440 would reach 455, so the log narrows to 431.5. At 1614,
    // left = 455 and the full 440 ends exactly there. At 800 the emote panel starts at 456, and 15
    // + 433 again leaves 8.
    const Case cases[] = {
        {800, 600, {15, 260, 433, 200}, "rises above the hint line and ends before the emote panel"},
        {1024, 768, {15, 428, 440, 200}, "rises above the hint line"},
        {1280, 720, {15, 380, 440, 200}, "rises above the hint line"},
        {1600, 900, {15, 685, 425, 200}, "narrows to end before the first slot"},
        {1613, 900, {15, 685, 431.5f, 200}, "narrows to end before the first slot"},
        {1614, 900, {15, 685, 440, 200}, "the corner, ending where the spell bar starts"},
        {1920, 1080, {15, 865, 440, 200}, "the corner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + ": " + c.what);
        hud->layout(c.w, c.h);
        // Compares all four fields of the rect exactly, with no tolerance.
        EXPECT_EQ(sktest::rectOf(*hud->combatLog()), c.log) << sktest::describe(sktest::rectOf(*hud->combatLog()));
    }
}

// The log clips its lines to its own box, so a box that meets nothing else of the HUD keeps every line in view.
TEST_F(HudTest, noLogLineMeetsAnotherPartOfTheHudAndTheLogShowsEightLines)
{
    struct Size {
        unsigned w, h;
    };
    struct Scale {
        int percent;
        int effects;
    };
    // Forty lines are far more than the box holds, so the log has to scroll.
    constexpr int lines = 40;
    // Each text scale comes with its own effect count for the crowded fighter panel.
    for (const Scale scale : {Scale{100, 7}, Scale{150, 2}}) {
        ClientSettings::instance().textScale = scale.percent;
        const sk::battle::BattleState fight = hudtest::crowdedFight(scale.effects);
        for (const Size size : {Size{1024, 768}, Size{1280, 720}, Size{1600, 900}, Size{1920, 1080}}) {
            for (const hudtest::Seating seating : hudtest::kSeatings) {
                SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " at " +
                             std::to_string(scale.percent) + " %, " + seating.name);
                // A fresh window and HUD for each combination, so that no place or scroll carries
                // over from the one before.
                ui::Gui window;
                window.setSize({static_cast<float>(size.w), static_cast<float>(size.h)});
                BattleHud shown(&window, hudtest::font());
                hudtest::seat(shown, seating.seat, size.w, size.h, fight);
                for (int i = 0; i < lines; ++i)
                    shown.log(ui::fromUtf8("Bram subit 12 dommages (ligne " + std::to_string(i) + ")"),
                              sf::Color::White);

                const ui::ChatBox& log = *shown.combatLog();
                const sf::FloatRect place = sktest::rectOf(log);
                EXPECT_TRUE(sktest::inside(place, sf::FloatRect(0, 0, static_cast<float>(size.w),
                                                                static_cast<float>(size.h))))
                    << sktest::describe(place);
                // Lists the shown widgets over the log's box, the log itself left out; any name in
                // the list is a collision.
                EXPECT_EQ(sktest::shownWidgetsOver(window, place, {shown.combatLog()}), std::vector<std::string>{})
                    << "the log " << sktest::describe(place);
                // Every line is one row high; the rows in view are the view's height over a row's.
                const float row = log.getContentHeight() / lines;
                // The content past the scroll offset, counted in rows, must reach the least line
                // count; the 0.01 absorbs float rounding.
                EXPECT_GE((log.getContentHeight() - log.getScrollOffset()) / row,
                          static_cast<float>(BattleHud::kLogMinLines) - 0.01f);
            }
        }
    }
}

// A screen's own panel hanging from the top left (a puzzle's goal under the fighter panel) takes the risen log's
// top, down to its least lines; one beside the log's columns, or none, leaves it whole.
TEST_F(HudTest, aScreenPanelOverTheRisenLogTakesItsTopButNotItsLeastLines)
{
    constexpr int lines = 40;
    for (int i = 0; i < lines; ++i)
        hud->log("ligne " + std::to_string(i), sf::Color::White);
    // The same rows-in-view sum as the previous test, read afresh at each call after the log has
    // moved.
    const auto rowsInView = [&] {
        const ui::ChatBox& log = *hud->combatLog();
        return (log.getContentHeight() - log.getScrollOffset()) / (log.getContentHeight() / lines);
    };
    hud->layout(1280, 720);
    // The risen log at 1280x720, whose foot, at 580, no screen panel moves.
    const sf::FloatRect whole(15, 380, 440, 200);
    struct Case {
        sf::FloatRect panel;
        float logTop;
        const char* what;
    };
    // A panel ending at 360 leaves the top at 380. One ending at 400 pushes it to 408, an 8-pixel
    // gap, with height 172. One starting at x 465 lies past the log's right edge at 455. The empty
    // rect stands for no panel.
    const Case cases[] = {
        {{15, 160, 520, 200}, 380, "ends above the log"},
        {{15, 160, 520, 240}, 408, "hangs into the log's top"},
        {{465, 52, 520, 600}, 380, "beside the log"},
        {{}, 380, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hud->keepClearOfScreenPanel(c.panel);
        const sf::FloatRect log = sktest::rectOf(*hud->combatLog());
        // Only the top and the height vary; the foot stays at 580 in every case.
        EXPECT_EQ(log, sf::FloatRect(15, c.logTop, 440, 580 - c.logTop)) << sktest::describe(log);
        EXPECT_FALSE(sktest::overlap(log, c.panel)) << sktest::describe(log);
    }
    // A panel reaching further down than the least lines allow leaves them all the same.
    hud->keepClearOfScreenPanel({15, 160, 520, 400});
    EXPECT_NEAR(rowsInView(), static_cast<float>(BattleHud::kLogMinLines), 0.01f);
    EXPECT_FLOAT_EQ(hud->combatLog()->getPosition().y + hud->combatLog()->getSize().y, whole.top + whole.height);
    // The corner of a wide window is far below any top panel: it keeps its place.
    hud->layout(1920, 1080);
    EXPECT_EQ(sktest::rectOf(*hud->combatLog()), sf::FloatRect(15, 865, 440, 200));
}

TEST_F(HudTest, textScaleWidensTheTurnOrderAndRescalesTexts)
{
    auto& settings = ClientSettings::instance();
    int changes = 0;
    hud->optionsChanged = [&] { ++changes; };
    hud->layout(1280, 720);
    // Pressing text-size button 2 also sets 130, as the failing-save test shows, so both routes
    // agree here.
    settings.textScale = 130;
    hud->optionsPanel().textSizeButtons()[2]->onPress.emit();
    EXPECT_EQ(changes, 1);
    // At 100 % the turn order is 380 wide (w - 380 - 15 in the layout test); at 130 % it is 470,
    // hence 1280 - 470 - 15.
    EXPECT_FLOAT_EQ(BattleHud::turnOrderWidth(), 470);
    expectAt(hud->turnOrderPanel(), 1280 - 485, 15, "turn order at 130 %");
    EXPECT_EQ(hud->combatLog()->getTextSize(), 18u);
    EXPECT_EQ(hud->fighterLabel()->getTextSize(), 20u);
    EXPECT_FLOAT_EQ(hud->fighterLabel()->getMaximumTextWidth(), 403);
    EXPECT_EQ(hud->spellSlots()[0].tooltip->getTextSize(), 20u);
}

TEST_F(HudTest, pingWheelStaysInsideTheWindow)
{
    hud->layout(800, 600);
    struct Case {
        float mx, my, x, y;
    };
    // The results fit a 320x170 wheel centred on the mouse and held inside the window. At 400, 300
    // it gives 240, 215. At 790, 590 it would end past the window, so it stops at 800 - 320 and
    // 600 - 170. At 10, 10 it is held at the origin.
    for (const Case c : {Case{10, 10, 0, 0}, Case{790, 590, 480, 430}, Case{400, 300, 240, 215}}) {
        hud->openPingWheel(c.mx, c.my);
        EXPECT_TRUE(hud->isPingWheelOpen());
        expectAt(hud->pingWheel(), c.x, c.y, "wheel");
    }
    int chosen = -1;
    hud->ping = [&](int kind) { chosen = kind; };
    // Child 3 is the "Danger" button, and pressing it reports kind 3 and closes the wheel.
    auto danger = std::dynamic_pointer_cast<ui::Button>(hud->pingWheel()->getWidgets()[3]);
    ASSERT_NE(danger, nullptr);
    EXPECT_EQ(utf8(danger->getText()), "Danger");
    danger->onPress.emit();
    EXPECT_EQ(chosen, 3);
    EXPECT_FALSE(hud->isPingWheelOpen());
}

TEST_F(HudTest, endPanelGeometry)
{
    hud->layout(1280, 720);
    // With no rows, the panel is 660x220, and the close button reads "Fermer", centred at (660 -
    // 160) / 2 = 250.
    hud->showEnd("Victoire", "Court.", true, {});
    EXPECT_FLOAT_EQ(hud->endPanel()->getSize().x, 660);
    EXPECT_FLOAT_EQ(hud->endPanel()->getSize().y, 220);
    ASSERT_NE(hud->endCloseButton(), nullptr);
    EXPECT_EQ(utf8(hud->endCloseButton()->getText()), "Fermer");
    expectAt(hud->endCloseButton(), (660 - 160) / 2, 160, "close");
    expectAt(hud->endPanel(), (1280 - 660) / 2, (720 - 220) / 2, "panel centred");

    // Two rows per team; only row 1 is marked best and has achievements.
    std::vector<BattleHud::EndRow> rows(4);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].name = ui::fromUtf8("Joueur " + std::to_string(i));
        rows[i].team = i < 2 ? 1 : 2;
    }
    rows[1].best = true;
    rows[1].achievements = "Premier sang";
    rows[1].achievementDetails = "Premier KO du combat";
    bool replayed = false;
    hud->replay = [&] { replayed = true; };
    hud->showEnd("Défaite", "Court.", false, rows);
    const float A = 160;
    EXPECT_FLOAT_EQ(hud->endPanel()->getSize().x, 760);
    // Four rows at A + 28 ... with one achievements line: buttons 22 pixels lower than A + 160.
    expectAt(hud->endReplayButton(), 760.f / 2 - 170, A + 160 + 22, "replay");
    expectAt(hud->endCloseButton(), 760.f / 2 + 10, A + 160 + 22, "close beside replay");
    // After the second `showEnd`, with rows and a loss, the close button reads "Retour", beside
    // the replay button.
    EXPECT_EQ(utf8(hud->endCloseButton()->getText()), "Retour");
    EXPECT_FLOAT_EQ(hud->endPanel()->getSize().y, A + 160 + 22 + 60);
    bool mvpFound = false;
    for (const auto& widget : hud->endPanel()->getWidgets()) {
        auto label = std::dynamic_pointer_cast<ui::Label>(widget);
        if (label != nullptr && utf8(label->getText()) == "Joueur 1   MVP") {
            mvpFound = true;
            EXPECT_EQ(label->getRenderer()->getTextColor(), sf::Color(255, 215, 70));
            // Row 1 lies at A + 28 + 28 × 1, and its text carries the "   MVP" mark in gold.
            EXPECT_FLOAT_EQ(label->getPosition().y, A + 28 + 28);
        }
        if (label != nullptr && utf8(label->getText()) == "Joueur 2") {
            // Row 2 would lie at A + 28 + 56, but it is 22 lower because row 1 above it has an
            // achievements line.
            EXPECT_FLOAT_EQ(label->getPosition().y, A + 28 + 56 + 22);
        }
    }
    EXPECT_TRUE(mvpFound);
    hud->endReplayButton()->onPress.emit();
    EXPECT_TRUE(replayed);
}

// A name too long for its column ends, cut short with "…", before the damage column, and the best player's keeps
// its mark; a name that fits is shown whole.
TEST_F(HudTest, theEndTablesNamesEndBeforeTheDamageColumn)
{
    hud->layout(1024, 768);
    std::vector<BattleHud::EndRow> rows(3);
    rows[0].name = ui::fromUtf8("Ysolde-Éléonore de Montfaucon-Lavergne (Protecteur)");
    rows[0].best = true;
    rows[1].name = ui::fromUtf8("Bartholomé Croc-de-Fer de la Tour d'Auvergne (Guerrier)");
    rows[2].name = ui::fromUtf8("Bram (Mage)");
    hud->showEnd(ui::fromUtf8("Victoire !"), ui::fromUtf8("Court."), true, rows);
    float damageColumn = 0;
    std::vector<ui::Label::Ptr> names;
    for (const auto& widget : hud->endPanel()->getWidgets()) {
        auto label = std::dynamic_pointer_cast<ui::Label>(widget);
        if (label == nullptr)
            continue;
        if (utf8(label->getText()) == "Dégâts")
            damageColumn = label->getPosition().x;
        else if (label->getPosition().x == 20 && label->getPosition().y > 100 && utf8(label->getText()) != "Combattant")
            names.push_back(label);
    }
    ASSERT_EQ(names.size(), 3u);
    for (const auto& name : names)
        EXPECT_LT(name->getPosition().x + name->getSize().x, damageColumn) << utf8(name->getText());
    const std::string best = utf8(names[0]->getText());
    // `rfind` at position 0 tests that the name starts with its own beginning.
    EXPECT_EQ(best.rfind("Ysolde-Éléonore", 0), 0u) << best;
    // The cut falls before the mark: the ellipsis comes first, then "   MVP", whole.
    EXPECT_NE(best.find("…   MVP"), std::string::npos) << best;
    EXPECT_NE(utf8(names[1]->getText()).find("…"), std::string::npos);
    EXPECT_EQ(utf8(names[2]->getText()), "Bram (Mage)");
}

// The mouse resting on a row's achievements shows their details whole, inside the window, at every window size and
// text size, for the rows at the table's foot too.
TEST_F(HudTest, theEndTablesAchievementTipsShowInsideTheWindow)
{
    struct Size {
        unsigned w, h;
    };
    std::vector<BattleHud::EndRow> rows(4);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].name = ui::fromUtf8("Combattant " + std::to_string(i));
        rows[i].achievements = ui::fromUtf8("Premier sang · Gardien de la zone · Inébranlable");
        rows[i].achievementDetails =
            ui::fromUtf8("Premier sang : met le premier adversaire hors combat du combat entier\nGardien de la zone : "
                         "tient la zone pendant cinq tours de suite sans la quitter\nInébranlable : finit le combat "
                         "sans avoir été déplacé une seule fois par un adversaire");
    }
    for (const int percent : {100, 130}) {
        ClientSettings::instance().textScale = percent;
        for (const Size size : {Size{1024, 768}, Size{1280, 720}}) {
            ui::Gui window;
            window.setSize({static_cast<float>(size.w), static_cast<float>(size.h)});
            BattleHud shown(&window, hudtest::font());
            shown.layout(size.w, size.h);
            shown.showEnd(ui::fromUtf8("Victoire !"), ui::fromUtf8("Court."), true, rows);
            int tips = 0;
            for (const auto& widget : shown.endPanel()->getWidgets()) {
                // Only the achievement lines carry a tooltip, one per row, as the count of 4 below
                // checks.
                if (widget->getToolTip() == nullptr)
                    continue;
                ++tips;
                SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " at " + std::to_string(percent) +
                             " %, line at " + sktest::describe(sktest::rectOf(*widget)));
                const sf::FloatRect line = sktest::rectOf(*widget);
                sf::Event moved{};
                moved.type = sf::Event::MouseMoved;
                // The mouse rests 4 pixels inside the line's bottom-right corner, so the tips of
                // the lowest rows open near the window's foot.
                moved.mouseMove.x = static_cast<int>(line.left + line.width - 4);
                moved.mouseMove.y = static_cast<int>(line.top + line.height - 4);
                window.handleEvent(moved);
                // Advances the GUI's clock by a second before the shown tooltip is asked for.
                window.updateTime(sf::seconds(1));
                ASSERT_EQ(window.getShownToolTip(), widget->getToolTip());
                const sf::FloatRect tip = window.getShownToolTipRect();
                EXPECT_TRUE(sktest::inside(tip, sf::FloatRect(0, 0, static_cast<float>(size.w),
                                                              static_cast<float>(size.h))))
                    << sktest::describe(tip);
            }
            EXPECT_EQ(tips, 4);
        }
    }
}

TEST_F(HudTest, aHostileRowListKeepsTheEndPanelInsideTheWindow)
{
    hud->layout(1280, 720);
    std::vector<BattleHud::EndRow> rows(5000);
    hud->showEnd("Fin", "Court.", false, rows);
    // 5000 rows are cut to `kMaxEndRows`; the height is the header, 28 per kept row, and the
    // margins, and it still fits in 720.
    EXPECT_FLOAT_EQ(hud->endPanel()->getSize().y, 160 + 28 + 28 * BattleHud::kMaxEndRows + 20 + 60);
    EXPECT_LE(hud->endPanel()->getSize().y, 720);
}

TEST_F(HudTest, titleModeAndLeaveButton)
{
    int leaves = 0;
    hud->leave = [&] { ++leaves; };
    hud->layout(1280, 720);
    // Outside title mode the leave button is 150x36.
    hud->showLeaveButton("Quitter");
    EXPECT_TRUE(hud->leaveButton()->isVisible());
    EXPECT_EQ(hud->leaveButton()->getSize(), sf::Vector2f(150, 36));
    hud->setMatchTitle("Bleus contre rouges");
    EXPECT_TRUE(hud->titleMode());
    // In title mode it grows to 180x50, centred: (1280 - 180) / 2 = 550, at 720 - 68 = 652.
    expectAt(hud->leaveButton(), (1280 - 180) / 2, 720 - 68, "leave in title mode");
    EXPECT_EQ(hud->leaveButton()->getSize(), sf::Vector2f(180, 50));
    // A narrow window keeps it centred, the combat log having risen out of its way, and lifts it clear of the
    // line of mouse hints.
    hud->layout(1024, 768);
    EXPECT_FLOAT_EQ(hud->leaveButton()->getPosition().x, (1024 - 180) / 2);
    EXPECT_FALSE(sktest::overlap(sktest::rectOf(*hud->leaveButton()), sktest::rectOf(*hud->combatLog())));
    EXPECT_FALSE(sktest::overlap(sktest::rectOf(*hud->leaveButton()), sktest::rectOf(*hud->controlsHintLabel())));
    hud->layout(1280, 720);
    hud->leaveButton()->onPress.emit();
    EXPECT_EQ(leaves, 1);
    hud->showEnd("Fin", "", false, {});
    // In title mode the close button reads "Retour à la liste" and is 240 wide; `setEndButtonText`
    // then replaces its text.
    EXPECT_EQ(utf8(hud->endCloseButton()->getText()), "Retour à la liste");
    EXPECT_FLOAT_EQ(hud->endCloseButton()->getSize().x, 240);
    hud->setEndButtonText(ui::fromUtf8("Retour à la liste (9)"));
    EXPECT_EQ(utf8(hud->endCloseButton()->getText()), "Retour à la liste (9)");
}

TEST_F(HudTest, helpPanelSizesFollowTheTextScale)
{
    struct Case {
        int scale;
        float width, second, optionsX, closeX;
    };
    // At 130 % the panel widens from 940 to 1060 and the second column moves from 480 to 540; the
    // close button shares the second column's x at both scales.
    for (const Case c : {Case{100, 940, 480, 300, 480}, Case{130, 1060, 540, 360, 540}}) {
        ClientSettings::instance().textScale = c.scale;
        // The panel is rebuilt after each scale change, before any size is read.
        hud->helpPanel().rebuild();
        EXPECT_FLOAT_EQ(hud->helpPanel().panel()->getSize().x, c.width);
        EXPECT_FLOAT_EQ(hud->helpPanel().rulesLabel()->getPosition().x, c.second);
        EXPECT_FLOAT_EQ(hud->helpPanel().optionsButton()->getPosition().x, c.optionsX);
        EXPECT_FLOAT_EQ(hud->helpPanel().closeButton()->getPosition().x, c.closeX);
    }
    const std::string rules = utf8(sk::HelpPanel::rulesText());
    EXPECT_NE(rules.find("- Un tour dure "), std::string::npos);
    const std::string commands = utf8(sk::HelpPanel::commandsText());
    EXPECT_NE(commands.find("Clic sur une case verte"), std::string::npos);
    EXPECT_NE(commands.find("Clic sur une case bleue"), std::string::npos);
}

TEST_F(HudTest, optionsAreSavedAtOnceAndReadBack)
{
    auto& options = hud->optionsPanel();
    int changes = 0;
    hud->optionsChanged = [&] { ++changes; };
    const std::string path = ClientSettings::instance().path();

    // Button 1 stands for 115 %: the preview becomes 17, and the pressed button turns gold.
    options.textSizeButtons()[1]->onPress.emit();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(options.previewLabel()->getTextSize(), 17u);
    EXPECT_EQ(options.textSizeButtons()[1]->getRenderer()->getBackgroundColor(), sf::Color(255, 215, 0));
    options.colorBlindBox()->setChecked(true);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(sk::Palette::colorBlind());
    options.turnAlertBox()->setChecked(false);
    options.seeThroughBox()->setChecked(false);

    // A second `ClientSettings` read from the same path sees every change, so each one was written
    // when it was made.
    ClientSettings reread(path);
    EXPECT_EQ(reread.textScale, 115);
    EXPECT_TRUE(reread.colorblind);
    EXPECT_FALSE(reread.turnAlert);
    EXPECT_FALSE(reread.seeThrough);

    // Showing the panel after the settings changed elsewhere shows them, saving nothing.
    ClientSettings::instance().textScale = 130;
    ClientSettings::instance().colorblind = false;
    const int before = changes;
    options.show();
    EXPECT_FALSE(options.colorBlindBox()->isChecked());
    EXPECT_EQ(options.previewLabel()->getTextSize(), 20u);
    EXPECT_EQ(changes, before);
    EXPECT_EQ(ClientSettings(path).textScale, 115);

    // A save never leaves a temporary file behind.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(HudTest, optionsThatCannotBeSavedSaySoActForThisRunAndAreWrittenByTheNextSave)
{
    auto& options = hud->optionsPanel();
    int changes = 0;
    hud->optionsChanged = [&] { ++changes; };
    const std::string path = ClientSettings::instance().path();
    EXPECT_EQ(utf8(options.saveFailureLabel()->getText()), "");

    // While the file is blocked, the save fails; the label gives the blocker's text, yet 130 %
    // takes effect for this run.
    sktest::BlockedFile blocked(path);
    options.textSizeButtons()[2]->onPress.emit();
    EXPECT_EQ(utf8(options.saveFailureLabel()->getText()), blocked.settingsFailureText());
    EXPECT_EQ(changes, 1) << "the new size is used all the same";
    EXPECT_EQ(ClientSettings::instance().textScale, 130);
    EXPECT_EQ(options.previewLabel()->getTextSize(), 20u);

    blocked.unblock();
    // Once the file is unblocked, the next change writes both the new colour-blind choice and the
    // 130 % that failed, and it clears the failure text.
    options.colorBlindBox()->setChecked(true);
    EXPECT_EQ(utf8(options.saveFailureLabel()->getText()), "");
    ClientSettings reread(path);
    EXPECT_EQ(reread.textScale, 130);
    EXPECT_TRUE(reread.colorblind);
}

TEST_F(HudTest, optionsPanelPlacement)
{
    struct Case {
        unsigned w, h;
        float x, y;
    };
    // At 1920x1080 the panel sits at 650, 240; a 600x500 window puts it at the origin.
    for (const Case c : {Case{600, 500, 0, 0}, Case{1920, 1080, 650, 240}}) {
        hud->optionsPanel().layout(c.w, c.h);
        expectAt(hud->optionsPanel().panel(), c.x, c.y, "options");
    }
}

} // namespace

namespace {

TEST_F(HudTest, optionsKeepAnInvalidSettingsFileAsBackupWhenTheyRewriteIt)
{
    const std::string path = hudtest::settingsFolder().file("broken.json");
    // Not JSON at all, so the settings read from it are not those of the file.
    sktest::writeFile(path, "pas du JSON");
    ClientSettings::instance() = ClientSettings(path);
    hud->optionsPanel().show();
    hud->optionsPanel().textSizeButtons()[2]->onPress.emit();
    // Rewriting the settings keeps the unreadable content, byte for byte, in the ".bak" file next
    // to it and writes the new scale.
    EXPECT_EQ(sktest::readFile(path + ".bak"), "pas du JSON");
    EXPECT_EQ(ClientSettings(path).textScale, 130);
}

} // namespace

namespace {

// One window of one seat, seen frame after frame as the battle screen shows it: a layout, then an update.
struct Scene {
    BattleHud& hud;
    hudtest::Seat seat;
    unsigned w, h;
    sk::battle::BattleState state;

    // Two passes of layout, then update. A watcher passes -1 and false where a player passes 0 and
    // true.
    void frames()
    {
        for (int frame = 0; frame < 2; ++frame) {
            hud.layout(w, h);
            const bool watching = seat == hudtest::Seat::Watching;
            hud.update(state, hudtest::fourSpells(), watching ? -1 : 0, -1, -1, !watching, 20.f);
        }
    }
};

struct HudState {
    const char* name;
    // Says whether the state applies to a seat; states that don't are skipped for that seat.
    bool (*fits)(hudtest::Seat);
    void (*show)(Scene&);
    // Undoes `show`, so that the next state starts from the seat alone; none for the end of the fight.
    void (*hide)(Scene&);
};

bool anySeat(hudtest::Seat)
{
    return true;
}

bool withEmotes(hudtest::Seat seat)
{
    return seat != hudtest::Seat::Watching;
}

void toggleEmotes(Scene& scene)
{
    scene.hud.emotesButton()->onPress.emit();
}

void showLongToast(Scene& scene)
{
    scene.hud.showToast(
        ui::fromUtf8("Nouveaux orbes au centre : Orbe de protection (bouclier de 20 pendant 2 tours)"),
        sf::Color(150, 230, 255), 1.6f);
}

void showRingToast(Scene& scene)
{
    scene.hud.showToast(ui::fromUtf8("La carte rétrécit !"), sf::Color(255, 160, 90), 1.6f);
}

// Ten seconds outlast every toast shown in these states, the longest being 5 s.
void dropToast(Scene& scene)
{
    scene.hud.tickToast(10.f);
}

void showHint(Scene& scene)
{
    scene.hud.setHint(ui::fromUtf8("Sort frappe : aucune case ciblable d'ici, la portée du sort est en bleu (Échap "
                                   "pour annuler)"));
}

void dropHint(Scene& scene)
{
    scene.hud.setHint("");
}

void openZone(Scene& scene)
{
    scene.state.zone.enabled = true;
    scene.state.zone.points = 5;
}

void closeZone(Scene& scene)
{
    scene.state.zone.enabled = false;
}

// Only seats that can surrender see the banner; `dropBanner` clears it for every seat.
void showBanner(Scene& scene)
{
    if (hudtest::canSurrender(scene.seat))
        scene.hud.setSurrenderBanner(
            ui::fromUtf8("Abandon demandé (30 s)\nVotre coéquipier doit cliquer « Abandonner »"));
}

void dropBanner(Scene& scene)
{
    scene.hud.setSurrenderBanner("");
}

void showEverything(Scene& scene)
{
    openZone(scene);
    showBanner(scene);
    showLongToast(scene);
    showHint(scene);
}

void hideEverything(Scene& scene)
{
    closeZone(scene);
    dropBanner(scene);
    dropToast(scene);
    dropHint(scene);
}

// `toggleEmotes` closes a panel it opened, so this undoes the show steps of both emote states.
void hideEmotesToastAndHint(Scene& scene)
{
    toggleEmotes(scene);
    dropToast(scene);
    dropHint(scene);
}

// Run in order on one HUD per combination, so each hide must bring back the seat alone. The end
// state has an empty hide, and the last state has none, so the loop skips its hide.
const HudState kHudStates[] = {
    {"the seat alone", anySeat, [](Scene&) {}, [](Scene&) {}},
    {"emote panel open", withEmotes, toggleEmotes, toggleEmotes},
    {"ping wheel open in a corner", anySeat, [](Scene& s) { s.hud.openPingWheel(s.w - 2.f, s.h - 2.f); },
     [](Scene& s) { s.hud.hidePingWheel(); }},
    // The free texts read around an open wheel: it stays up while the player chooses.
    {"ping wheel open where the toasts show, with a toast", anySeat,
     [](Scene& s) {
         s.hud.openPingWheel(s.w / 2.f, s.h / 2.f - 120.f);
         showLongToast(s);
     },
     [](Scene& s) {
         s.hud.hidePingWheel();
         dropToast(s);
     }},
    {"toast, then the ping wheel opened over it", anySeat,
     [](Scene& s) {
         showRingToast(s);
         // Two frames first, so the toast has its place before the wheel opens over it; the state
         // before opens them the other way round.
         s.frames();
         s.hud.openPingWheel(s.w / 2.f, s.h / 2.f - 120.f);
     },
     [](Scene& s) {
         s.hud.hidePingWheel();
         dropToast(s);
     }},
    {"ping wheel open over the hint line, with a hint", anySeat,
     [](Scene& s) {
         s.hud.openPingWheel(s.w / 2.f, s.h - 125.f);
         showHint(s);
     },
     [](Scene& s) {
         s.hud.hidePingWheel();
         dropHint(s);
     }},
    {"new orbs toast", anySeat, showLongToast, dropToast},
    {"shrinking ring toast", anySeat, showRingToast, dropToast},
    {"appearance toast", anySeat,
     [](Scene& s) {
         s.hud.showToast(ui::fromUtf8("Nouvelle apparence débloquée : Grand stratège !"), sf::Color(255, 215, 70),
                         4.f);
     },
     dropToast},
    {"hint line", anySeat, showHint, dropHint},
    {"zone line", anySeat, openZone, closeZone},
    {"surrender banner", hudtest::canSurrender, showBanner, dropBanner},
    {"surrender box", hudtest::canSurrender, [](Scene& s) { s.hud.confirmSurrender(); },
     [](Scene& s) { s.hud.surrenderBox()->onButtonPress.emit(ui::fromUtf8("Annuler")); }},
    {"zone line, surrender banner, toast and hint at once", anySeat, showEverything, hideEverything},
    {"emote panel, toast and hint at once", withEmotes,
     [](Scene& s) {
         toggleEmotes(s);
         showRingToast(s);
         showHint(s);
     },
     hideEmotesToastAndHint},
    {"emote panel, long toast and hint at once", withEmotes,
     [](Scene& s) {
         toggleEmotes(s);
         showLongToast(s);
         showHint(s);
     },
     hideEmotesToastAndHint},
    {"end of the fight", anySeat,
     [](Scene& s) {
         showEverything(s);
         s.frames();
         std::vector<BattleHud::EndRow> rows(4);
         for (std::size_t i = 0; i < rows.size(); ++i) {
             // Names cycle over the fighters with a modulo, and teams alternate between 1 and 2.
             rows[i].name = ui::fromUtf8(s.state.fighters[i % s.state.fighters.size()].name + " - Garde");
             rows[i].team = i % 2 == 0 ? 1 : 2;
             rows[i].achievements = ui::fromUtf8("Premier sang, Gardien de la zone");
         }
         rows[0].best = true;
         s.hud.showEnd(ui::fromUtf8("Victoire !"), ui::fromUtf8("Votre équipe a tenu la zone."), true, rows);
         // The phase turns to ENDED after `showEnd`, so the frames that follow update with a
         // finished fight.
         s.state.phase = sk::battle::Phase::ENDED;
     },
     [](Scene&) {}},
    // Last, as nothing of the fight comes back after its end.
    {"a toast after the end of the fight", anySeat,
     [](Scene& s) { s.hud.showToast(ui::fromUtf8("Tutoriel réussi !"), sf::Color(120, 255, 120), 5.f); }, nullptr},
};

// The texts that find their own place: the end-of-fight panel covers the fight, never what is said about its end,
// and the ping wheel covers the map the player points at, never what the player is told meanwhile.
bool isFreeText(const std::string& part)
{
    // A free text is named exactly as `hudtest::shownParts` names it; any other name counts as a
    // fixed part.
    for (const char* name : {"header", "zone line", "toast", "hint line", "match title", "surrender banner"})
        if (part == name)
            return true;
    return false;
}

// The overlays that the free texts find their place around rather than under.
bool aroundTexts(const std::string& part)
{
    return part == "end panel" || part == "ping wheel";
}

// Every state a fight's display can be seen in, from every seat, at every window size and text size the options
// offer, with a crowded fighter panel and a duel's or four long-named fighters' turn order: every part lies
// inside the window and meets no other part, save the overlays named in `hudtest::Part`.
TEST_F(HudTest, everyShownPartLiesInsideTheWindowAndMeetsNoOtherInEveryState)
{
    struct Size {
        unsigned w, h;
    };
    struct Text {
        int percent;
        int effects;
    };
    struct Crowd {
        bool teammates;
        const char* name;
    };
    // Each text scale comes with the effect count that crowds the fighter panel at that scale.
    for (const Text text : {Text{100, 7}, Text{115, 5}, Text{130, 4}}) {
        ClientSettings::instance().textScale = text.percent;
        for (const Crowd crowd : {Crowd{false, "duel"}, Crowd{true, "two against two"}}) {
            for (const Size size : {Size{1024, 768}, Size{1280, 720}, Size{1600, 900}, Size{1920, 1080}}) {
                for (const hudtest::Seating seating : hudtest::kSeatings) {
                    ui::Gui window;
                    window.setSize({static_cast<float>(size.w), static_cast<float>(size.h)});
                    BattleHud shown(&window, hudtest::font());
                    // The scene holds a reference to `shown`, which lives for the whole run of
                    // states.
                    Scene scene{shown, seating.seat, size.w, size.h,
                                hudtest::crowdedFight(text.effects, crowd.teammates)};
                    // Seats the HUD once per combination; the states' show and hide steps then
                    // build on that seat.
                    hudtest::takeSeat(shown, seating.seat, size.w, size.h, scene.state);
                    // Seats that place their fighters start the states in the placement phase.
                    if (hudtest::placing(seating.seat))
                        scene.state.phase = sk::battle::Phase::PLACEMENT;
                    for (const HudState& state : kHudStates) {
                        if (!state.fits(seating.seat))
                            continue;
                        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " at " +
                                     std::to_string(text.percent) + " %, " + crowd.name + ", " + seating.name +
                                     ", " + state.name);
                        state.show(scene);
                        scene.frames();
                        const std::vector<hudtest::Part> parts = hudtest::shownParts(shown, window);
                        const sf::FloatRect whole(0, 0, static_cast<float>(size.w), static_cast<float>(size.h));
                        for (std::size_t i = 0; i < parts.size(); ++i) {
                            EXPECT_TRUE(sktest::inside(parts[i].place, whole))
                                << parts[i].name << " runs past the window " << sktest::describe(parts[i].place);
                            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                                // An end panel or ping wheel is an overlay, yet it must still
                                // leave room for the free texts.
                                const bool endAndText = (aroundTexts(parts[i].name) && isFreeText(parts[j].name)) ||
                                                        (aroundTexts(parts[j].name) && isFreeText(parts[i].name));
                                // A pair is checked for overlap when neither part is an overlay,
                                // or when it is an overlay with a free text; any other pair that
                                // holds an overlay may overlap.
                                EXPECT_FALSE((endAndText || (!parts[i].overlay && !parts[j].overlay)) &&
                                             sktest::overlap(parts[i].place, parts[j].place))
                                    << parts[i].name << " meets " << parts[j].name << hudtest::describeParts(parts);
                            }
                        }
                        // Hides the state and runs frames again, so the next state starts from the
                        // seat alone.
                        if (state.hide != nullptr) {
                            state.hide(scene);
                            scene.frames();
                        }
                    }
                }
            }
        }
    }
}

} // namespace
