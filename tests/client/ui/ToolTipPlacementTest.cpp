// Where the GUI puts a tool tip: wholly inside the window, below and to the right of the resting mouse when
// there is room, otherwise beside or above it, never over the pointer; a label tip wraps its text to the window.
// The geometry table needs no font; the drawn tips need a display for the font's glyph textures.
#include "UiTestSupport.h"

#include "client/ui/Ui.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float margin = 4.f;

struct Mouse {
    std::string name;
    // Fractions of the window's size; 1 stands for the last pixel.
    float fx;
    float fy;
};

const Mouse mice[] = {
    {"TopLeft", 0, 0},       {"TopRight", 1, 0},      {"BottomLeft", 0, 1},   {"BottomRight", 1, 1},
    {"Top", 0.5f, 0},        {"Left", 0, 0.5f},       {"Right", 1, 0.5f},     {"Bottom", 0.5f, 1},
    {"Centre", 0.5f, 0.5f},  {"SpellBar", 0.2f, 0.93f},
};

const sf::Vector2u windows[] = {{800, 600}, {1024, 768}, {1920, 1080}, {2560, 1440}};

sf::Vector2i mousePoint(const Mouse& mouse, sf::Vector2u window)
{
    return {static_cast<int>(mouse.fx * static_cast<float>(window.x - 1)),
            static_cast<int>(mouse.fy * static_cast<float>(window.y - 1))};
}

std::string caseName(const Mouse& mouse, sf::Vector2u window, const std::string& tip)
{
    return tip + " at " + mouse.name + " in " + std::to_string(window.x) + "x" + std::to_string(window.y);
}

// A window-sized widget holding the tip, the mouse rested on it long enough.
sf::FloatRect restAndPlace(ui::Gui& gui, const ui::Widget::Ptr& tip, sf::Vector2i mouse)
{
    auto hinted = std::make_shared<ui::Widget>();
    hinted->setSize(gui.getView().getSize());
    hinted->setToolTip(tip);
    gui.removeAllWidgets();
    gui.add(hinted);
    gui.handleEvent(uitest::mouseMove(mouse.x, mouse.y));
    gui.updateTime(sf::seconds(1.f));
    EXPECT_EQ(gui.getShownToolTip(), tip);
    return gui.getShownToolTipRect();
}

void expectPlacedAroundTheMouse(const sf::FloatRect& rect, sf::Vector2i mouse, sf::Vector2u window,
                                const std::string& name)
{
    const sf::Vector2f size(window);
    EXPECT_GE(rect.left, margin) << name;
    EXPECT_GE(rect.top, margin) << name;
    EXPECT_LE(rect.left + rect.width, size.x - margin) << name;
    EXPECT_LE(rect.top + rect.height, size.y - margin) << name;
    // The arrow pointer covers about 12 by 22 pixels from its point down and to the right.
    const sf::FloatRect pointer(static_cast<float>(mouse.x), static_cast<float>(mouse.y), 12.f, 22.f);
    EXPECT_FALSE(rect.intersects(pointer)) << name << ": the tip hides the pointer";
}

struct TipSize {
    std::string name;
    // Fractions of the window's size, or pixels when above 1.
    float w;
    float h;
};

const TipSize tipSizes[] = {
    {"Short", 90, 28},
    {"HalfWindow", 0.5f, 0.4f},
    // Too tall to stand above or below a mouse in the middle: beside it.
    {"Tall", 0.3f, 0.8f},
    // Too wide to stand beside a mouse in the middle: above or below it.
    {"Wide", 0.8f, 0.3f},
};

sf::Vector2f tipSize(const TipSize& tip, sf::Vector2u window)
{
    const auto pick = [](float value, unsigned whole) {
        return value > 1 ? value : std::floor(value * static_cast<float>(whole));
    };
    return {pick(tip.w, window.x), pick(tip.h, window.y)};
}

TEST(ToolTipPlacement, aTipLiesInsideTheWindowClearOfThePointerAndBelowRightWhenThereIsRoom)
{
    for (const sf::Vector2u window : windows) {
        ui::Gui gui;
        gui.setSize(sf::Vector2f(window));
        for (const TipSize& tipShape : tipSizes) {
            const sf::Vector2f size = tipSize(tipShape, window);
            auto tip = ui::Panel::create(size);
            for (const Mouse& mouse : mice) {
                const std::string name = caseName(mouse, window, tipShape.name);
                const sf::Vector2i at = mousePoint(mouse, window);
                const sf::FloatRect rect = restAndPlace(gui, tip, at);
                EXPECT_EQ(rect.width, size.x) << name;
                EXPECT_EQ(rect.height, size.y) << name;
                expectPlacedAroundTheMouse(rect, at, window, name);
                const bool roomBelowRight = static_cast<float>(at.x) + 12 + size.x <= static_cast<float>(window.x) - margin &&
                                            static_cast<float>(at.y) + 22 + size.y <= static_cast<float>(window.y) - margin;
                if (roomBelowRight) {
                    EXPECT_EQ(rect.left, static_cast<float>(at.x) + 12) << name;
                    EXPECT_EQ(rect.top, static_cast<float>(at.y) + 22) << name;
                }
            }
        }
    }
}

TEST(ToolTipPlacement, theTipStaysWhereItCameUpWhileTheMouseMovesOnItsWidget)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto tip = ui::Panel::create({100, 40});
    const sf::FloatRect first = restAndPlace(gui, tip, {200, 200});
    gui.handleEvent(uitest::mouseMove(260, 230));
    gui.updateTime(sf::seconds(0.1f));
    EXPECT_EQ(gui.getShownToolTipRect(), first);
}

