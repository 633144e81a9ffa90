// Measuring and wrapping text with a real font, and drawing it as crisply as SFML does. Needs a display for the
// font's glyph textures.
#include "HudScene.h"
#include "UiTestSupport.h"

#include "client/ui/Ui.h"

#include <SFML/Graphics.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Every test in this fixture is skipped when there is no display.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!uitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
};

TEST_F(TextLayout, measuredSizeOfALabelIsReadableRightAfterSetText)
{
    auto label = ui::Label::create();
    label->setInheritedFont(uitest::dejaVu());
    label->setTextSize(20);
    label->setText("Tour 3 - Ysa");
    sf::Text reference("Tour 3 - Ysa", uitest::dejaVu(), 20);
    const float lineSpacing = uitest::dejaVu().getLineSpacing(20);
    // The width is the pen position after the 12th and last character, rounded up; the height is
    // one line spacing rounded up.
    EXPECT_FLOAT_EQ(label->getSize().x, std::ceil(reference.findCharacterPos(12).x));
    EXPECT_FLOAT_EQ(label->getSize().y, std::ceil(lineSpacing));
    label->setText("Tour 3\nYsa");
    EXPECT_FLOAT_EQ(label->getSize().y, std::ceil(2 * lineSpacing));
    label->getRenderer()->setTextOutlineThickness(2);
    label->getRenderer()->setPadding(ui::Padding(8));
    // An outline of 2 adds 2 above and below, inside the rounding; padding 8 adds 8 on each side,
    // outside it.
    EXPECT_FLOAT_EQ(label->getSize().y, std::ceil(2 * lineSpacing + 4) + 16);
    label->setText("");
    // Empty text measures zero, leaving only the 8 pixels of padding on each side: 16 by 16.
    EXPECT_EQ(label->getSize(), sf::Vector2f(16, 16));
}

TEST_F(TextLayout, wordWrapKeepsEveryLineWithinTheMaximumWidth)
{
    const sf::String text = ui::fromUtf8("Un talent gagné par match joué dans le tournoi. Ils se choisissent avant chaque "
                                         "match, pour le combat qui vient.");
    // For each width, the wrapped text fits and takes several lines while the same text unwrapped
    // is one line wider than the width. The wrapped height is the line count times the line
    // spacing, rounded up.
    for (const float width : {120.f, 200.f, 350.f}) {
        ui::TextBlock block;
        ui::TextStyle style;
        style.font = &uitest::font();
        style.size = 14;
        style.wrapWidth = width;
        block.update(text, style);
        EXPECT_LE(block.size().x, width) << width;
        EXPECT_GT(block.lineCount(), 1u) << width;
        const sf::Vector2f whole = block.size();
        style.wrapWidth = 0;
        ui::TextBlock unwrapped;
        unwrapped.update(text, style);
        EXPECT_GT(unwrapped.size().x, width);
        EXPECT_EQ(unwrapped.lineCount(), 1u);
        EXPECT_FLOAT_EQ(whole.y, std::ceil(static_cast<float>(block.lineCount()) * block.lineSpacing()));
    }
}

TEST_F(TextLayout, anOutlinedTextStaysWithinTheWrapWidthOutlineIncluded)
{
    const sf::String text = ui::fromUtf8("Un talent gagné par match joué dans le tournoi. Ils se choisissent avant chaque "
                                         "match, pour le combat qui vient.");
    // Stepping the width by one pixel tries each width at which a break moves; the outline of 2
    // must fit inside the width too.
    for (float width = 120; width <= 360; width += 1) {
        ui::TextBlock block;
        ui::TextStyle style;
        style.font = &uitest::font();
        style.size = 18;
        style.outline = 2;
        style.wrapWidth = width;
        block.update(text, style);
        EXPECT_LE(block.size().x, width) << width;
    }
}

TEST_F(TextLayout, aWordLongerThanTheWidthIsCutInsideAndExplicitBreaksStay)
{
    ui::TextBlock block;
    ui::TextStyle style;
    style.font = &uitest::font();
    style.size = 14;
    style.wrapWidth = 60;
    // The long word alone is wider than 60, so it is cut into at least two lines, and the explicit
    // newline puts "fin" on one more line.
    block.update("anticonstitutionnellement\nfin", style);
    EXPECT_GE(block.lineCount(), 3u);
    EXPECT_LE(block.size().x, 60.f);
}

TEST_F(TextLayout, labelWithMaximumTextWidthWrapsAndIsAsWideAsItsLongestLine)
{
    auto label = ui::Label::create("Les sorts grisés avec un chiffre sont en relance : ils reviennent dans ce nombre de "
                                   "tours.");
    label->setInheritedFont(uitest::font());
    label->setMaximumTextWidth(250);
    EXPECT_LE(label->getSize().x, 250.f);
    EXPECT_GT(label->getSize().x, 150.f);
    // More than two lines at 14, the size the label gets when none is set.
    EXPECT_GT(label->getSize().y, 2 * uitest::font().getLineSpacing(14));
    label->setText("Court");
    EXPECT_LT(label->getSize().x, 60.f);
}

