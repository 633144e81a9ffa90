// What reaches the screen: clipping by panels, scrolling, widgets that draw themselves, z-order under batching,
// the number of draw calls, tool tips, the chat box and the message box. Needs a display (OpenGL).
#include "HudScene.h"
#include "UiTestSupport.h"

#include "client/ui/Ui.h"

#include <SFML/Graphics.hpp>

#include <gtest/gtest.h>

namespace {

// The clear colour of every frame, so any pixel that no widget covers reads back as backdrop.
const sf::Color backdrop(10, 20, 30);
const sf::Color red(200, 0, 0);
const sf::Color green(0, 200, 0);
const sf::Color blue(0, 0, 200);
const sf::Color yellow(220, 220, 0);

class Drawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!uitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // Textures need an OpenGL context, so the target is only made once a display is known to exist.
        target = std::make_unique<sf::RenderTexture>();
        ASSERT_TRUE(target->create(300, 300));
        // The GUI draws into the 300 by 300 texture, which the message box test uses as the parent
        // size when it checks centring.
        gui = std::make_unique<ui::Gui>(*target);
        gui->setFont(uitest::font());
    }

    // Each call redraws the whole GUI from a cleared target and reads it back, so it reflects
    // every change made since the last frame.
    sf::Image frame()
    {
        target->clear(backdrop);
        gui->draw();
        target->display();
        return target->getTexture().copyToImage();
    }

    static ui::Panel::Ptr box(sf::Color color, sf::Vector2f position, sf::Vector2f size)
    {
        auto panel = ui::Panel::create(size);
        panel->setPosition(position);
        panel->getRenderer()->setBackgroundColor(color);
        return panel;
    }

    std::unique_ptr<sf::RenderTexture> target;
    std::unique_ptr<ui::Gui> gui;
};

TEST_F(Drawing, panelClipsItsChildrenToItsInside)
{
    // The panel spans 50 to 150 on screen with a 4-pixel border, so its inside runs from 54 to
    // 146. Pixel 145 is still green, 148 is border, and the blue child that reaches above and left
    // of the panel is cut at the same edge, leaving 51 in the border and 40 untouched.
    auto outer = box(red, {50, 50}, {100, 100});
    outer->getRenderer()->setBorders(ui::Borders(4));
    outer->getRenderer()->setBorderColor(yellow);
    gui->add(outer);
    outer->add(box(green, {60, 60}, {100, 100}));
    outer->add(box(blue, {-20, -20}, {40, 40}));
    const sf::Image image = frame();
    EXPECT_EQ(image.getPixel(120, 120), green);
    EXPECT_EQ(image.getPixel(170, 170), backdrop) << "outside the panel";
    EXPECT_EQ(image.getPixel(145, 120), green);
    EXPECT_EQ(image.getPixel(148, 120), yellow) << "the border is not covered by the child";
    EXPECT_EQ(image.getPixel(60, 60), blue);
    EXPECT_EQ(image.getPixel(51, 51), yellow);
    EXPECT_EQ(image.getPixel(40, 40), backdrop);
}

TEST_F(Drawing, scrollablePanelShowsTheScrolledPartOfItsContent)
{
    auto panel = ui::ScrollablePanel::create({100, 100});
    panel->setPosition(50, 50);
    panel->getRenderer()->setBackgroundColor(red);
    gui->add(panel);
    // The content ends at 150 + 40 = 190 under a 100-pixel view, so nothing green shows before
    // scrolling.
    panel->add(box(green, {0, 150}, {80, 40}));
    EXPECT_EQ(frame().getPixel(60, 120), red);
    panel->setVerticalScrollbarValue(100); // held at the end of the content: 190 - 100
    EXPECT_FLOAT_EQ(panel->getVerticalScrollbarValue(), 90);
    const sf::Image image = frame();
    // At offset 90 the green box's top at 150 lands at 50 + 150 - 90 = 110 on screen, so 120 is
    // inside it and 105 is still panel background.
    EXPECT_EQ(image.getPixel(60, 120), green);
    EXPECT_EQ(image.getPixel(60, 105), red);
    // A positive wheel step over the panel scrolls back towards the top, moving the value off its
    // end clamp.
    gui->handleEvent(uitest::wheel(1, 80, 80));
    EXPECT_LT(panel->getVerticalScrollbarValue(), 90.f);
}