// The spell tip of the fight's HUD: a title, a line of figures and a long description on one line.
const char* const spellText = "Éclair\n3 PA - portée 1-6 (modifiable)\n\nFrappe un ennemi à distance : 13 à 17 dégâts. Sur "
                              "une cible Marquée, +30 % de dégâts et la marque est consommée. Portée modifiable ; deux "
                              "fois par tour sur une même cible.";

const sf::Color clearColour(0, 70, 0);
const sf::Color tipBackground(20, 20, 30, 230);

ui::Label::Ptr hudTip(const char* text, unsigned size)
{
    auto tip = ui::Label::create(ui::fromUtf8(text));
    tip->setInheritedFont(uitest::font());
    tip->setTextSize(size);
    tip->getRenderer()->setTextColor(sf::Color::White);
    tip->getRenderer()->setBackgroundColor(tipBackground);
    tip->getRenderer()->setPadding(8);
    return tip;
}

bool isInk(sf::Color c)
{
    return c.r > 120;
}

bool isBackground(sf::Color c)
{
    // The tip's background over the clear colour, give or take rounding.
    const auto blend = [](int over, int under) { return (over * 230 + under * 25) / 255; };
    return std::abs(c.r - blend(20, 0)) <= 2 && std::abs(c.g - blend(20, 70)) <= 2 && std::abs(c.b - blend(30, 0)) <= 2;
}

struct DrawnTipCase {
    std::string name;
    const char* text;
    unsigned textSize;
};

std::ostream& operator<<(std::ostream& out, const DrawnTipCase& tipCase)
{
    return out << tipCase.name;
}

const DrawnTipCase drawnTipCases[] = {
    {"LongSpellAtLargeText", spellText, 20},
    {"LongSpellAtNormalText", spellText, 15},
    {"Short", "Passer le tour", 15},
};

class DrawnToolTip : public ::testing::TestWithParam<DrawnTipCase> {
protected:
    void SetUp() override
    {
        if (!uitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
};

// Drawn into an image of the window's size: the tip's box is where the GUI says, inside the window, and every
// pixel of its text lies inside the box.
TEST_P(DrawnToolTip, theBoxIsWhereTheGuiSaysAndHoldsAllItsText)
{
    const DrawnTipCase& tipCase = GetParam();
    for (const sf::Vector2u window : {sf::Vector2u(1024, 768), sf::Vector2u(1920, 1080), sf::Vector2u(2560, 1440)}) {
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(window.x, window.y));
        ui::Gui gui(target);
        auto tip = hudTip(tipCase.text, tipCase.textSize);
        for (const Mouse& mouse : mice) {
            const std::string name = caseName(mouse, window, tipCase.name);
            const sf::Vector2i at = mousePoint(mouse, window);
            const sf::FloatRect rect = restAndPlace(gui, tip, at);
            expectPlacedAroundTheMouse(rect, at, window, name);
            target.clear(clearColour);
            gui.draw();
            target.display();
            const sf::Image image = target.getTexture().copyToImage();

            const auto left = static_cast<unsigned>(rect.left);
            const auto top = static_cast<unsigned>(rect.top);
            const auto right = static_cast<unsigned>(rect.left + rect.width) - 1;
            const auto bottom = static_cast<unsigned>(rect.top + rect.height) - 1;
            for (const sf::Vector2u corner : {sf::Vector2u(left, top), sf::Vector2u(right, top),
                                              sf::Vector2u(left, bottom), sf::Vector2u(right, bottom)})
                EXPECT_TRUE(isBackground(image.getPixel(corner.x, corner.y))) << name << ": box corner not drawn";
            EXPECT_EQ(image.getPixel(left - 1, top - 1), clearColour) << name << ": box drawn larger";
            EXPECT_EQ(image.getPixel(right + 1, bottom + 1), clearColour) << name << ": box drawn larger";

            unsigned inkInside = 0;
            unsigned inkOutside = 0;
            for (unsigned y = 0; y < window.y; ++y) {
                for (unsigned x = 0; x < window.x; ++x) {
                    if (!isInk(image.getPixel(x, y)))
                        continue;
                    const bool inside = x >= left && x <= right && y >= top && y <= bottom;
                    ++(inside ? inkInside : inkOutside);
                }
            }
            EXPECT_GT(inkInside, 50u) << name;
            EXPECT_EQ(inkOutside, 0u) << name << ": text outside its box";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tips, DrawnToolTip, ::testing::ValuesIn(drawnTipCases),
                         [](const auto& tipCase) { return tipCase.param.name; });

TEST(ToolTipWrap, aLabelTipWiderThanTheWindowWrapsToItAndKeepsItsOwnNarrowerWidth)
{
    if (!uitest::hasDisplay())
        GTEST_SKIP() << "no display";
    ui::Gui gui;
    gui.setSize({1024, 768});
    auto tip = hudTip(spellText, 20);
    const float unwrappedWidth = tip->getSize().x;
    ASSERT_GT(unwrappedWidth, 1024.f) << "the case needs a tip wider than the window";
    const sf::FloatRect wrapped = restAndPlace(gui, tip, {200, 700});
    EXPECT_LE(wrapped.width, 1024.f - 2 * margin);
    EXPECT_GT(wrapped.width, 1024.f * 0.8f) << "wraps to the window, not narrower";
    EXPECT_EQ(tip->getSize().x, unwrappedWidth) << "the owner's label is left as it was";

    tip->setMaximumTextWidth(300);
    const sf::FloatRect own = restAndPlace(gui, tip, {200, 700});
    EXPECT_LE(own.width, 300.f + 16);
    EXPECT_GT(own.width, 200.f);
}

} // namespace
