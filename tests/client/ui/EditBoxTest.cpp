// The edit box's rules on what goes in: validator, maximum length, password display, no line breaks, Unicode.
#include "UiTestSupport.h"

#include "client/ui/EditBox.h"
#include "client/ui/Exception.h"
#include "client/ui/Gui.h"

#include <gtest/gtest.h>

namespace {

// Holds a GUI with one edit box and a private clipboard. The clipboard callbacks read and write
// the clipboard member, so paste can feed the box any text. The click at 10,10 gives the box the
// focus that the typed keys need.
struct Field {
    Field()
    {
        gui.setSize({800, 600});
        gui.setClipboard([this] { return clipboard; }, [this](const sf::String& text) { clipboard = text; });
        box = ui::EditBox::create();
        gui.add(box);
        uitest::click(gui, 10, 10);
    }
    void paste(const sf::String& text)
    {
        clipboard = text;
        // A V key press flagged true, which the box handles as a paste of the clipboard set just
        // above.
        gui.handleEvent(uitest::keyPress(sf::Keyboard::V, true));
    }
    std::string text() const { return ui::toUtf8(box->getText()); }

    ui::Gui gui;
    ui::EditBox::Ptr box;
    sf::String clipboard;
};

TEST(EditBoxRules, validatorFiltersTypedPastedAndSetText)
{
    Field field;
    field.box->setInputValidator("[0-9]*");
    // Each typed character is checked on its own, so "a" and "-" are dropped and the digits kept.
    // The pasted text and setText are filtered the same way, and the caret ends after the three
    // kept characters.
    uitest::type(field.gui, U"1a2-3");
    EXPECT_EQ(field.text(), "123");
    field.paste("4x5 6");
    EXPECT_EQ(field.text(), "123456");
    field.box->setText("12e4");
    EXPECT_EQ(field.text(), "124");
    EXPECT_EQ(field.box->getCaretPosition(), 3u);
}

TEST(EditBoxRules, validatorAlsoGuardsDeletions)
{
    Field field;
    field.box->setInputValidator("[0-9]+");
    uitest::type(field.gui, U"42");
    field.gui.handleEvent(uitest::keyPress(sf::Keyboard::BackSpace));
    EXPECT_EQ(field.text(), "4");
    field.gui.handleEvent(uitest::keyPress(sf::Keyboard::BackSpace));
    // With "[0-9]+" at least one digit must remain, so the deletion that would leave "" is
    // refused.
    EXPECT_EQ(field.text(), "4") << "an empty text would not match";
}

TEST(EditBoxRules, maximumCharactersHoldForTypingPastingAndSetText)
{
    Field field;
    field.box->setMaximumCharacters(6);
    uitest::type(field.gui, U"ECLAIRS");
    // Of the seven typed characters only the first six fit; pasting and setText are cut to six the
    // same way.
    EXPECT_EQ(field.text(), "ECLAIR");
    field.box->setText("");
    field.paste("abcdefgh");
    EXPECT_EQ(field.text(), "abcdef");
    field.box->setText("0123456789");
    EXPECT_EQ(field.text(), "012345");
    field.box->setMaximumCharacters(3);
    // Lowering the maximum also cuts the text already in the box.
    EXPECT_EQ(field.text(), "012");
}

TEST(EditBoxRules, passwordCharacterIsShownInPlaceOfTheText)
{
    Field field;
    field.box->setPasswordCharacter(U'*');
    uitest::type(field.gui, U"sécret");
    EXPECT_EQ(field.text(), "sécret");
    // Only the display changes. "sécret" has six characters, é counting as one, so six stars are
    // shown, and character 0 switches the mask off.
    EXPECT_EQ(ui::toUtf8(field.box->getDisplayedText()), "******");
    field.box->setPasswordCharacter(0);
    EXPECT_EQ(ui::toUtf8(field.box->getDisplayedText()), "sécret");
}

TEST(EditBoxRules, lineBreaksAndControlCharactersAreNeverAccepted)
{
    Field field;
    // Carriage return, newline, tab and DEL are dropped while typing, and the Enter key adds
    // nothing.
    uitest::type(field.gui, U"a\rb\nc\td\x7f");
    field.gui.handleEvent(uitest::keyPress(sf::Keyboard::Enter));
    EXPECT_EQ(field.text(), "abcd");
    field.paste("e\r\nf\x16");
    EXPECT_EQ(field.text(), "abcdef");
    field.box->setText("ligne 1\nligne 2\r");
    // Line breaks given to setText are removed, not replaced by a space.
    EXPECT_EQ(field.text(), "ligne 1ligne 2");
}

TEST(EditBoxRules, unicodeTypingIsKeptAndReadBackAsUtf8)
{
    Field field;
    uitest::type(field.gui, U"Éclair € 🔥");
    EXPECT_EQ(field.text(), "Éclair € 🔥");
    // The text holds 10 code points: the fire symbol counts as one character though it takes four
    // bytes in UTF-8.
    EXPECT_EQ(field.box->getText().getSize(), 10u);
}

TEST(EditBoxRules, caretKeysEditWhereTheCaretIs)
{
    Field field;
    uitest::type(field.gui, U"abd");
    // Left moves the caret between "b" and "d", so "c" is inserted there. Home and Delete then
    // remove "a", End and BackSpace remove "d", and Right at the end leaves the caret at 2.
    field.gui.handleEvent(uitest::keyPress(sf::Keyboard::Left));
    uitest::type(field.gui, U"c");
    EXPECT_EQ(field.text(), "abcd");
    field.gui.handleEvent(uitest::keyPress(sf::Keyboard::Home));
    field.gui.handleEvent(uitest::keyPress(sf::Keyboard::Delete));
    EXPECT_EQ(field.text(), "bcd");
    field.gui.handleEvent(uitest::keyPress(sf::Keyboard::End));
    field.gui.handleEvent(uitest::keyPress(sf::Keyboard::BackSpace));
    EXPECT_EQ(field.text(), "bc");
    field.gui.handleEvent(uitest::keyPress(sf::Keyboard::Right));
    EXPECT_EQ(field.box->getCaretPosition(), 2u);
}

TEST(EditBoxRules, malformedValidatorIsRefusedAndTheOldOneKept)
{
    Field field;
    field.box->setInputValidator("[0-9]*");
    // An unparsable pattern throws, and the digit rule set before it stays in force.
    EXPECT_THROW(field.box->setInputValidator("[0-9"), ui::Exception);
    uitest::type(field.gui, U"7z");
    EXPECT_EQ(field.text(), "7");
    // An empty validator lifts the filtering, so "z" is then accepted.
    field.box->setInputValidator("");
    uitest::type(field.gui, U"z");
    EXPECT_EQ(field.text(), "7z");
}

} // namespace
