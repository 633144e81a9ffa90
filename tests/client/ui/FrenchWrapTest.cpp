// French typography in wrapped text: the space before "!", "?", ":", ";" and "»" and after "«" never ends a
// line, and no-break spaces never do. Each text is wrapped at every width from narrow to whole, so every place
// a line could break is tried. Needs a display for the font's glyph textures.
#include "UiTestSupport.h"

#include "client/ui/Ui.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct WrapCase {
    std::string name;
    std::u32string text;
};

std::ostream& operator<<(std::ostream& out, const WrapCase& wrapCase)
{
    return out << wrapCase.name;
}

const WrapCase wrapCases[] = {
    {"ExclamationAfterAWord", U"Vous êtes invité à un match amical !"},
    {"ExclamationAfterAName", U"À vous de jouer Ysolde !"},
    {"QuestionColonSemicolon", U"Voulez-vous rejouer ? Relance : 2 tours ; deux fois par tour sur une même cible."},
    {"Guillemets", U"La Flèche de marquage pose « Marqué » : l'Éclair suivant frappe plus fort sur une cible."},
    {"SeveralBlanksBeforeTheSign", U"Attendez votre tour   ! Puis jouez  ?"},
    {"NoBreakSpaces", U"Sur une cible Marquée,\u00a0+30\u00a0% de dégâts et la marque\u00a0est consommée."},
    {"NarrowNoBreakSpaces", U"Prêt\u202f! Combat\u202f: trois\u202fjoueurs contre trois\u202fjoueurs\u202f?"},
};

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t';
}

bool closesWord(char32_t c)
{
    return c == U'!' || c == U'?' || c == U':' || c == U';' || c == U'»';
}

class FrenchWrap : public ::testing::TestWithParam<WrapCase> {
protected:
    void SetUp() override
    {
        if (!uitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
};

TEST_P(FrenchWrap, aSignKeepsToItsWordAndNoBreakSpacesHold)
{
    const std::u32string& text = GetParam().text;
    const sf::String string(reinterpret_cast<const sf::Uint32*>(text.c_str()));
    ui::TextStyle style;
    style.font = &uitest::font();
    style.size = 16;
    ui::TextBlock whole;
    whole.update(string, style);
    // From about the widest word group up: narrower widths cut inside words, which is another rule.
    for (float width = 160; width <= whole.size().x + 2; width += 1) {
        ui::TextBlock block;
        style.wrapWidth = width;
        block.update(string, style);
        const std::string at = " at width " + std::to_string(static_cast<int>(width));
        EXPECT_LE(block.size().x, width) << at;
        ASSERT_GT(block.lineCount(), 0u);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == U'\u00a0' || text[i] == U'\u202f') {
                EXPECT_EQ(block.lineOf(i - 1), block.lineOf(i + 1)) << "no-break space " << i << at;
                continue;
            }
            if (!isBlank(text[i]))
                continue;
            std::size_t before = i;
            while (before > 0 && isBlank(text[before - 1]))
                --before;
            std::size_t after = i;
            while (after < text.size() && isBlank(text[after]))
                ++after;
            if (before == 0 || after == text.size())
                continue;
            if (closesWord(text[after]) || text[before - 1] == U'«') {
                EXPECT_EQ(block.lineOf(before - 1), block.lineOf(after)) << "blank " << i << at;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FrenchWrap, ::testing::ValuesIn(wrapCases),
                         [](const auto& wrapCase) { return wrapCase.param.name; });

TEST(FrenchWrapLabel, aWrappedLabelPutsTheWordBeforeItsSignOnTheNextLine)
{
    if (!uitest::hasDisplay())
        GTEST_SKIP() << "no display";
    auto label = ui::Label::create(ui::fromUtf8("À vous de jouer Ysolde !"));
    label->setInheritedFont(uitest::font());
    label->setTextSize(16);
    const float whole = label->getTextExtent().x;
    // Just too narrow for the whole line: without the rule only "!" would go down.
    label->setMaximumTextWidth(whole - 2);
    ui::TextBlock first;
    ui::TextStyle style;
    style.font = &uitest::font();
    style.size = 16;
    first.update(ui::fromUtf8("À vous de jouer"), style);
    EXPECT_EQ(label->getTextExtent().x, first.size().x) << "\"Ysolde !\" goes down together";
}

} // namespace
