/*
 * Exercises the battle HUD's services through the shared HUD fixture: toasts, the combat log, the
 * help and options overlays, the surrender box, keyboard focus, and the emote and ready buttons.
 * Each test calls the HUD's public methods or emits a widget's press signal directly, then reads
 * back labels, boxes and visibility. No real input events are needed. Where a test checks a
 * position, it calls layout first so the HUD has a window size to place against.
 */
#include "HudTestSupport.h"

#include "client/battle/BattleHud.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
#include "client/ui/EditBox.h"
#include "client/ui/String.h"

#include <gtest/gtest.h>

namespace {

std::string utf8(const sf::String& text)
{
    return ui::toUtf8(text);
}

class HudServiceTest : public hudtest::HudFixture {};

TEST_F(HudServiceTest, toastsReplaceAndExpire)
{
    hud->layout(1280, 720);
    hud->showToast("Premier", sf::Color::Red, 1.5f);
    // After 1.0 of 1.5 seconds the text is still up. The next 0.5 brings the time left to zero,
    // and that alone clears it, so a toast expires at zero and not only below it.
    hud->tickToast(1.0f);
    EXPECT_EQ(utf8(hud->toastLabel()->getText()), "Premier");
    hud->tickToast(0.5f);
    EXPECT_EQ(utf8(hud->toastLabel()->getText()), "");

    // A second toast replaces the first outright, taking its own text, colour and full duration
    // rather than the time the first had left.
    hud->showToast("Un", sf::Color::Red, 1.0f);
    hud->showToast("Deux", sf::Color::Green, 3.0f);
    EXPECT_EQ(utf8(hud->toastLabel()->getText()), "Deux");
    EXPECT_EQ(hud->toastLabel()->getRenderer()->getTextColor(), sf::Color::Green);
    EXPECT_FLOAT_EQ(hud->toastSecondsLeft(), 3.0f);
    // With the 720-high layout made first, the toast sits 140 above the middle: 360 - 140 = 220.
    EXPECT_FLOAT_EQ(hud->toastLabel()->getPosition().y, 720.f / 2 - 140);

    // A duration of zero keeps the toast up: ten one-second ticks leave its text in place.
    hud->showToast("Reste", sf::Color::White, 0.f);
    for (int i = 0; i < 10; ++i)
        hud->tickToast(1.f);
    EXPECT_EQ(utf8(hud->toastLabel()->getText()), "Reste");
    EXPECT_FALSE(hud->toastLabel()->isEnabled()) << "a toast never takes a click from the map";
}

TEST_F(HudServiceTest, logKeepsTheLastTwoHundredLines)
{
    for (int i = 1; i <= 201; ++i)
        hud->log("ligne " + std::to_string(i), sf::Color(1, 2, 3));
    ASSERT_EQ(hud->combatLog()->getLineAmount(), 200u);
    EXPECT_EQ(utf8(hud->combatLog()->getLine(0)), "ligne 2");
    EXPECT_EQ(utf8(hud->combatLog()->getLine(199)), "ligne 201");
    EXPECT_EQ(hud->combatLog()->getLineColor(199), sf::Color(1, 2, 3));
}

TEST_F(HudServiceTest, helpKeyClosesTheOptionsBeforeOpeningTheHelp)
{
    hud->layout(1280, 720);
    // The help's own options button hides the help, so the first toggleHelp below closes the
    // options instead of opening the help. Only the second one shows the help.
    hud->helpPanel().optionsButton()->onPress.emit();
    EXPECT_TRUE(hud->optionsPanel().isVisible());
    EXPECT_FALSE(hud->helpPanel().isVisible());
    hud->toggleHelp();
    EXPECT_FALSE(hud->optionsPanel().isVisible());
    EXPECT_FALSE(hud->helpPanel().isVisible());
    hud->toggleHelp();
    EXPECT_TRUE(hud->helpPanel().isVisible());
    hud->toggleHelp();
    EXPECT_FALSE(hud->helpPanel().isVisible());
    hud->toggleHelp();
    // The last toggle left the help open; hideOverlays must close it.
    hud->hideOverlays();
    EXPECT_FALSE(hud->overlayShown());
}

TEST_F(HudServiceTest, surrenderAsksOnceAndAnAnswerDecides)
{
    int votes = 0;
    hud->surrender = [&] { ++votes; };
    hud->setSurrenderEnabled(true);
    hud->surrenderButton()->onPress.emit();
    const ui::MessageBox::Ptr first = hud->surrenderBox();
    ASSERT_NE(first, nullptr);
    // A second press while the box is open must hand back the same box rather than stack another.
    hud->surrenderButton()->onPress.emit();
    EXPECT_EQ(hud->surrenderBox(), first) << "one box at a time";
    EXPECT_NE(utf8(first->getText()).find("Si votre coéquipier est connecté"), std::string::npos);

    // Cancelling takes the box off its parent and casts no vote.
    first->onButtonPress.emit(ui::fromUtf8("Annuler"));
    EXPECT_EQ(votes, 0);
    EXPECT_EQ(first->getParent(), nullptr);

    hud->layout(1280, 720);
    hud->setSurrenderBanner("Votre coéquipier veut abandonner (30 s)");
    // confirmSurrender, here after a banner was set, builds a new box with the confirmation text.
    // Only the "Abandonner" answer calls the surrender callback, once.
    hud->confirmSurrender();
    ASSERT_NE(hud->surrenderBox(), first);
    EXPECT_EQ(utf8(hud->surrenderBox()->getText()), "Confirmer l'abandon ? Votre équipe perd le combat.");
    hud->surrenderBox()->onButtonPress.emit(ui::fromUtf8("Abandonner"));
    EXPECT_EQ(votes, 1);

    hud->setSurrenderEnabled(false);
    EXPECT_FALSE(hud->surrenderButton()->isVisible());
}

TEST_F(HudServiceTest, endPanelRemovesAnOpenSurrenderBoxAndHidesTheFightControls)
{
    int votes = 0;
    hud->surrender = [&] { ++votes; };
    hud->layout(1280, 720);
    hud->setSurrenderEnabled(true);
    hud->confirmSurrender();
    const ui::MessageBox::Ptr box = hud->surrenderBox();
    hud->toggleHelp();
    // The end panel removes the open confirmation box, closes the help opened just before and
    // hides the fight controls. A banner set afterwards stays hidden.
    hud->showEnd("Fin", "", false, {});
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_FALSE(hud->overlayShown());
    EXPECT_FALSE(hud->emotesButton()->isVisible());
    EXPECT_FALSE(hud->surrenderButton()->isVisible());
    hud->setSurrenderBanner("Vote");
    EXPECT_FALSE(hud->surrenderBannerLabel()->isVisible()) << "the banner stays hidden under the end panel";
    EXPECT_EQ(votes, 0);
}

TEST_F(HudServiceTest, keyboardIsTakenOnlyWhileAnEditBoxHasTheFocus)
{
    EXPECT_FALSE(hud->keyboardTaken());
    auto box = ui::EditBox::create();
    gui.add(box);
    // Focusing an edit box added to the same gui is enough for keyboardTaken; unfocusing every
    // widget clears it.
    gui.focus(box.get());
    EXPECT_TRUE(hud->keyboardTaken());
    gui.unfocusAllWidgets();
    EXPECT_FALSE(hud->keyboardTaken());
}

TEST_F(HudServiceTest, emoteAndReadyButtonsReportThroughTheCallbacks)
{
    int emoted = -1;
    hud->emote = [&](int id) { emoted = id; };
    hud->emotesButton()->onPress.emit();
    EXPECT_TRUE(hud->emotePanel()->isVisible());
    // The sixth emote button, index 5, carries the F6 shortcut. Pressing it reports id 5 and
    // closes the panel.
    auto last = std::dynamic_pointer_cast<ui::Button>(hud->emotePanel()->getWidgets()[5]);
    EXPECT_EQ(utf8(last->getText()), "F6   À l'attaque !");
    last->onPress.emit();
    EXPECT_EQ(emoted, 5);
    EXPECT_FALSE(hud->emotePanel()->isVisible());

    std::vector<bool> asked;
    hud->ready = [&](bool wanted) { asked.push_back(wanted); };
    hud->readyButton()->onPress.emit();
    EXPECT_EQ(asked, std::vector<bool>{true});
}

} // namespace
