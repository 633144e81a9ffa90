// The map answers only the pointer that rests on it. With the pointer on a part of the heads-up display that lies
// over the map (a panel, a turn-order card, a button, the log, the help, the options, the ping wheel, the end of
// the fight), off the map, outside the window or on a window without the focus, the fight hovers no cell and no
// fighter: no hint, and the fighter panel as with the pointer on nothing. A panel that opens under a still pointer
// takes the hover away too. The fight runs through the program's frame loop in a real window of 1024x768 at 130 %
// text, on the player's turn, zoomed in; the pointer is the one its renderer reads.

#include "BattleScreenWindowSupport.h"
#include "PointerRest.h"

#include "BattleEngineLib/engine/SnapshotText.h"
#include "client/admin/ScratchWorkingFolder.h"
#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
#include "client/render/IsoProjection.h"
#include "client/shell/Screen.h"
#include "client/ui/Gui.h"
#include "client/ui/Theme.h"
#include "support/LayoutRects.h"
#include "support/ScratchSettings.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using pointertest::Answer;
using sk::battle::Cell;

const sf::Vector2u kWindow{1024, 768};
constexpr int kTextScale = 130;

class BattleScreenHover : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sktest::ScratchWorkingFolder::haveDisplay())
            GTEST_SKIP() << "no display";
        scratch_ = std::make_unique<sktest::ScratchWorkingFolder>();
        ClientSettings& settings = sktest::freshScratchSettings();
        settings.textScale = kTextScale;
        settings.soundActive = false;
        window_.create(sf::VideoMode(kWindow.x, kWindow.y), "Skarnel");
        gui_.setTarget(window_);
        fight_ = new sk::BattleScreen(&gui_, 1, sk::BattleScreen::kPlayer);
        sk::currentScreen() = fight_;
        fight_->onMessage("BI" + sk::battle::dumpCompact(windowtest::AimedFight().snapshot));
        // The pointer outside the window until a case rests it somewhere.
        restAt({-1, -1});
        ASSERT_TRUE(fight_->hasState);
        // Zoomed in, as a player looking closer, so that the map lies beneath every part of the display.
        fight_->camera.setZoom(fight_->camera.zoom * 0.45f);
        frames(2);
        none_ = pointertest::answerOf(*fight_);
    }

    void TearDown() override
    {
        if (sk::currentScreen() != nullptr)
            delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
        gui_.removeAllWidgets();
        window_.close();
        scratch_.reset();
    }

    // The pointer rests there for two frames: the first reads it as it draws, the second's update shows the answer.
    void restAt(sf::Vector2i pixel, bool focus = true)
    {
        fight_->renderer->pointerSource = [pixel, focus] { return sk::IsometricRenderer::Pointer{pixel, focus}; };
        frames(2);
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(sk::currentScreen(), fight_) << "the fight handed over";
            sk::playFrame(window_, gui_, 0.f);
            window_.display();
        }
    }

    // Where the middle of the cell shows in the window now.
    sf::Vector2i pointOf(Cell cell) const
    {
        return window_.mapCoordsToPixel(sk::isoProject(static_cast<float>(cell.x), static_cast<float>(cell.y)));
    }

    // A cell with a hint of its own (water, a wall, a special tile), shown in the window clear of the display: the
    // pointer on it gives a hint that only the hover explains.
    std::optional<Cell> hintedCellInTheOpen() const
    {
        for (int y = 0; y < fight_->battleMap.height; ++y) {
            for (int x = 0; x < fight_->battleMap.width; ++x) {
                const Cell cell(x, y);
                const sf::Vector2i point = pointOf(cell);
                if (!fight_->cellTooltip(cell).isEmpty() && pointertest::cellUnder(*fight_, point) == cell &&
                    !fight_->isOverGui(sf::Vector2f(point)) && fight_->authoritative.fighterAt(cell) == nullptr)
                    return cell;
            }
        }
        return std::nullopt;
    }

    // Rests the pointer on the hinted cell and expects its hint; the hint any later case must take away.
    void hintFromTheOpen()
    {
        const std::optional<Cell> open = hintedCellInTheOpen();
        ASSERT_TRUE(open.has_value()) << "no cell with a hint shows clear of the display";
        restAt(pointOf(*open));
        const Answer shown = pointertest::answerOf(*fight_);
        ASSERT_EQ(shown.cell, *open);
        ASSERT_NE(shown.hint, none_.hint) << "the pointer on " << pointertest::cellName(*open) << " shows no hint";
    }

    void expectNoAnswer(const std::string& where)
    {
        EXPECT_EQ(pointertest::answeredDifference(pointertest::answerOf(*fight_), none_), "")
            << "with the pointer " << where;
    }

    sf::RenderWindow window_;
    ui::Gui gui_;
    std::unique_ptr<sktest::ScratchWorkingFolder> scratch_;
    sk::BattleScreen* fight_ = nullptr;
    // What the fight shows with the pointer on nothing.
    Answer none_;
};

