// Every scroll bar can be seen on what it is drawn on: on the pixels of the picture, its thumb stands out from
// its track at 3:1 or more (the non-text contrast of WCAG 2.1), on light lists and dark panels, over dark, bright
// and mid-tone screens, resting and under the mouse. Needs a display (OpenGL).
#include "UiTestSupport.h"

#include "client/ui/Ui.h"

#include <SFML/Graphics.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace {

// WCAG 2.1 relative luminance of an opaque pixel.
double relativeLuminance(sf::Color c)
{
    const auto linear = [](std::uint8_t channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(sf::Color a, sf::Color b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string rgb(sf::Color c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Where each surface stands in the picture.
const sf::Vector2f place(40, 40);
const sf::Vector2f size(200, 200);

// Where a scroll bar's track lies, in the picture: its right edge (exclusive) and its top. Scrolled to the top,
// the thumb starts at the track's top and is at least 20 pixels tall.
struct Track {
    float right;
    float top;
};

struct Surface {
    const char* what;
    // Adds the scrolling widget to the GUI, scrolled to its top, and tells where its track lies.
    std::function<Track(ui::Gui&)> build;
};

ui::ListView::Ptr filledList(std::optional<sf::Color> background)
{
    auto list = ui::ListView::create();
    list->setPosition(place);
    list->setSize(size);
    list->setHeaderHeight(30);
    list->setItemHeight(26);
    if (background)
        list->getRenderer()->setBackgroundColor(*background);
    list->addColumn("Équipe", 180);
    for (int i = 0; i < 20; ++i)
        list->addItem({"Équipe " + std::to_string(i)});
    return list;
}

ui::ComboBox::Ptr openCombo(ui::Gui& gui, std::optional<sf::Color> background)
{
    auto combo = ui::ComboBox::create();
    combo->setPosition(place);
    combo->setSize(size.x, 28);
    if (background)
        combo->getRenderer()->setBackgroundColor(*background);
    combo->setItemsToDisplay(5);
    for (int i = 0; i < 20; ++i)
        combo->addItem("Choix " + std::to_string(i));
    gui.add(combo);
    uitest::click(gui, static_cast<int>(place.x) + 20, static_cast<int>(place.y) + 14);
    return combo;
}

const Surface surfaces[] = {
    {"waiting room's team list (255,255,255,225)",
     [](ui::Gui& gui) {
         gui.add(filledList(sf::Color(255, 255, 255, 225)));
         return Track{place.x + size.x - 1, place.y + 1 + 30};
     }},
    {"list in the theme's field colour",
     [](ui::Gui& gui) {
         gui.add(filledList(std::nullopt));
         return Track{place.x + size.x - 1, place.y + 1 + 30};
     }},
    {"combat log (20,20,30,170)",
     [](ui::Gui& gui) {
         auto log = ui::ChatBox::create();
         log->setPosition(place);
         log->setSize(size);
         log->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 170));
         log->getRenderer()->setBorders(ui::Borders(1));
         for (int i = 0; i < 40; ++i)
             log->addLine("Joueur inflige " + std::to_string(i) + " points de dégâts.");
         gui.add(log);
         log->setScrollOffset(0);
         return Track{place.x + size.x - 1, place.y + 1};
     }},
    {"see-through scrolling form in a dark panel (30,30,30,200)",
     [](ui::Gui& gui) {
         auto panel = ui::Panel::create(size);
         panel->setPosition(place);
         panel->getRenderer()->setBackgroundColor(sf::Color(30, 30, 30, 200));
         auto form = ui::ScrollablePanel::create({"100%", "100%"});
         form->getRenderer()->setBackgroundColor(sf::Color::Transparent);
         auto content = ui::Label::create("Tournoi");
         content->setPosition(0, 700);
         form->add(content);
         panel->add(form);
         gui.add(panel);
         return Track{place.x + size.x, place.y};
     }},
    {"open light combo box list (white)",
     [](ui::Gui& gui) {
         openCombo(gui, sf::Color::White);
         return Track{place.x + size.x - 1, place.y + 28};
     }},
    {"open combo box list in the theme's colours",
     [](ui::Gui& gui) {
         openCombo(gui, std::nullopt);
         return Track{place.x + size.x - 1, place.y + 28};
     }},
};

struct Backdrop {
    const char* what;
    sf::Color color;
};

const Backdrop backdrops[] = {
    {"black screen", sf::Color::Black},
    {"white screen", sf::Color::White},
    {"grass-green screen", sf::Color(96, 140, 72)},
};

TEST(ScrollbarContrast, thumbStandsOutFromItsTrackOnEverySurface)
{
    if (!uitest::hasDisplay())
        GTEST_SKIP() << "no display";
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(300, 300));
    std::printf("| surface | screen under it | mouse | thumb | track | contrast |\n|---|---|---|---|---|---|\n");
    for (const Surface& surface : surfaces) {
        for (const Backdrop& backdrop : backdrops) {
            for (const bool hovered : {false, true}) {
                const std::string what =
                    std::string(surface.what) + " over a " + backdrop.what + (hovered ? ", hovered" : "");
                SCOPED_TRACE(what);
                ui::Gui gui(target);
                gui.setFont(uitest::font());
                const Track track = surface.build(gui);
                // The middle of the thumb, and the track's own first column in the same row (the thumb is
                // drawn 2 pixels in from each side of the track).
                const int thumbX = static_cast<int>(track.right) - 5;
                const int trackX = static_cast<int>(track.right) - 10;
                const int y = static_cast<int>(track.top) + 10;
                gui.handleEvent(hovered ? uitest::mouseMove(thumbX, y) : uitest::mouseMove(0, 0));
                target.clear(backdrop.color);
                gui.draw();
                target.display();
                const sf::Image picture = target.getTexture().copyToImage();
                const sf::Color thumb = picture.getPixel(static_cast<unsigned>(thumbX), static_cast<unsigned>(y));
                const sf::Color trackPixel =
                    picture.getPixel(static_cast<unsigned>(trackX), static_cast<unsigned>(y));
                const double ratio = contrast(thumb, trackPixel);
                std::printf("| %s | %s | %s | %s | %s | %.2f |\n", surface.what, backdrop.what,
                            hovered ? "on the thumb" : "away", rgb(thumb).c_str(), rgb(trackPixel).c_str(), ratio);
                EXPECT_GE(ratio, 3.0) << "thumb " << rgb(thumb) << " on track " << rgb(trackPixel);
            }
        }
    }
}

} // namespace
