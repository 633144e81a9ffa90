// The tip of a spell slot, shown as the mouse rests on the slot, wraps its description at a readable line of
// about sixty characters of its text size, at every window size and text size: never one line from edge to edge
// of a wide window, never wider than the window less its margins. Measured with the game's own font and the
// shipped "Éclair", whose description is the longest a mage's first slot shows.

#include "BattleScreenTestSupport.h"
#include "HudTestSupport.h"

#include "BattleEngineLib/engine/EffectTestSupport.h"
#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/ui/ToolTipPlacement.h"
#include "support/LayoutRects.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace effecttest;

// What the tip's padding adds to its text, on both sides.
constexpr float kTipPadding = 2 * 8.f;

// A line of `characters` characters of the font at that size, each as wide as "0".
float lineOf(const sf::Font& font, unsigned size, float characters)
{
    return characters * font.getGlyph(U'0', size, false).advance;
}

TEST(SpellTipWidth, TheSpellTipWrapsAtAReadableLineAtEveryWindowAndTextSize)
{
    if (!hudtest::hasDisplay())
        GTEST_SKIP() << "measuring text needs a display";
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(sk::BattleScreen::kFontFile));
    const sk::battle::SpellDef* eclair = battletest::shippedData().findSpell("mage_eclair");
    ASSERT_NE(eclair, nullptr);
    const GameData data = dataWith({*eclair});
    const BattleState state = fightState({fighter(0, 1, Cell(1, 1)), fighter(1, 2, Cell(4, 4))}, {0, 1});

    const sf::Vector2u windows[] = {{1024, 768}, {1366, 768}, {1680, 1050}, {2560, 1080}, {3200, 1800}};
    std::ostringstream table;
    table << "Spell tip of \"Éclair\" | window | text size | tip width | 60 characters of the text size\n";
    for (const sf::Vector2u window : windows) {
        for (const int percent : {100, 115, 130}) {
            const std::string row = std::to_string(window.x) + "x" + std::to_string(window.y) + " | " +
                                    std::to_string(percent) + " %";
            SCOPED_TRACE(row);
            hudtest::freshSettings().textScale = percent;
            ui::Gui gui;
            gui.setSize({static_cast<float>(window.x), static_cast<float>(window.y)});
            BattleHud hud(&gui, font);
            hud.layout(window.x, window.y);
            hud.update(state, data, 0, -1, -1, true, 20.f);
            const BattleHud::SpellSlot& slot = hud.spellSlots()[0];
            ASSERT_TRUE(slot.picture->isVisible());
            const sf::Vector2f at = slot.picture->getAbsolutePosition() + slot.picture->getSize() / 2.f;
            gui.handleEvent(uitest::mouseMove(static_cast<int>(at.x), static_cast<int>(at.y)));
            gui.updateTime(sf::seconds(2.f));
            ASSERT_EQ(gui.getShownToolTip(), slot.tooltip) << "the tip shows after a rest on the slot";

            const sf::FloatRect tip = gui.getShownToolTipRect();
            const unsigned size = BattleHud::scaledSize(15);
            const float sixty = lineOf(font, size, 60);
            table << "  " << row << " | " << tip.width << " px | " << sixty << " px\n";
            const float margin = ui::toolTipMargin;
            EXPECT_TRUE(sktest::inside(tip, sf::FloatRect(margin, margin, static_cast<float>(window.x) - 2 * margin,
                                                          static_cast<float>(window.y) - 2 * margin)))
                << sktest::describe(tip);
            EXPECT_LE(tip.width, sixty + kTipPadding + 1) << "the tip runs past a readable line";
            // The description is long enough to fill a readable line; a tip much narrower would wrap it for nothing.
            EXPECT_GE(tip.width, lineOf(font, size, 45)) << "the tip wraps narrower than a readable line";
        }
    }
    std::cout << table.str();
}

} // namespace
