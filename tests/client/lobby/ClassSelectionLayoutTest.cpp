// The class selection laid out at the window sizes players use, in the ban phase,
// the pick phase and while choosing for a teammate: no visible widget runs over
// another or out of the window, the texts of the framed panels stay inside them
// and the spell rows neither overlap nor spill their text out of their row.

#include "client/lobby/ClassSelectionScreen.h"

#include "LobbyScreenFixture.h"
#include "client/lobby/SpellPicker.h"
#include "client/shell/StartUp.h"
#include "client/ui/Container.h"
#include "client/ui/Label.h"
#include "client/ui/Picture.h"
#include "support/LayoutRects.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sk::ClassSelectionScreen;

using sktest::inside;
using sktest::overlap;
using sktest::rectOf;

// Formats a rectangle for failure messages as "(left, top, width x height)", so a rect at 10,20 of
// size 30 by 40 prints "(10, 20, 30 x 40)".
std::string describe(const sf::FloatRect& r) {
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// One window size and phase to lay out; ban, mate and solo go unchanged into the screen's
// settings, and name labels the case in failures.
struct Case {
    const char* name;
    unsigned width;
    unsigned height;
    int ban;
    int mate;
    bool solo;
};

class ClassSelectionLayout : public sktest::LobbyScreenFixture {
protected:
    // Builds the screen from the preview body and lines of the case's settings. The caller owns
    // the returned screen and must delete it. The lines are handled and the screen updated before
    // layout runs, so the rectangles checked are those of the state the lines set up.
    ClassSelectionScreen* open(const Case& c) {
        sk::ClientSettings settings;
        settings.classScreenTalents = 3;
        settings.classScreenBan = c.ban;
        settings.classScreenSeconds = 40;
        settings.classScreenMate = c.mate;
        settings.classScreenSolo = c.solo;
        auto* screen = new ClassSelectionScreen(&gui, sk::classPreviewBody(settings));
        // The screen is made current before any line is delivered to it.
        sk::currentScreen() = screen;
        for (const std::string& line : sk::classPreviewLines(settings)) {
            screen->onMessage(line);
        }
        screen->update(0.f);
        screen->layout(static_cast<float>(c.width), static_cast<float>(c.height));
        return screen;
    }
};

TEST_F(ClassSelectionLayout, NothingOverlapsOrLeavesTheWindow) {
    const Case cases[] = {
        {"ban 800x600", 800, 600, 10, 0, false},      {"pick 800x600", 800, 600, 0, 0, false},
        {"mate 800x600", 800, 600, 0, 3, false},      {"solo 800x600", 800, 600, 0, 0, true},
        {"ban 1280x720", 1280, 720, 10, 0, false},    {"pick 1280x720", 1280, 720, 0, 0, false},
        {"mate 1280x720", 1280, 720, 0, 3, false},    {"solo 1280x720", 1280, 720, 0, 0, true},
        {"ban 1920x1080", 1920, 1080, 10, 0, false},  {"pick 1920x1080", 1920, 1080, 0, 0, false},
        {"mate 1920x1080", 1920, 1080, 0, 3, false},  {"solo 1920x1080", 1920, 1080, 0, 0, true},
    };
    // SCOPED_TRACE attaches the case name to every failure below, since all twelve cases share one
    // test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassSelectionScreen* screen = open(c);
        const sf::FloatRect window(0.f, 0.f, static_cast<float>(c.width), static_cast<float>(c.height));
        // Borrowed from the picker; it stays valid until the screen is deleted at the end of the
        // case.
        const ui::Widget* spellGroup = screen->spellPicker().group.get();

        // Hidden widgets and widgets with a zero width or height are left out of every check
        // below.
        std::vector<ui::Widget::Ptr> shown;
        for (const ui::Widget::Ptr& widget : gui.getWidgets()) {
            if (widget->isVisible() && widget->getSize().x > 0.f && widget->getSize().y > 0.f) {
                shown.push_back(widget);
            }
        }
        // Ensures the checks do not pass merely because almost nothing was shown.
        ASSERT_GT(shown.size(), 10u);
        for (const ui::Widget::Ptr& widget : shown) {
            EXPECT_TRUE(inside(rectOf(*widget), window)) << describe(rectOf(*widget));
        }
        // The class icon sits on the preview's corner and the spell frame behind
        // the spell list: these two pairs are meant to overlap.
        const auto meant = [&](const ui::Widget* a, const ui::Widget* b) {
            // Matches the pair in either order.
            const auto pair = [&](const ui::Widget* x, const ui::Widget* y) {
                return (a == x && b == y) || (a == y && b == x);
            };
            // The frame is searched again on each call: it is the first shown container, other
            // than the spell group, whose rect contains the group's rect. If there is none, frame
            // stays null and never matches, because both a and b are shown widgets.
            const ui::Widget* frame = nullptr;
            for (const ui::Widget::Ptr& widget : shown) {
                // The frame is the panel that holds the spell list's rectangle.
                if (widget.get() != spellGroup && dynamic_cast<const ui::Container*>(widget.get()) != nullptr &&
                    inside(rectOf(*spellGroup), rectOf(*widget)) && frame == nullptr) {
                    frame = widget.get();
                }
            }
            // Widgets of equal area make b the smaller one, so the containment test then asks
            // whether b lies inside a.
            const ui::Widget* smaller = rectOf(*a).width * rectOf(*a).height < rectOf(*b).width * rectOf(*b).height ? a : b;
            const ui::Widget* larger = smaller == a ? b : a;
            // A picture wholly on another picture: the icon on the preview.
            const bool iconOnPreview = dynamic_cast<const ui::Picture*>(a) != nullptr &&
                                       dynamic_cast<const ui::Picture*>(b) != nullptr &&
                                       inside(rectOf(*smaller), rectOf(*larger));
            return pair(frame, spellGroup) || iconOnPreview;
        };
        // Each unordered pair is tested once, because j starts after i.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                if (overlap(rectOf(*shown[i]), rectOf(*shown[j])) && !meant(shown[i].get(), shown[j].get())) {
                    ADD_FAILURE() << "widgets " << i << " and " << j << " overlap: " << describe(rectOf(*shown[i]))
                                  << " and " << describe(rectOf(*shown[j]));
                }
            }
        }
        // The labels of the framed panels stay inside their panel.
        for (const ui::Widget::Ptr& widget : shown) {
            // Every shown container except the spell group must hold each of its visible children;
            // the spell group's rows are checked against it further down.
            const auto* container = dynamic_cast<const ui::Container*>(widget.get());
            if (container == nullptr || widget.get() == spellGroup) {
                continue;
            }
            for (const ui::Widget::Ptr& child : container->getWidgets()) {
                if (child->isVisible()) {
                    EXPECT_TRUE(inside(rectOf(*child), rectOf(*widget)))
                        << describe(rectOf(*child)) << " out of its panel " << describe(rectOf(*widget));
                }
            }
        }
        // Spell rows: one under the other, each text within its row.
        sk::SpellPicker& picker = screen->spellPicker();
        // Guards the row loop so that it cannot pass with no rows at all.
        ASSERT_GT(picker.visibleSlotCount(), 0);
        for (int slot = 0; slot < picker.visibleSlotCount(); ++slot) {
            const ui::Label& row = *picker.slotLabel(slot);
            const sf::FloatRect rowRect = rectOf(row);
            EXPECT_TRUE(inside(rowRect, rectOf(*spellGroup))) << slot;
            if (slot > 0) {
                // Only neighbouring rows are compared, so the rows must be laid out in slot order.
                EXPECT_FALSE(overlap(rowRect, rectOf(*picker.slotLabel(slot - 1)))) << slot;
            }
            // The text is measured with the label's own font and size, and its local bounds must
            // fit the row's width.
            sf::Text measure(row.getText(), *row.getFont(), row.getTextSize());
            EXPECT_LE(measure.getLocalBounds().width, rowRect.width) << slot;
            // The number of lines is the newline count plus one. Three lines at a line spacing of
            // 20 need a row at least 60 high.
            const auto lines = static_cast<float>(std::count(row.getText().begin(), row.getText().end(), '\n') + 1);
            EXPECT_LE(lines * row.getFont()->getLineSpacing(row.getTextSize()), rowRect.height) << slot;
        }
        const ui::Label& summary = *picker.summaryLabel();
        const sf::Text summaryText(summary.getText(), *summary.getFont(), summary.getTextSize());
        EXPECT_LE(summaryText.getLocalBounds().width, summary.getSize().x) << "spell summary";
        // The summary must stay on a single line, fit its own width and sit inside the spell
        // group.
        EXPECT_EQ(std::count(summary.getText().begin(), summary.getText().end(), '\n'), 0) << "spell summary";
        EXPECT_TRUE(inside(rectOf(summary), rectOf(*spellGroup))) << "spell summary";

        // The gui is emptied so that the next case's list of shown widgets holds only that case's
        // widgets.
        delete screen;
        sk::currentScreen() = nullptr;
        gui.removeAllWidgets();
    }
}

} // namespace