// A label wrapping at a number of characters follows its own text size: the larger the text, the wider its lines,
// always ending before that many digits "0" of the size; a maximum text width too caps it.
TEST_F(TextLayout, labelWithMaximumLineCharactersWrapsAtThatManyCharactersOfItsTextSize)
{
    const sf::String text = "Frappe un ennemi à distance : 13 à 17 dégâts. Sur une cible Marquée, +30 % de dégâts et la "
                            "marque est consommée. Portée modifiable ; deux fois par tour sur une même cible.";
    auto label = ui::Label::create(text);
    label->setInheritedFont(uitest::font());
    label->setMaximumLineCharacters(40);
    float before = 0;
    for (const unsigned size : {14u, 18u, 24u}) {
        SCOPED_TRACE(size);
        label->setTextSize(size);
        // forty is the width of 40 zero digits at this size. The label's lines must end between 80
        // % and 100 % of it and widen as the size grows.
        const float forty = 40 * uitest::font().getGlyph(U'0', size, false).advance;
        EXPECT_LE(label->getSize().x, forty);
        EXPECT_GT(label->getSize().x, 0.8f * forty);
        EXPECT_GT(label->getSize().x, before) << "the lines widen with the text";
        before = label->getSize().x;
    }
    // A maximum text width of 150 caps the label below its character-based width at size 24.
    label->setMaximumTextWidth(150);
    EXPECT_LE(label->getSize().x, 150.f);
    label->setMaximumLineCharacters(0);
    label->setMaximumTextWidth(0);
    // With both limits cleared the long text is one line: its height is one line spacing at 24,
    // rounded up.
    EXPECT_EQ(label->getTextExtent().y, std::ceil(uitest::font().getLineSpacing(24))) << "no limit: one line";
}

// Draws into an offscreen texture cleared to the same dark colour each time and returns its
// pixels, so two renders differ only in what `draw` adds.
sf::Image render(unsigned width, unsigned height, const std::function<void(sf::RenderTarget&)>& draw)
{
    sf::RenderTexture target;
    target.create(width, height);
    target.clear(sf::Color(10, 20, 30));
    draw(target);
    target.display();
    return target.getTexture().copyToImage();
}

// Returns the largest difference on any colour channel over all pixels, ignoring alpha. `b` must
// be at least as large as `a`.
int largestDifference(const sf::Image& a, const sf::Image& b)
{
    int largest = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y) {
        for (unsigned x = 0; x < a.getSize().x; ++x) {
            const sf::Color p = a.getPixel(x, y);
            const sf::Color q = b.getPixel(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    return largest;
}

// Counts pixels whose red is above 128: the gold text has red 255 and the background red 10.
int countInk(const sf::Image& image)
{
    int ink = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y) {
        for (unsigned x = 0; x < image.getSize().x; ++x)
            ink += image.getPixel(x, y).r > 128 ? 1 : 0;
    }
    return ink;
}

TEST_F(TextLayout, labelTextIsDrawnExactlyLikeSfTextAtAWholePixel)
{
    for (const float outline : {0.f, 2.f}) {
        const sf::Image ours = render(300, 80, [outline](sf::RenderTarget& target) {
            ui::Gui gui(target);
            auto label = ui::Label::create("Équipe Kjg (-18 PV)");
            label->setInheritedFont(uitest::dejaVu());
            label->setTextSize(20);
            label->getRenderer()->setTextColor(sf::Color(255, 215, 0));
            label->getRenderer()->setTextOutlineThickness(outline);
            // The reference text sits at (10, 10) moved by the outline thickness, so the label at
            // (10.3, 9.8) must land on that whole pixel with its text shifted by the outline.
            label->setPosition(10.3f, 9.8f);
            gui.add(label);
            gui.draw();
        });
        const sf::Image theirs = render(300, 80, [outline](sf::RenderTarget& target) {
            sf::Text text(ui::fromUtf8("Équipe Kjg (-18 PV)"), uitest::dejaVu(), 20);
            text.setFillColor(sf::Color(255, 215, 0));
            text.setOutlineColor(sf::Color::Black);
            text.setOutlineThickness(outline);
            text.setPosition(10 + outline, 10 + outline);
            target.draw(text);
        });
        // Allows rounding of one step per channel.
        EXPECT_LE(largestDifference(ours, theirs), 1) << "outline " << outline;
        EXPECT_GT(countInk(ours), 100) << "something was drawn";
    }
}

TEST_F(TextLayout, settersThatChangeNothingBuildNoNewText)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1280, 720));
    ui::Gui gui(target);
    uitest::HudSceneHolder scene(gui);
    // The first draw and first update build every text, so counting starts only after them.
    gui.draw();
    scene->update(27.9f);
    gui.draw();
    const unsigned long before = ui::TextBlock::buildCount();
    for (int frame = 0; frame < 5; ++frame) {
        // 27.9 and 27.2 both show 27 whole seconds, and the mouse move changes no text either, so
        // these frames build nothing.
        scene->update(27.2f); // same whole seconds: the same header
        gui.handleEvent(uitest::mouseMove(600, 300));
        gui.draw();
    }
    EXPECT_EQ(ui::TextBlock::buildCount(), before);
    // 26.5 shows 26 seconds, so exactly one text, the header, is rebuilt.
    scene->update(26.5f);
    EXPECT_EQ(ui::TextBlock::buildCount(), before + 1) << "only the header changed";
}

} // namespace
