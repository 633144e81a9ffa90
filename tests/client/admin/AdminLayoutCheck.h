#pragma once

// What the administration screen's layout tests check, read from the widget tree:
// every shown widget inside the window and its panel, no two meeting, every caption
// and fixed-size text whole; and the screen run in a scratch working folder that
// sees the project's assets, so that its font measures texts as the program does.
#include "client/admin/AdminScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/ui/Button.h"
#include "client/ui/Group.h"
#include "client/ui/Label.h"
#include "client/ui/ScrollablePanel.h"
#include "client/ui/TextBlock.h"
#include "tests/client/admin/AdminSampleMessages.h"
#include "tests/client/admin/AdminTestSupport.h"
#include "support/LayoutRects.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Text.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace admintest {

using sktest::inside;
using sktest::overlap;
using sktest::rectOf;

inline std::string describe(const ui::Widget& widget) {
    const sf::FloatRect r = rectOf(widget);
    std::ostringstream out;
    out << typeid(widget).name();
    if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
        out << " \"" << ui::toUtf8(button->getText()) << "\"";
    } else if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        out << " \"" << ui::toUtf8(label->getText()).substr(0, 30) << "\"";
    }
    out << " (" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// The visible widgets at one level of the screen: a group only gathers widgets
// (it has no look of its own), so its children count as its parent's.
inline void collectShown(const std::vector<ui::Widget::Ptr>& widgets, std::vector<const ui::Widget*>& shown) {
    for (const ui::Widget::Ptr& widget : widgets) {
        if (!widget->isVisible()) {
            continue;
        }
        if (const auto* group = dynamic_cast<const ui::Group*>(widget.get())) {
            collectShown(group->getWidgets(), shown);
        } else if (widget->getSize().x > 0.f && widget->getSize().y > 0.f) {
            shown.push_back(widget.get());
        }
    }
}

// A button's caption, or a fixed-size label's text, within its box.
inline void expectTextFits(const ui::Widget& widget) {
    if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
        const sf::Text caption(button->getText(), *button->getFont(), button->getTextSize());
        EXPECT_LE(caption.getLocalBounds().width + 4.f, widget.getSize().x) << "cut caption: " << describe(widget);
        EXPECT_LE(button->getFont()->getLineSpacing(button->getTextSize()), widget.getSize().y)
            << "caption taller than its button: " << describe(widget);
    }
    const auto* label = dynamic_cast<const ui::Label*>(&widget);
    if (label != nullptr && !label->getAutoSize() && !label->getText().isEmpty()) {
        const ui::Padding padding = label->getRenderer()->getPadding().value_or(ui::Padding());
        ui::TextStyle style;
        style.font = label->getFont();
        style.size = label->getTextSize();
        style.wrapWidth = widget.getSize().x - padding.left - padding.right;
        if (label->getMaximumTextWidth() > 0.f) {
            style.wrapWidth = std::min(style.wrapWidth, label->getMaximumTextWidth());
        }
        ui::TextBlock block;
        block.update(label->getText(), style);
        EXPECT_LE(block.size().y + padding.top + padding.bottom, widget.getSize().y + 0.5f)
            << "text runs out of its box: " << describe(widget);
    }
}

// Checks one level: each widget within `bounds` (only across for the content of a
// scrolling panel), no two overlapping, then the inside of each panel.
inline void expectWhole(const std::vector<const ui::Widget*>& shown, const sf::FloatRect& bounds, bool scrolling,
                 const std::vector<sf::FloatRect>& alsoThere = {}) {
    for (const ui::Widget* widget : shown) {
        sf::FloatRect r = rectOf(*widget);
        if (scrolling) {
            r.top = bounds.top;
            r.height = 0;
        }
        EXPECT_TRUE(inside(r, bounds)) << describe(*widget) << " leaves its area";
        expectTextFits(*widget);
        for (const sf::FloatRect& other : alsoThere) {
            EXPECT_FALSE(overlap(rectOf(*widget), other)) << describe(*widget) << " runs over a title";
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(overlap(rectOf(*shown[i]), rectOf(*shown[j])))
                << describe(*shown[i]) << " and " << describe(*shown[j]) << " overlap";
        }
    }
    for (const ui::Widget* widget : shown) {
        const auto* panel = dynamic_cast<const ui::Panel*>(widget);
        if (panel == nullptr) {
            continue;
        }
        std::vector<const ui::Widget*> children;
        collectShown(panel->getWidgets(), children);
        sf::FloatRect area = rectOf(*widget);
        const auto* scroll = dynamic_cast<const ui::ScrollablePanel*>(widget);
        if (scroll != nullptr && scroll->isVerticalScrollbarShown()) {
            area.width -= scroll->getScrollbarWidth();
        }
        expectWhole(children, area, scroll != nullptr);
    }
}

inline void expectScreenWhole(AdminScreen& screen, ui::Gui& gui, unsigned width, unsigned height) {
    std::vector<const ui::Widget*> shown;
    collectShown(gui.getWidgets(), shown);
    ASSERT_GE(shown.size(), 3u);
    const sf::FloatRect window(0.f, 0.f, static_cast<float>(width), static_cast<float>(height));
    expectWhole(shown, window, false, {screen.title.getGlobalBounds(), screen.subtitle.getGlobalBounds()});
    EXPECT_FALSE(overlap(screen.title.getGlobalBounds(), screen.subtitle.getGlobalBounds()));
}

// The screen runs in a scratch working folder that sees the project's assets, so
// that its font measures the texts as the program shows them.
class AdminLayout : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no display to measure text with";
        }
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::path(SK_TEST_SOURCE_DIR) / "assets",
                                                  folder.path() / "assets", ignored);
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        ClientSettings::instance().adminTab = -1;
    }
    void TearDown() override {
        ClientSettings::instance().adminTab = savedTab_;
        ClientSettings::instance().textScale = savedScale_;
        AdminScreen::rememberedTab() = savedRemembered_;
        if (!previousFolder_.empty()) {
            std::filesystem::current_path(previousFolder_);
        }
    }

    std::unique_ptr<AdminScreen> openBusyScreen(ui::Gui& gui) {
        auto screen = std::make_unique<AdminScreen>(&gui);
        for (const std::string& line : admintest::busyDayLines()) {
            screen->onMessage(line);
        }
        return screen;
    }

    admintest::Outbox outbox;
    sktest::TempFolder folder;

private:
    std::filesystem::path previousFolder_;
    int savedTab_ = ClientSettings::instance().adminTab;
    int savedScale_ = ClientSettings::instance().textScale;
    sf::String savedRemembered_ = AdminScreen::rememberedTab();
};

} // namespace admintest
