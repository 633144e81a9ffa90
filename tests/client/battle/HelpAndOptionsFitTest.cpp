// The fight's help and options overlays at every window size the game supports and every text size the options
// offer, read as geometry from the widget tree: each panel inside the window, each text inside its panel (or
// inside the help's scrolled area, from where it can be scrolled into view), and each button inside the window,
// clear of the rest of its panel and taking the mouse where it is drawn.

#include "HudTestSupport.h"
#include "tools/BlockedFile.h"

#include "client/battle/BattleHud.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
#include "client/ui/Button.h"
#include "client/ui/ScrollablePanel.h"
#include "client/ui/String.h"
#include "support/LayoutRects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using sktest::describe;
using sktest::inside;
using sktest::overlap;
using sktest::rectOf;

struct WindowSize {
    unsigned width;
    unsigned height;
};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

const WindowSize kSizes[] = {{1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}};

sf::FloatRect fullRectOf(const ui::Widget& widget)
{
    return sf::FloatRect(widget.getAbsolutePosition(), widget.getFullSize());
}

// What the texts of a scrolled area can show: its inside, less the scroll bar when there is one.
sf::FloatRect viewOf(const ui::ScrollablePanel& area)
{
    sf::FloatRect view = rectOf(area);
    if (area.isVerticalScrollbarShown())
        view.width -= area.getScrollbarWidth();
    return view;
}

// Every label under `container`, however deep.
void collectLabels(const ui::Container& container, std::vector<const ui::Label*>& labels)
{
    for (const ui::Widget::Ptr& widget : container.getWidgets()) {
        if (const auto* label = dynamic_cast<const ui::Label*>(widget.get()))
            labels.push_back(label);
        else if (const auto* inner = dynamic_cast<const ui::Container*>(widget.get()))
            collectLabels(*inner, labels);
    }
}

class HelpAndOptionsFit : public ::testing::TestWithParam<std::tuple<WindowSize, int>> {
protected:
    void SetUp() override
    {
        if (!hudtest::hasDisplay())
            GTEST_SKIP() << "measuring text needs a display";
        hudtest::freshSettings();
        const WindowSize size = std::get<0>(GetParam());
        window = sf::FloatRect(0, 0, static_cast<float>(size.width), static_cast<float>(size.height));
        gui.setSize({window.width, window.height});
        hud = std::make_unique<BattleHud>(&gui, hudtest::font());
        hud->layout(size.width, size.height);
        // The text size is chosen as a player does, with its button in the options.
        pressTextSize(std::get<1>(GetParam()));
    }

    void pressTextSize(int percent)
    {
        for (std::size_t i = 0; i < sk::OptionsPanel::kTextScales.size(); ++i) {
            if (sk::OptionsPanel::kTextScales[i] == percent)
                hud->optionsPanel().textSizeButtons()[i]->onPress.emit();
        }
    }

    // Whether the mouse put on the widget, at its middle and near each corner, is taken by it.
    bool takesTheMouse(const ui::Widget& widget)
    {
        const sf::FloatRect r = rectOf(widget);
        const float in = 3.f;
        const sf::Vector2f points[] = {{r.left + r.width / 2, r.top + r.height / 2},
                                       {r.left + in, r.top + in},
                                       {r.left + r.width - in, r.top + in},
                                       {r.left + in, r.top + r.height - in},
                                       {r.left + r.width - in, r.top + r.height - in}};
        for (const sf::Vector2f point : points) {
            gui.handleEvent(uitest::mouseMove(static_cast<int>(point.x), static_cast<int>(point.y)));
            if (!widget.isMouseOver())
                return false;
        }
        return true;
    }

    void click(const ui::Widget& widget)
    {
        const sf::FloatRect r = rectOf(widget);
        const int x = static_cast<int>(r.left + r.width / 2);
        const int y = static_cast<int>(r.top + r.height / 2);
        gui.handleEvent(uitest::mouseMove(x, y));
        gui.handleEvent(uitest::press(x, y));
        gui.handleEvent(uitest::release(x, y));
    }

    // A button of `panel`: inside the window and the panel, met by none of the panel's other parts, and taking the
    // mouse.
    void expectReachable(const ui::Widget& button, const ui::Panel& panel, const std::string& name)
    {
        SCOPED_TRACE(name + " at " + describe(rectOf(button)));
        EXPECT_TRUE(inside(rectOf(button), window)) << "outside the window";
        EXPECT_TRUE(inside(fullRectOf(button), rectOf(panel))) << "outside its panel " << describe(rectOf(panel));
        for (const ui::Widget::Ptr& other : panel.getWidgets()) {
            if (other.get() != &button && other->isVisible()) {
                EXPECT_FALSE(overlap(fullRectOf(*other), fullRectOf(button)))
                    << "met by " << describe(fullRectOf(*other));
            }
        }
        EXPECT_TRUE(takesTheMouse(button)) << "something else takes the mouse there";
    }