TEST_F(BattleScreenHover, aPartOfTheDisplayOverTheMapTakesThePointerFromTheMap)
{
    BattleHud& hud = *fight_->hud;
    using Widget = std::function<ui::Widget::Ptr()>;
    struct Case {
        const char* name;
        Widget widget;
        // Shows the part when it is not always there; hides it again.
        std::function<void()> open = [] {};
        std::function<void()> close = [] {};
        // Only the rows the widget shows past its size: a window's title bar and borders come on top of it.
        bool pastItsSize = false;
    };
    const auto endPanel = [&] {
        hud.showEnd(ui::fromUtf8("Défaite..."), ui::fromUtf8("Adversaire remporte le combat."), false, {});
    };
    const auto surrenderBox = [&] { hud.confirmSurrender(); };
    const auto closeSurrenderBox = [&] { gui_.remove(hud.surrenderBox()); };
    const std::vector<Case> cases = {
        {"fighter panel", [&] { return hud.fighterPanel(); }},
        {"first turn-order card", [&] { return hud.turnCards().at(0).card; }},
        {"second turn-order card", [&] { return hud.turnCards().at(1).card; }},
        {"first spell slot", [&] { return hud.spellSlots()[0].picture; }},
        {"Passer le tour", [&] { return hud.endTurnButton(); }},
        {"Émotes", [&] { return hud.emotesButton(); }},
        {"?", [&] { return hud.helpButton(); }},
        {"combat log", [&] { return hud.combatLog(); }},
        {"emote panel", [&] { return hud.emotePanel(); }, [&] { hud.emotesButton()->onPress.emit(); },
         [&] { hud.hideOverlays(); }},
        {"help", [&] { return hud.helpPanel().panel(); }, [&] { hud.toggleHelp(); }, [&] { hud.hideOverlays(); }},
        {"options", [&] { return hud.optionsPanel().panel(); }, [&] { hud.optionsPanel().show(); },
         [&] { hud.optionsPanel().hide(); }},
        {"ping wheel", [&] { return hud.pingWheel(); }, [&] { hud.openPingWheel(kWindow.x / 2.f, kWindow.y / 2.f); },
         [&] { hud.hidePingWheel(); }},
        {"surrender box", [&] { return hud.surrenderBox(); }, surrenderBox, closeSurrenderBox},
        // Its buttons lie there.
        {"last rows of the surrender box", [&] { return hud.surrenderBox(); }, surrenderBox, closeSurrenderBox, true},
        {"end-of-fight panel", [&] { return hud.endPanel(); }, endPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hintFromTheOpen();
        c.open();
        frames(1);
        const ui::Widget& widget = *c.widget();
        sf::FloatRect place(widget.getAbsolutePosition(), widget.getFullSize());
        if (c.pastItsSize) {
            place.top += widget.getSize().y;
            place.height -= widget.getSize().y;
        }
        const std::optional<sf::Vector2i> point = pointertest::pointOverMap(*fight_, place);
        ASSERT_TRUE(point.has_value()) << "no cell of the map beneath " << sktest::describe(place);
        restAt(*point);
        expectNoAnswer(std::string("on the ") + c.name + " at (" + std::to_string(point->x) + ", " +
                       std::to_string(point->y) + ")");
        c.close();
    }
}

TEST_F(BattleScreenHover, aPointerThatLeavesTheMapLeavesNoHintBehind)
{
    // Zoomed out, the map leaves the black around it; the first point of it under no part of the display.
    fight_->camera.setZoom(fight_->camera.zoom * 4.f);
    frames(2);
    std::optional<sf::Vector2i> black;
    for (int y = 8; y < static_cast<int>(kWindow.y) && !black; y += 16) {
        for (int x = 8; x < static_cast<int>(kWindow.x) && !black; x += 16) {
            if (!pointertest::cellUnder(*fight_, {x, y}) && !fight_->isOverGui(sf::Vector2f(sf::Vector2i(x, y))))
                black = sf::Vector2i(x, y);
        }
    }
    ASSERT_TRUE(black.has_value()) << "the map fills the window";
    struct Case {
        const char* name;
        sf::Vector2i pixel;
    };
    const Case cases[] = {
        {"left of the window", {-3, 400}},
        {"right of the window", {static_cast<int>(kWindow.x) + 3, 400}},
        {"below the window", {500, static_cast<int>(kWindow.y) + 3}},
        {"on the black beside the map", *black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hintFromTheOpen();
        restAt(c.pixel);
        expectNoAnswer(c.name);
    }
    // A window that loses the focus no longer follows the pointer, even where it rests on the map.
    hintFromTheOpen();
    restAt(pointOf(*hintedCellInTheOpen()), false);
    expectNoAnswer("on the map of a window without the focus");
}

TEST_F(BattleScreenHover, thePanelThatOpensUnderAStillPointerTakesItsHoverAway)
{
    BattleHud& hud = *fight_->hud;
    hud.showEnd(ui::fromUtf8("Défaite..."), ui::fromUtf8("Adversaire remporte le combat."), false, {});
    frames(1);
    const sf::FloatRect panel = sktest::rectOf(*hud.endPanel());
    hud.endPanel()->setVisible(false);
    const std::optional<sf::Vector2i> point = pointertest::pointOverMap(*fight_, panel);
    ASSERT_TRUE(point.has_value());
    // The pointer rests where the panel is about to open, on the map it still shows.
    restAt(*point);
    ASSERT_EQ(pointertest::answerOf(*fight_).cell, pointertest::cellUnder(*fight_, *point));
    hud.endPanel()->setVisible(true);
    frames(2);
    expectNoAnswer("still, under the end panel that opened");
}

// The tutorial and a puzzle's solution aim for the player by setting the hovered cell themselves: the pointer resting
// off the map leaves their aim alone, and takes it back once it moves.
TEST_F(BattleScreenHover, aDemonstrationsAimStandsUntilThePointerMoves)
{
    const std::optional<Cell> open = hintedCellInTheOpen();
    ASSERT_TRUE(open.has_value());
    const sf::Vector2i onTheLog = *pointertest::pointOverMap(*fight_, sktest::rectOf(*fight_->hud->combatLog()));
    restAt(onTheLog);
    fight_->hoveredCell = *open;
    frames(2);
    EXPECT_EQ(pointertest::answerOf(*fight_).cell, *open) << "the still pointer took the demonstration's aim";
    EXPECT_NE(pointertest::answerOf(*fight_).hint, none_.hint);
    restAt(onTheLog + sf::Vector2i(4, 0));
    expectNoAnswer("moved along the combat log");
}

} // namespace

// With a spell armed the hint line speaks of it wherever the pointer is; the tip of a spell slot rests over that
// line, and its backing lets the line's letters run between its own: the hint steps out of sight while the tip shows.
TEST_F(BattleScreenHover, theHintStepsAsideForTheTipOfTheSlotThePointerRestsOn)
{
    fight_->selectSpell(windowtest::AimedFight().slot);
    frames(2);
    const ui::Label::Ptr& hint = fight_->hud->hintLabel();
    ASSERT_FALSE(hint->getText().isEmpty()) << "an armed spell shows no hint";
    const sf::FloatRect slot = sktest::rectOf(*fight_->hud->spellSlots()[0].picture);
    const auto moveMouse = [this](sf::Vector2f to) {
        sf::Event event{};
        event.type = sf::Event::MouseMoved;
        event.mouseMove.x = static_cast<int>(to.x);
        event.mouseMove.y = static_cast<int>(to.y);
        gui_.handleEvent(event);
    };
    moveMouse({slot.left + slot.width / 2.f, slot.top + slot.height / 2.f});
    gui_.updateTime(sf::seconds(ui::theme::toolTipDelay + 0.05f));
    frames(1);
    const sf::FloatRect tip = gui_.getShownToolTipRect();
    ASSERT_TRUE(tip.intersects(sktest::rectOf(*hint))) << "the tip does not reach the hint line at this size";
    EXPECT_FALSE(hint->isVisible()) << "the hint shows through the tip";

    moveMouse({-100.f, -100.f});
    gui_.updateTime(sf::Time::Zero);
    frames(1);
    EXPECT_TRUE(gui_.getShownToolTipRect().width <= 0.f) << "the tip stayed";
    EXPECT_TRUE(hint->isVisible()) << "the hint did not come back once the tip was gone";
}
