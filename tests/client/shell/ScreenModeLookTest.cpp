// A fight shows its mode's look from the first frame it draws: a player's
// controls to a player, the title mode's "Quitter" to one who watches, from
// the hand-over on and before any state arrives; the match title once the
// state tells it. Each way is played as the program hands over (the class
// selection's "HG1", a spectator's "Regarder", an administrator's watch, a
// replay started, the director's choice), and the table says which controls
// each first frame shows.

#include "ModeControlCheck.h"
#include "ScreenStage.h"

#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sktest::FirstFrame;

// What a first frame shows, control by control.
struct Look {
    bool emotes = false;
    bool spellSlots = false;
    bool ready = false;
    bool endTurn = false;
    bool surrender = false;
    bool help = false;
    bool quit = false;
    bool title = false;

    bool operator==(const Look& other) const
    {
        return emotes == other.emotes && spellSlots == other.spellSlots && ready == other.ready &&
               endTurn == other.endTurn && surrender == other.surrender && help == other.help &&
               quit == other.quit && title == other.title;
    }
};

const char* const kColumns = "Émotes | spell slots | Prêt ! | Passer le tour | Abandonner | ? | Quitter | match title";

std::string describe(const Look& look)
{
    std::ostringstream out;
    for (const bool shown :
         {look.emotes, look.spellSlots, look.ready, look.endTurn, look.surrender, look.help, look.quit, look.title}) {
        out << (shown ? "yes" : "no") << " | ";
    }
    std::string text = out.str();
    return text.substr(0, text.size() - 3);
}

bool seen(const ui::Widget::Ptr& widget)
{
    return widget != nullptr && sktest::shows(*widget) && sktest::shownWithParents(*widget);
}

Look lookOf(const BattleHud& hud)
{
    Look look;
    look.emotes = seen(hud.emotesButton());
    for (const BattleHud::SpellSlot& slot : hud.spellSlots()) {
        look.spellSlots = look.spellSlots || seen(slot.picture) || seen(slot.shortcut);
    }
    look.ready = seen(hud.readyButton());
    look.endTurn = seen(hud.endTurnButton());
    look.surrender = seen(hud.surrenderButton());
    look.help = seen(hud.helpButton());
    look.quit = seen(hud.leaveButton());
    look.title = seen(hud.matchTitleLabel());
    return look;
}

// A player's fight before its state: the spell bar's numbers, "Émotes" and
// "?", nothing to leave by.
constexpr Look kPlayerBeforeState{true, true, false, false, false, true, false, false};
// On the player's turn.
constexpr Look kPlayerOnTurn{true, true, false, true, true, true, false, false};
// One who watches, before the state tells the match's title.
constexpr Look kWatcherBeforeState{false, false, false, false, false, true, true, false};
constexpr Look kWatcherWithState{false, false, false, false, false, true, true, true};

struct Way {
    const char* name;
    FirstFrame way;
    sk::BattleScreen::Mode mode;
    Look look;
};

const Way kWays[] = {
    {"player, \"HG1\" in the class selection", FirstFrame::FightAfterHandOver, sk::BattleScreen::kPlayer,
     kPlayerBeforeState},
    {"player, then its state", FirstFrame::FightAfterClassSelection, sk::BattleScreen::kPlayer, kPlayerOnTurn},
    {"spectator, \"Regarder\"", FirstFrame::WatchedFightAfterHandOver, sk::BattleScreen::kSpectator,
     kWatcherBeforeState},
    {"spectator, then its state", FirstFrame::WatchedFightAfterWatch, sk::BattleScreen::kSpectator,
     kWatcherWithState},
    {"administrator, \"Regarder\"", FirstFrame::AdministeredFightAfterHandOver, sk::BattleScreen::kAdministrator,
     kWatcherBeforeState},
    {"replay, \"Revoir\"", FirstFrame::ReplayAfterHandOver, sk::BattleScreen::kSpectator, kWatcherBeforeState},
    {"director's choice", FirstFrame::DirectedFightAfterHandOver, sk::BattleScreen::kSpectator,
     kWatcherBeforeState},
};

TEST(ScreenModeLook, EachModeShowsItsOwnControlsFromItsFirstFrame)
{
    if (!sktest::stagePossible()) {
        GTEST_SKIP() << "the screens need a display";
    }
    const sf::Vector2u size{1024, 768};
    sktest::ScreenStage stage(size);
    ASSERT_EQ(stage.fault(), "");
    std::ostringstream table;
    table << "First frame by mode | " << kColumns << "\n";
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        const std::string fault = stage.openFirstFrame(way.way, size, 100);
        ASSERT_EQ(fault, "");
        auto* fight = dynamic_cast<sk::BattleScreen*>(stage.screen());
        ASSERT_NE(fight, nullptr) << "no fight";
        ASSERT_NE(fight->hud, nullptr);
        EXPECT_EQ(fight->mode, way.mode);
        const Look look = lookOf(*fight->hud);
        table << "  " << way.name << " | " << describe(look) << "\n";
        EXPECT_EQ(look, way.look) << "shown:  " << describe(look) << "\nwanted: " << describe(way.look) << "\n("
                                  << kColumns << ")";
        for (const sktest::LayoutFault& broken : sktest::modeControlFaults(fight)) {
            ADD_FAILURE() << broken.rule << ": " << broken.parts;
        }
    }
    EXPECT_EQ(stage.close(), "");
    std::cout << table.str();
}

} // namespace