// A widget that draws itself with SFML, as the class-selection preview does.
class Swatch : public ui::Picture {
public:
    // Drawing with the given states keeps the transform and clipping the panel passes down, so the
    // rectangle lands inside the panel and is cut at its edge.
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override
    {
        sf::RectangleShape shape({200, 100});
        shape.setFillColor(blue);
        shape.setPosition(getPosition());
        target.draw(shape, states);
        ++draws;
    }
    // Mutable because draw is const; it counts how many frames actually ran this draw.
    mutable int draws = 0;
};

TEST_F(Drawing, widgetThatDrawsItselfIsClippedAndKeepsItsPlaceInTheZOrder)
{
    auto panel = box(red, {20, 20}, {150, 150});
    gui->add(panel);
    panel->add(box(green, {0, 0}, {40, 40}));
    auto swatch = std::make_shared<Swatch>();
    swatch->setPosition(20, 20);
    panel->add(swatch);
    panel->add(box(yellow, {90, 90}, {20, 20}));
    // The checks are made on two frames in a row, and the count of 2 at the end shows the custom
    // draw ran once per frame and not just the first time.
    for (int pass = 0; pass < 2; ++pass) {
        const sf::Image image = frame();
        EXPECT_EQ(image.getPixel(45, 45), blue) << "over the earlier sibling, pass " << pass;
        EXPECT_EQ(image.getPixel(30, 30), green) << pass;
        EXPECT_EQ(image.getPixel(115, 115), yellow) << "under the later sibling, pass " << pass;
        EXPECT_EQ(image.getPixel(160, 160), red) << "inside the panel, pass " << pass;
        EXPECT_EQ(image.getPixel(165, 60), blue) << pass;
        EXPECT_EQ(image.getPixel(175, 60), backdrop) << "clipped at the panel's edge, pass " << pass;
    }
    EXPECT_EQ(swatch->draws, 2);
}

TEST_F(Drawing, batchedTextAndRectanglesKeepTheOrderOfOverlappingWidgets)
{
    // Text below a panel, a panel below text: each later widget must cover the earlier one.
    auto under = ui::Label::create("MMMMMMMM");
    under->setTextSize(30);
    under->getRenderer()->setTextColor(yellow);
    under->setPosition(10, 10);
    gui->add(under);
    gui->add(box(red, {10, 10}, {60, 60}));
    auto over = ui::Label::create("MMMM");
    over->setTextSize(30);
    over->getRenderer()->setTextColor(green);
    over->setPosition(10, 20);
    gui->add(over);
    for (int pass = 0; pass < 2; ++pass) {
        const sf::Image image = frame();
        // Only the red panel's 60 by 60 square is scanned. Green text over it proves the later
        // label covers the panel, and any pixel with both high red and high green would be the
        // earlier yellow text showing through.
        bool greenSeen = false;
        bool yellowInsideRed = false;
        for (unsigned y = 10; y < 70; ++y) {
            for (unsigned x = 10; x < 70; ++x) {
                greenSeen |= image.getPixel(x, y).g > 150 && image.getPixel(x, y).r < 80;
                yellowInsideRed |= image.getPixel(x, y).r > 150 && image.getPixel(x, y).g > 150;
            }
        }
        EXPECT_TRUE(greenSeen) << pass;
        EXPECT_FALSE(yellowInsideRed) << pass;
    }
}

TEST_F(Drawing, hudTreeDrawsWithFarFewerDrawCallsThanWidgets)
{
    // A separate 1280 by 720 target, larger than the fixture's texture, gives the HUD scene room
    // to lay out its full tree.
    sf::RenderTexture window;
    ASSERT_TRUE(window.create(1280, 720));
    ui::Gui hud(window);
    uitest::HudSceneHolder scene(hud);
    hud.draw();
    hud.draw();
    const std::size_t widgets = scene->widgetCount();
    const unsigned calls = hud.getDrawCallCount();
    EXPECT_GE(widgets, 60u);
    // The HUD must hold at least 60 widgets for the ratio to mean anything. At 60 widgets, no more
    // than 15 draw calls are allowed.
    EXPECT_LE(calls * 4, widgets) << calls << " draw calls for " << widgets << " widgets";
    std::printf("HUD: %zu widgets, %u draw calls\n", widgets, calls);
}

