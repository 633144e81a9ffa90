// The free texts of the heads-up display with the fighters standing where each one usually lies: the teammate's
// surrender request, each toast of a fight and the hint line, at the window sizes players use most and at every
// text size. The fighters stand in a row across the text's usual band (the player has dragged the map there), and
// every rule of the layout check holds, "a HUD text over a plate" and "a request in a narrow band" among them
// (HudTextCheck.h). The table of rows is printed for a reader of the test's output.

#include "CheckTexts.h"
#include "LayoutCheckRun.h"

#include "client/offline/FramingSupport.h"

#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/battle/OptionsPanel.h"
#include "client/render/BaseCharacterModel.h"
#include "client/ui/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Frames after a change, before the widgets are read; they count no time, so a toast or a countdown stays.
constexpr int kSettleFrames = 2;

const std::vector<sf::Vector2u>& lookedSizes()
{
    static const std::vector<sf::Vector2u> sizes = {{1024, 768}, {1280, 720}, {1366, 768}, {1920, 1080}};
    return sizes;
}

struct FreeText {
    // For the rows.
    std::string name;
    // Where the text usually lies in a window of that height: the top of its band.
    std::function<float(float)> usualTop;
    std::function<void(sk::BattleScreen&)> show;
    std::function<void(sk::BattleScreen&)> clear;
};

FreeText toastOf(const std::string& text)
{
    return {"toast \"" + text + "\"", [](float h) { return BattleHud::usualToastTop(h); },
            [text](sk::BattleScreen& screen) { screen.toast(ui::fromUtf8(text), sf::Color::White, 2.f); },
            [](sk::BattleScreen& screen) { screen.toast(sf::String(), sf::Color::White, 0.f); }};
}

// The teammate's request, each toast a fight shows by itself or as the tutorial praises, at their longest, and the
// hint line of a chosen spell.
std::vector<FreeText> freeTexts()
{
    const std::string name = sktest::longName("Ysolde", 24);
    return {
        {"surrender request \"Alice veut abandonner (29 s)...\"", [](float) { return 80.f; },
         [](sk::BattleScreen& screen) {
             screen.onMessage(R"(BQ{"votes":1,"from":"Alice","voted":false,"expiresIn":29})");
         },
         [](sk::BattleScreen& screen) { screen.onMessage(R"(BQ{"votes":0})"); }},
        toastOf("Le combat commence !"),
        toastOf("À vous de jouer " + name + " !"),
        toastOf("Tour de " + name),
        toastOf("Abandon annulé : pas de confirmation à temps."),
        toastOf("La carte rétrécit !"),
        toastOf("Bien joué !"),
        {"hint line of spell 1", [](float h) { return BattleHud::usualHintTop(h); },
         [](sk::BattleScreen& screen) { screen.selectSpell(0); },
         [](sk::BattleScreen& screen) { screen.selectSpell(-1); }},
    };
}

// The living fighters stand in a row across the middle of the map, one cell apart on the window's line, and the
// map is dragged so that their plates lie about `at`.
void standInRow(sk::BattleScreen& screen, sf::Vector2u size, sf::Vector2f at)
{
    const sk::battle::Cell middle{screen.battleMap.width / 2, screen.battleMap.height / 2};
    int step = -1;
    for (sk::battle::Fighter& fighter : screen.displayed.fighters) {
        sk::BaseCharacterModel* model = screen.findModel(fighter.id);
        if (!fighter.alive || model == nullptr) {
            continue;
        }
        const sk::battle::Cell cell{middle.x + step, middle.y - step};
        ++step;
        fighter.cell = cell;
        if (sk::battle::Fighter* same = screen.authoritative.findFighter(fighter.id)) {
            same->cell = cell;
        }
        model->cellX = cell.x;
        model->cellY = cell.y;
        model->positionX = static_cast<float>(cell.x);
        model->positionY = static_cast<float>(cell.y);
    }
    const std::vector<sk::MapText> plates = screen.platesInWindow(size);
    if (plates.empty()) {
        return;
    }
    sf::FloatRect row = plates.front().rect;
    for (const sk::MapText& plate : plates) {
        row = framing::unite(row, plate.rect);
    }
    screen.camera.following = false;
    screen.camera.center.x -= (at.x - (row.left + row.width / 2)) * screen.camera.zoom;
    screen.camera.center.y -= (at.y - (row.top + row.height / 2)) * screen.camera.zoom;
    screen.camera.target = screen.camera.center;
}

class HudTextLayout : public ::testing::TestWithParam<int> {};

TEST_P(HudTextLayout, theRequestTheToastsAndTheHintKeepOffTheFightersStandingInTheirBands)
{
    if (!sktest::stagePossible()) {
        GTEST_SKIP() << "the screens need a display";
    }
    const int textScale = GetParam();
    const std::vector<sf::Vector2u>& sizes = lookedSizes();
    sktest::ScreenStage stage(sizes.front());
    ASSERT_EQ(stage.fault(), "");
    sktest::LayoutTable table("the HUD's free texts over standing fighters at " + std::to_string(textScale) +
                              " % text");
    std::string fault = stage.open(sktest::GalleryScreen::Fight, sizes.front(), textScale);
    stage.frames(1, 0.f);
    for (const sf::Vector2u size : sizes) {
        const std::string at = sktest::sizeName(size) + " | " + std::to_string(textScale) + " %";
        if (fault.empty() && size != sizes.front()) {
            fault = stage.resize(size);
            stage.frames(kSettleFrames, 0.f);
        }
        auto* screen = dynamic_cast<sk::BattleScreen*>(stage.screen());
        if (fault.empty() && (!stage.stillCurrent() || screen == nullptr || screen->hud == nullptr)) {
            fault = "the fight handed over to another screen";
        }
        for (const FreeText& text : freeTexts()) {
            const std::string row = "fighters in the band of the " + text.name + " | " + at;
            if (!fault.empty()) {
                table.notBuilt(row, fault);
                continue;
            }
            const float w = static_cast<float>(size.x);
            standInRow(*screen, size, {w / 2, text.usualTop(static_cast<float>(size.y)) + 12.f});
            text.show(*screen);
            stage.frames(kSettleFrames, 0.f);
            table.add(row, sktest::everyFault(stage, size, false));
            text.clear(*screen);
            stage.frames(1, 0.f);
        }
    }
    EXPECT_EQ(stage.close(), "");
    std::cout << table.text();
}

std::string scaleName(const ::testing::TestParamInfo<int>& info) { return "Text" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(TextSizes, HudTextLayout, ::testing::ValuesIn(sk::OptionsPanel::kTextScales), scaleName);

} // namespace