    void expectHelpFits()
    {
        sk::HelpPanel& help = hud->helpPanel();
        ASSERT_TRUE(help.isVisible());
        const sf::FloatRect panel = rectOf(*help.panel());
        EXPECT_TRUE(inside(panel, window)) << "help panel at " << describe(panel);

        std::vector<const ui::Label*> texts;
        collectLabels(*help.panel(), texts);
        EXPECT_GE(texts.size(), 4u) << "two titles and two texts";
        for (const ui::Label* label : texts) {
            const std::string name = ui::toUtf8(label->getText()).substr(0, 30);
            auto* area = dynamic_cast<ui::ScrollablePanel*>(label->getParent());
            if (area == nullptr) {
                EXPECT_TRUE(inside(rectOf(*label), panel)) << name << " at " << describe(rectOf(*label));
                continue;
            }
            EXPECT_TRUE(inside(rectOf(*area), panel)) << "scrolled area at " << describe(rectOf(*area));
            // Its first line shows with the area at its top, its last one with the area at its end.
            area->setVerticalScrollbarValue(0);
            sf::FloatRect text = rectOf(*label);
            sf::FloatRect view = viewOf(*area);
            EXPECT_GE(text.left, view.left - 0.5f) << name << " at " << describe(text) << " in " << describe(view);
            EXPECT_LE(text.left + text.width, view.left + view.width + 0.5f)
                << name << " at " << describe(text) << " in " << describe(view);
            EXPECT_GE(text.top, view.top - 0.5f) << name << " at " << describe(text) << " in " << describe(view);
            area->setVerticalScrollbarValue(1e6f);
            text = rectOf(*label);
            view = viewOf(*area);
            EXPECT_LE(text.top + text.height, view.top + view.height + 0.5f)
                << name << " scrolled to the end at " << describe(text) << " in " << describe(view);
            area->setVerticalScrollbarValue(0);
        }

        expectReachable(*help.optionsButton(), *help.panel(), "the help's \"Options\"");
        expectReachable(*help.closeButton(), *help.panel(), "the help's \"Fermer\"");
    }

    void expectOptionsFit(const std::string& state)
    {
        SCOPED_TRACE(state);
        sk::OptionsPanel& options = hud->optionsPanel();
        ASSERT_TRUE(options.isVisible());
        const sf::FloatRect panel = rectOf(*options.panel());
        EXPECT_TRUE(inside(panel, window)) << "options panel at " << describe(panel);
        // Every text: the title, the labels, the hints, and the check boxes and buttons with their captions.
        for (const ui::Widget::Ptr& part : options.panel()->getWidgets()) {
            if (part->isVisible()) {
                EXPECT_TRUE(inside(fullRectOf(*part), panel)) << "a part at " << describe(fullRectOf(*part));
            }
        }
        std::vector<std::pair<std::string, ui::Widget::Ptr>> controls = {
            {"\"Sons et musique\"", options.soundBox()},
            {"\"Mode daltonien\"", options.colorBlindBox()},
            {"\"Alerte de fin de tour\"", options.turnAlertBox()},
            {"\"Voir à travers le décor\"", options.seeThroughBox()},
            {"\"Fermer\"", options.closeButton()}};
        for (const ui::Button::Ptr& button : options.textSizeButtons())
            controls.emplace_back("\"" + ui::toUtf8(button->getText()) + "\"", button);
        for (const auto& [name, control] : controls)
            expectReachable(*control, *options.panel(), "the options' " + name);
    }

    sf::FloatRect window;
    ui::Gui gui;
    std::unique_ptr<BattleHud> hud;
};

TEST_P(HelpAndOptionsFit, bothOverlaysShowEveryTextAndButtonInsideTheWindow)
{
    hud->toggleHelp();
    {
        SCOPED_TRACE("help");
        expectHelpFits();
    }

    click(*hud->helpPanel().optionsButton());
    ASSERT_TRUE(hud->optionsPanel().isVisible()) << "a click on the help's \"Options\" did not open the options";
    EXPECT_FALSE(hud->helpPanel().isVisible());
    expectOptionsFit("options");

    // A save that fails names the settings' path, which may take several lines.
    const std::filesystem::path folder = hudtest::settingsFolder().path() /
                                         "un dossier de réglages au nom long, comme un dossier personnel peut en avoir";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "client.json").string();
    ClientSettings::instance() = ClientSettings(path);
    sktest::BlockedFile blocked(path);
    pressTextSize(std::get<1>(GetParam()));
    ASSERT_EQ(ui::toUtf8(hud->optionsPanel().saveFailureLabel()->getText()), blocked.settingsFailureText());
    expectOptionsFit("options after a save that failed");

    click(*hud->optionsPanel().closeButton());
    EXPECT_FALSE(hud->optionsPanel().isVisible()) << "a click on the options' \"Fermer\" did not close them";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<WindowSize, int>>& info)
{
    const WindowSize size = std::get<0>(info.param);
    return std::to_string(size.width) + "x" + std::to_string(size.height) + "_text" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryWindowAndTextSize, HelpAndOptionsFit,
                         ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::Values(100, 115, 130)), caseName);

} // namespace