TEST_F(Drawing, toolTipAppearsAfterTheMouseRestsAndGoesWhenItLeaves)
{
    auto picture = ui::Picture::create();
    picture->setSize(50, 50);
    auto tip = ui::Label::create("Boule de feu");
    tip->getRenderer()->setBackgroundColor(blue);
    tip->getRenderer()->setPadding(ui::Padding(6));
    picture->setToolTip(tip);
    gui->add(picture);
    gui->handleEvent(uitest::mouseMove(20, 20));
    // Time is fed in two steps. The tip is still absent after the first and shown after the
    // second, so its delay lies between them.
    gui->updateTime(sf::seconds(0.2f));
    EXPECT_FALSE(gui->getShownToolTip());
    gui->updateTime(sf::seconds(0.4f));
    EXPECT_EQ(gui->getShownToolTip(), tip);
    const sf::Image image = frame();
    // The tip sits below and right of the mouse at 20,20, so this pixel falls in its padded blue
    // background.
    EXPECT_EQ(image.getPixel(34, 44), blue) << "near the mouse, below it";
    gui->handleEvent(uitest::mouseMove(200, 200));
    EXPECT_FALSE(gui->getShownToolTip());
    EXPECT_NE(frame().getPixel(34, 44), blue);
}

TEST_F(Drawing, toolTipOfAWidgetIsNotDrawnOverABoxShownAboveIt)
{
    auto picture = ui::Picture::create();
    picture->setSize(50, 50);
    auto tip = ui::Label::create("Boule de feu");
    tip->getRenderer()->setBackgroundColor(blue);
    tip->getRenderer()->setPadding(ui::Padding(6));
    picture->setToolTip(tip);
    gui->add(picture);
    auto cover = box(green, {0, 0}, {200, 200});
    // The cover is added after the picture, so once visible it draws above it; it starts hidden so
    // the tip can first be shown.
    cover->setVisible(false);
    gui->add(cover);
    gui->handleEvent(uitest::mouseMove(20, 20));
    gui->updateTime(sf::seconds(1.f));
    ASSERT_EQ(frame().getPixel(34, 44), blue);

    // The box opens while the mouse rests: no move tells the GUI.
    cover->setVisible(true);
    EXPECT_EQ(frame().getPixel(34, 44), green);
}

TEST_F(Drawing, chatBoxDropsTheOldestLinesAndFollowsTheNewestUnlessScrolledUp)
{
    auto log = ui::ChatBox::create();
    log->setSize(200, 100);
    log->setLinesLimit(200);
    gui->add(log);
    for (int i = 1; i <= 201; ++i)
        log->addLine("ligne " + std::to_string(i), sf::Color(i, 0, 0));
    EXPECT_EQ(log->getLineAmount(), 200u);
    EXPECT_EQ(log->getLine(0), "ligne 2");
    EXPECT_EQ(log->getLineColor(199), sf::Color(201, 0, 0));
    // Content height minus offset stays fixed while the box follows the newest line, so this value
    // marks being at the bottom.
    const float bottom = log->getContentHeight() - log->getScrollOffset();
    EXPECT_GT(log->getScrollOffset(), 0);
    log->addLine("ligne 202");
    EXPECT_FLOAT_EQ(log->getContentHeight() - log->getScrollOffset(), bottom) << "still at the bottom";

    // Scrolling up two steps leaves the bottom, so from here new lines must not move the view.
    gui->handleEvent(uitest::wheel(2, 50, 50));
    const float up = log->getScrollOffset();
    EXPECT_LT(up, log->getContentHeight() - bottom);
    log->addLine("ligne 203");
    EXPECT_FLOAT_EQ(log->getScrollOffset(), up - (log->getContentHeight() / 200.f)) << "the lines in view stay";
    EXPECT_EQ(log->getLine(0), "ligne 4");
}

TEST_F(Drawing, chatBoxWrapsLongLinesToItsWidth)
{
    auto log = ui::ChatBox::create();
    log->setSize(150, 100);
    gui->add(log);
    log->addLine("court");
    const float one = log->getContentHeight();
    log->addLine("Combinaison : gelé + brûlé, dégâts doublés sur la cible principale du sort !");
    // The box is 150 wide, so the long line must wrap to at least two lines, making the content at
    // least three single-line heights tall.
    EXPECT_GE(log->getContentHeight(), one * 3);
}

TEST_F(Drawing, messageBoxFitsItsTextAndButtonsAndCentresInItsParent)
{
    auto message = ui::MessageBox::create("Abandonner", "Abandonner le combat ? Votre équipe perd le combat.");
    message->addButton("Abandonner");
    message->addButton("Annuler");
    message->setPosition("(&.size - size) / 2");
    gui->add(message);
    const auto children = message->getWidgets();
    // The test takes the children as text first, then the two buttons in the order they were
    // added.
    ASSERT_EQ(children.size(), 3u);
    const sf::Vector2f size = message->getSize();
    for (const auto& child : children) {
        EXPECT_GE(child->getPosition().x, 0) << "inside";
        EXPECT_LE(child->getPosition().x + child->getSize().x, size.x);
        EXPECT_LE(child->getPosition().y + child->getSize().y, size.y);
    }
    EXPECT_LT(children[1]->getPosition().x + children[1]->getSize().x, children[2]->getPosition().x)
        << "buttons side by side, in order";
    // The -1 lets a button touch the text's bottom edge but not overlap it.
    EXPECT_GT(children[1]->getPosition().y, children[0]->getPosition().y + children[0]->getSize().y - 1);
    const sf::Vector2f full = message->getFullSize();
    // The layout string centres the box in its 300 by 300 parent, and the expected position uses
    // the full size rather than the plain size.
    EXPECT_EQ(message->getPosition(), sf::Vector2f((300 - full.x) / 2, (300 - full.y) / 2));
}

TEST_F(Drawing, opacityFadesAWidgetAndEverythingInsideIt)
{
    auto panel = box(sf::Color(250, 0, 0), {0, 0}, {100, 100});
    panel->setOpacity(0.5f);
    gui->add(panel);
    auto child = box(sf::Color(0, 250, 0), {50, 50}, {50, 50});
    child->setOpacity(0.5f);
    panel->add(child);
    const sf::Image image = frame();
    // The half-faded red panel over the backdrop gives (250 + 10) / 2 = 130 in red.
    EXPECT_NEAR(image.getPixel(20, 20).r, (250 + 10) / 2, 2);
    // The child's 0.5 within its parent's 0.5 makes 0.25. Its green 250 then mixes with the
    // panel's green below, which is 0.5 × 20: 62.5 + 7.5 = 70.
    EXPECT_NEAR(image.getPixel(70, 70).g, 0.25 * 250 + 0.75 * (0.5 * 20), 3) << "a quarter: its own half of its parent's";
}

TEST_F(Drawing, pictureLoadsItsFileOrRefusesWithAnException)
{
    sf::Image image;
    image.create(24, 16, green);
    const std::string path = uitest::outputPath("ui-test-picture.png");
    ASSERT_TRUE(image.saveToFile(path));
    // The picture takes the image's 24 by 16 as its size, and the second argument asks for a
    // smoothed texture, which the next check reads back.
    auto picture = ui::Picture::create(path, true);
    EXPECT_EQ(picture->getSize(), sf::Vector2f(24, 16));
    EXPECT_TRUE(picture->getTexture().isSmooth());
    gui->add(picture);
    EXPECT_EQ(frame().getPixel(10, 10), green);
    // A missing file makes the picture throw, while a bare texture only returns false and stays
    // empty.
    EXPECT_THROW(ui::Picture::create(path + ".absent"), ui::Exception);
    ui::Texture texture;
    EXPECT_FALSE(texture.loadFromFile(path + ".absent"));
    EXPECT_TRUE(texture.isEmpty());
}

} // namespace
