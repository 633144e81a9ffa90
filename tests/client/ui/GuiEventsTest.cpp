// Event-to-signal tables: which synthetic events reach which widget's signal. No window, no font.
#include "UiTestSupport.h"
#include "XKeyboard.h"

#include "client/ui/Ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using uitest::click;
using uitest::mouseMove;
using uitest::press;
using uitest::release;

// A widget kind with the signal a click fires, connected to a counter. Lists and tabs select as soon as the
// button goes down; the others act when it comes up over them.
struct ClickableKind {
    // Feeds synthetic events to a ui::Gui and checks which signals fire. A table of clickable
    // kinds, each with a factory that connects its signal to a counter, drives parameterised tests
    // through Scene, which places the widget over a button that counts the clicks falling through.
    // Other tests cover hover, keyboard focus, wheel routing, child windows, combo and list
    // selection, tabs, radio groups and check box signals. For modifier keys, ModifierScene links
    // an XKeyboard to the GUI's key query, and each case is a list of steps replayed on a fresh
    // scene.
    std::string name;
    // The lambdas capture the counter by reference, so it must outlive the widget; Scene owns
    // both.
    std::function<ui::Widget::Ptr(int& fired)> make;
    // This is true only for ListView and Tabs: a press inside followed by a release outside still
    // fires them once.
    bool firesOnPress = false;
};

// This lets gtest print a parameter by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const ClickableKind& kind)
{
    return out << kind.name;
}

const ClickableKind clickableKinds[] = {
    {"Button",
     [](int& fired) {
         auto w = ui::Button::create("Jouer");
         w->onPress.connect([&fired] { ++fired; });
         return w;
     }},
    {"BitmapButton",
     [](int& fired) {
         auto w = ui::BitmapButton::create("Ici");
         w->onPress.connect([&fired] { ++fired; });
         return w;
     }},
    {"Picture",
     [](int& fired) {
         auto w = ui::Picture::create();
         w->onClick.connect([&fired] { ++fired; });
         return w;
     }},
    {"Label",
     [](int& fired) {
         auto w = ui::Label::create("Sort");
         w->onClick.connect([&fired] { ++fired; });
         return w;
     }},
    {"CheckBox",
     [](int& fired) {
         auto w = ui::CheckBox::create();
         w->onChange.connect([&fired] { ++fired; });
         return w;
     }},
    {"RadioButton",
     [](int& fired) {
         auto w = ui::RadioButton::create();
         w->onCheck.connect([&fired] { ++fired; });
         return w;
     }},
    {"ListView",
     [](int& fired) {
         auto w = ui::ListView::create();
         // With a 1-pixel header and 38-pixel rows, the click at widget-local y 20 (or 10, inside
         // the panel) lands on the only row.
         w->setHeaderHeight(1);
         w->setItemHeight(38);
         w->addColumn("Nom");
         w->addItem({"Ysa"});
         w->onItemSelect.connect([&fired] { ++fired; });
         return w;
     },
     true},
    {"Tabs",
     [](int& fired) {
         auto w = ui::Tabs::create();
         w->add("En direct", false);
         w->onTabSelect.connect([&fired] { ++fired; });
         return w;
     },
     true},
};

// The widget under test at (100, 100), 100 x 40, over a button that counts what falls through.
struct Scene {
    // The button below is added first, so the widget added later sits above it and takes clicks
    // before it does.
    explicit Scene(const ClickableKind& kind)
    {
        gui.setSize({800, 600});
        below = ui::Button::create();
        below->setPosition(0, 0);
        below->setSize(400, 400);
        below->onPress.connect([this] { ++fellThrough; });
        gui.add(below);
        // fired and fellThrough are already zero here, since members are initialised before the
        // constructor body; the lambdas hold this and &fired, so a Scene must not be copied or
        // moved.
        widget = kind.make(fired);
        widget->setPosition(100, 100);
        widget->setSize(100, 40);
        gui.add(widget);
    }

    ui::Gui gui;
    ui::Button::Ptr below;
    ui::Widget::Ptr widget;
    int fired = 0;
    int fellThrough = 0;
};

class ClickTable : public ::testing::TestWithParam<ClickableKind> {};

TEST_P(ClickTable, clickInsideFiresOnceAndIsTaken)
{
    Scene scene(GetParam());
    // (150, 120) is the centre of the widget, which spans 100 to 200 across and 100 to 140 down;
    // click returns whether the GUI took the event.
    EXPECT_TRUE(click(scene.gui, 150, 120));
    EXPECT_EQ(scene.fired, 1);
    EXPECT_EQ(scene.fellThrough, 0);
}

TEST_P(ClickTable, clickOutsideOrPressAndReleaseApartFiresNothing)
{
    Scene scene(GetParam());
    // (700, 500) is outside both the widget and the 400 x 400 button, so nothing takes the click.
    EXPECT_FALSE(click(scene.gui, 700, 500));
    // The first pair presses inside and releases outside, the second does the opposite; only the
    // kinds that act on the press fire, and only once.
    scene.gui.handleEvent(press(150, 120));
    scene.gui.handleEvent(release(300, 300));
    scene.gui.handleEvent(press(300, 300));
    scene.gui.handleEvent(release(150, 120));
    EXPECT_EQ(scene.fired, GetParam().firesOnPress ? 1 : 0);
}

TEST_P(ClickTable, disabledOrInvisibleWidgetLetsTheClickThroughToWhatIsBelow)
{
    // Each mode gets a fresh Scene, so disabling in the first pass does not carry into the hidden
    // pass.
    for (const bool hide : {false, true}) {
        Scene scene(GetParam());
        if (hide)
            scene.widget->setVisible(false);
        else
            scene.widget->setEnabled(false);
        EXPECT_TRUE(click(scene.gui, 150, 120));
        EXPECT_EQ(scene.fired, 0) << (hide ? "invisible" : "disabled");
        EXPECT_EQ(scene.fellThrough, 1) << (hide ? "invisible" : "disabled");
    }
}

TEST_P(ClickTable, widgetCoveredByALaterPanelGetsNothingButADisabledCoverIsClickThrough)
{
    Scene scene(GetParam());
    // The cover spans 130 to 190 across and 90 to 150 down, over the click point; the enabled
    // panel takes the click, and neither counter moves.
    auto cover = ui::Panel::create({60, 60});
    cover->setPosition(130, 90);
    scene.gui.add(cover);
    EXPECT_TRUE(click(scene.gui, 150, 120));
    EXPECT_EQ(scene.fired, 0);
    EXPECT_EQ(scene.fellThrough, 0);

    cover->setEnabled(false);
    click(scene.gui, 150, 120);
    EXPECT_EQ(scene.fired, 1);
}

TEST_P(ClickTable, widgetInsideADisabledOrClippingPanel)
{
    Scene scene(GetParam());
    // The panel spans 100 to 220 across and 100 to 130 down, and the widget placed at (10, 10)
    // inside it reaches down to y 150; y 135 is inside the widget but below the panel, while y 120
    // is inside both.
    auto panel = ui::Panel::create({120, 30});
    panel->setPosition(100, 100);
    scene.gui.add(panel);
    panel->add(scene.widget); // moves it from the GUI into the panel, at (100, 100) inside it
    scene.widget->setPosition(10, 10);
    // The part below the panel's bottom edge is cut off: it neither shows nor takes clicks.
    click(scene.gui, 150, 135);
    EXPECT_EQ(scene.fired, 0);
    EXPECT_EQ(scene.fellThrough, 1);
    click(scene.gui, 150, 120);
    EXPECT_EQ(scene.fired, 1);
    // Once the panel is disabled, the click passes through the panel and its child to the button,
    // which raises fellThrough to 2.
    panel->setEnabled(false);
    click(scene.gui, 150, 120);
    EXPECT_EQ(scene.fired, 1);
    EXPECT_EQ(scene.fellThrough, 2);
}

// Each instance takes the kind's name as its test name suffix.
INSTANTIATE_TEST_SUITE_P(EveryClickableWidget, ClickTable, ::testing::ValuesIn(clickableKinds),
                         [](const auto& kind) { return kind.param.name; });

TEST(Hover, mouseOverIsReportedForTakingWidgetsOnly)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    // The button spans 0 to 100 across and 0 to 40 down, the disabled label spans 300 to 400, and
    // the empty group added last covers the whole GUI.
    auto button = ui::Button::create();
    button->setSize(100, 40);
    gui.add(button);
    auto hint = ui::Label::create("clic à travers");
    hint->setSize(100, 40);
    hint->setPosition(300, 0);
    hint->setEnabled(false);
    gui.add(hint);
    auto group = ui::Group::create({800, 600});
    gui.add(group);

    EXPECT_TRUE(gui.handleEvent(mouseMove(50, 20)));
    EXPECT_TRUE(gui.isMouseOverWidget());
    EXPECT_TRUE(button->isMouseOver());
    EXPECT_FALSE(gui.handleEvent(mouseMove(350, 20)));
    EXPECT_FALSE(gui.isMouseOverWidget());
    EXPECT_FALSE(button->isMouseOver());
    EXPECT_FALSE(gui.handleEvent(mouseMove(500, 500))); // a group only takes the mouse over its children
    gui.handleEvent(mouseMove(50, 20));
    // A MouseLeft event clears the hover state even though the last move was over the button.
    sf::Event left{};
    left.type = sf::Event::MouseLeft;
    gui.handleEvent(left);
    EXPECT_FALSE(gui.isMouseOverWidget());
}

TEST(Keyboard, keysGoToTheFocusedFieldOnlyAndAClickElsewhereTakesTheFocusAway)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto first = ui::EditBox::create();
    first->setPosition(0, 0);
    auto second = ui::EditBox::create();
    second->setPosition(0, 100);
    gui.add(first);
    gui.add(second);

    // Before any field has focus, typed text is not taken.
    EXPECT_FALSE(gui.handleEvent(uitest::textEntered(U'a')));
    // The second box is placed at y 100, so a click at y 110 lands inside it.
    click(gui, 10, 110);
    EXPECT_TRUE(second->isFocused());
    EXPECT_TRUE(gui.handleEvent(uitest::textEntered(U'b')));
    click(gui, 10, 10);
    uitest::type(gui, U"cd");
    EXPECT_EQ(first->getText(), "cd");
    EXPECT_EQ(second->getText(), "b");
    // A click on empty space takes the focus away, so later text is not taken and the first box
    // keeps "cd".
    click(gui, 700, 500);
    EXPECT_FALSE(first->isFocused());
    EXPECT_FALSE(gui.handleEvent(uitest::textEntered(U'e')));
    EXPECT_EQ(first->getText(), "cd");
}

TEST(Keyboard, hiddenOrDisabledFocusedFieldTakesNoKeys)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto field = ui::EditBox::create();
    gui.add(field);
    // The click at (10, 10) focuses the field at the origin; each state is then checked on its
    // own: disabled, then enabled and explicitly focused but hidden.
    click(gui, 10, 10);
    field->setEnabled(false);
    EXPECT_FALSE(gui.handleEvent(uitest::textEntered(U'x')));
    field->setEnabled(true);
    field->setFocused(true);
    field->setVisible(false);
    EXPECT_FALSE(gui.handleEvent(uitest::textEntered(U'x')));
    EXPECT_EQ(field->getText(), "");
}

TEST(Wheel, scrollsTheInnermostScrollingWidgetUnderTheMouse)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    // The list covers the panel's top-left corner, and the filler at y 300 makes the panel's
    // content taller than its 100 px, so the panel can scroll.
    auto panel = ui::ScrollablePanel::create({200, 100});
    gui.add(panel);
    auto list = ui::ListView::create();
    list->setItemHeight(20);
    list->setHeaderHeight(20);
    list->setSize(180, 80);
    list->addColumn("Nom", 100);
    list->setPosition(0, 0);
    panel->add(list);
    auto filler = ui::Button::create();
    filler->setPosition(0, 300);
    filler->setSize(50, 50);
    panel->add(filler);

    // The list has nothing to scroll: the wheel goes on to the panel.
    EXPECT_TRUE(gui.handleEvent(uitest::wheel(-1, 20, 40)));
    EXPECT_GT(panel->getVerticalScrollbarValue(), 0);
    // The panel is reset to 0 so the list is back under (20, 40); twenty 20 px rows then overflow
    // the list's 60 px below the header, so the list takes the wheel and the panel stays at 0.
    panel->setVerticalScrollbarValue(0);
    for (int i = 0; i < 20; ++i)
        list->addItem({"Ligne " + std::to_string(i)});
    gui.handleEvent(uitest::wheel(-1, 20, 40));
    EXPECT_GT(list->getVerticalScrollbarValue(), 0);
    EXPECT_FLOAT_EQ(panel->getVerticalScrollbarValue(), 0);
    EXPECT_FALSE(gui.handleEvent(uitest::wheel(-1, 700, 500)));
}

TEST(ChildWindowEvents, closeButtonEmitsClosedAndLeavesTheWindowInPlace)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto window = ui::ChildWindow::create("Talents");
    window->setSize(300, 200);
    window->setPosition(100, 100);
    gui.add(window);
    int closed = 0;
    window->onClose.connect([&closed] { ++closed; });
    const float bar = window->getTitleBarHeight();
    const float right = 100 + window->getFullSize().x;
    // The click lands at the centre of a square one title-bar high at the bar's right end, where
    // the close button is expected.
    click(gui, static_cast<int>(right - bar / 2), static_cast<int>(100 + bar / 2));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window->getParent(), &gui.getContainer());
    EXPECT_TRUE(window->isVisible());
    // A click on the title elsewhere closes nothing, and brings the window in front of later widgets.
    auto other = ui::Panel::create({50, 50});
    gui.add(other);
    click(gui, 140, static_cast<int>(100 + bar / 2));
    EXPECT_EQ(closed, 1);
    // The window was added before the panel, so being last in getWidgets means the click on its
    // title brought it in front.
    EXPECT_EQ(gui.getWidgets().back(), window);
}

struct ComboScene {
    // The box spans 100 to 300 across and 100 to 130 down, and its open list starts right under it
    // at y 130.
    ComboScene()
    {
        gui.setSize({800, 600});
        combo = ui::ComboBox::create();
        combo->setPosition(100, 100);
        combo->setSize(200, 30);
        for (const char* item : {"Facile", "Normal", "Difficile"})
            combo->addItem(item, std::string(item) + "-id");
        combo->onItemSelect.connect([this](int index) { selected.push_back(index); });
        gui.add(combo);
    }
    // Centre of row i of the open list, in window pixels.
    sf::Vector2i row(int i) const
    {
        const float height = 30.f; // rows are as high as the box when the box is high enough
        return {200, static_cast<int>(130 + height * static_cast<float>(i) + height / 2)};
    }
    ui::Gui gui;
    ui::ComboBox::Ptr combo;
    std::vector<int> selected;
};

TEST(ComboBoxEvents, clickOpensTheListAndAClickOnAnItemSelectsIt)
{
    ComboScene scene;
    click(scene.gui, 200, 115);
    ASSERT_TRUE(scene.combo->isListOpen());
    const sf::Vector2i second = scene.row(1);
    EXPECT_TRUE(click(scene.gui, second.x, second.y));
    EXPECT_FALSE(scene.combo->isListOpen());
    EXPECT_EQ(scene.selected, std::vector<int>{1});
    EXPECT_EQ(scene.combo->getSelectedItem(), "Normal");
    EXPECT_EQ(scene.combo->getSelectedItemId(), "Normal-id");
}

TEST(ComboBoxEvents, clickOutsideOrOnTheBoxClosesWithoutSelecting)
{
    ComboScene scene;
    click(scene.gui, 200, 115);
    click(scene.gui, 700, 500);
    EXPECT_FALSE(scene.combo->isListOpen());
    // The first click on the box opens the list and the second closes it.
    click(scene.gui, 200, 115);
    click(scene.gui, 200, 115);
    EXPECT_FALSE(scene.combo->isListOpen());
    EXPECT_TRUE(scene.selected.empty());
    // A closed list does not take clicks where it was drawn.
    const sf::Vector2i first = scene.row(0);
    EXPECT_FALSE(click(scene.gui, first.x, first.y));
    EXPECT_TRUE(scene.selected.empty());
}

TEST(ComboBoxEvents, openListIsAboveLaterWidgetsAndScrollsBeyondItsVisibleItems)
{
    ComboScene scene;
    // With three more items than before, now thirteen, and three displayed, the list can scroll;
    // the cover button, added after the combo, lies under where the list opens.
    for (int i = 0; i < 10; ++i)
        scene.combo->addItem("Carte " + std::to_string(i));
    scene.combo->setItemsToDisplay(3);
    auto cover = ui::Button::create();
    cover->setPosition(100, 130);
    cover->setSize(200, 200);
    int covered = 0;
    cover->onPress.connect([&covered] { ++covered; });
    scene.gui.add(cover);
    click(scene.gui, 200, 115);
    EXPECT_TRUE(scene.gui.handleEvent(uitest::wheel(-1, 150, 150)));
    const sf::Vector2i third = scene.row(2);
    // One wheel step moves the list by one row, so the third visible row shows index 3; x 150 is
    // still inside the list, over the cover.
    click(scene.gui, third.x - 50, third.y);
    EXPECT_EQ(covered, 0);
    ASSERT_EQ(scene.selected.size(), 1u);
    EXPECT_EQ(scene.selected[0], 3); // one row scrolled
}

struct ListScene {
    // With zero borders, a 20 px header and 20 px rows, the geometry is exact: row r spans 20 +
    // 20r to 40 + 20r, and the five rows end at y 120.
    ListScene()
    {
        gui.setSize({800, 600});
        list = ui::ListView::create();
        list->setPosition(0, 0);
        list->setSize(300, 200);
        list->setHeaderHeight(20);
        list->setItemHeight(20);
        list->getRenderer()->setBorders(ui::Borders(0));
        list->addColumn("Équipe", 150);
        list->addColumn("Tag", 100);
        for (int i = 0; i < 5; ++i)
            list->addItem({"Équipe " + std::to_string(i), "T" + std::to_string(i)});
        list->onItemSelect.connect([this](int index) { selected.push_back(index); });
        list->onDoubleClick.connect([this](int index) { doubled.push_back(index); });
        gui.add(list);
    }
    // This is the centre of row r; row 2 gives 70.
    static int rowY(int row) { return 20 + 20 * row + 10; }
    ui::Gui gui;
    ui::ListView::Ptr list;
    std::vector<int> selected;
    std::vector<int> doubled;
};

TEST(ListViewEvents, clickSelectsARowAndASecondQuickClickIsADoubleClick)
{
    ListScene scene;
    // The second click on row 2 comes with no GUI time passed, so it counts as a double click, but
    // the selection is unchanged and onItemSelect stays quiet.
    click(scene.gui, 50, ListScene::rowY(2));
    EXPECT_EQ(scene.selected, std::vector<int>{2});
    EXPECT_TRUE(scene.doubled.empty());
    click(scene.gui, 50, ListScene::rowY(2));
    EXPECT_EQ(scene.selected, std::vector<int>{2}); // unchanged selection emits nothing
    EXPECT_EQ(scene.doubled, std::vector<int>{2});
    // Too late for a double click.
    scene.gui.updateTime(sf::seconds(1));
    click(scene.gui, 50, ListScene::rowY(2));
    EXPECT_EQ(scene.doubled, std::vector<int>{2});
    // Two clicks on different rows are no double click.
    click(scene.gui, 50, ListScene::rowY(3));
    click(scene.gui, 50, ListScene::rowY(4));
    EXPECT_EQ(scene.doubled, std::vector<int>{2});
}

TEST(ListViewEvents, clickBelowTheRowsClearsTheSelectionWithMinusOne)
{
    ListScene scene;
    click(scene.gui, 50, ListScene::rowY(1));
    // y 180 is below the last row (which ends at 120) but still inside the 200 px list.
    click(scene.gui, 50, 180);
    EXPECT_EQ(scene.selected, (std::vector<int>{1, -1}));
    EXPECT_EQ(scene.list->getSelectedItemIndex(), -1);
    click(scene.gui, 50, 10); // the header selects nothing
    EXPECT_EQ(scene.selected.size(), 2u);
}

TEST(ListViewEvents, multipleSelectionWithControlAndShift)
{
    ListScene scene;
    // Here the GUI learns of the modifiers only from the key events that XKeyboard produces.
    uitest::XKeyboard keyboard;
    scene.list->setMultiSelect(true);
    click(scene.gui, 50, ListScene::rowY(1));
    scene.gui.handleEvent(keyboard.down(sf::Keyboard::LControl));
    click(scene.gui, 50, ListScene::rowY(3));
    EXPECT_EQ(scene.list->getSelectedItemIndices(), (std::vector<std::size_t>{1, 3}));
    click(scene.gui, 50, ListScene::rowY(1));
    EXPECT_EQ(scene.list->getSelectedItemIndices(), (std::vector<std::size_t>{3}));
    scene.gui.handleEvent(keyboard.up(sf::Keyboard::LControl));
    scene.gui.handleEvent(keyboard.down(sf::Keyboard::LShift));
    click(scene.gui, 50, ListScene::rowY(0));
    // The range runs from the last row clicked (row 1, just taken out) to this one.
    EXPECT_EQ(scene.list->getSelectedItemIndices(), (std::vector<std::size_t>{0, 1}));
    scene.gui.handleEvent(keyboard.up(sf::Keyboard::LShift));
    click(scene.gui, 50, ListScene::rowY(4));
    EXPECT_EQ(scene.list->getSelectedItemIndices(), (std::vector<std::size_t>{4}));
    // Taking row 1 out with Ctrl reports 3, not 1; the Shift range reports 0 and the plain click
    // on row 4 reports 4.
    EXPECT_EQ(scene.selected, (std::vector<int>{1, 3, 3, 0, 4}));
}

// What the player does with the keyboard, the focus and the mouse, turned into events exactly as an X server sends
// them; `seen` notes the modifiers the GUI holds at each click ("C", "S", "A", or "-" for none).
struct ModifierScene : ListScene {
    ModifierScene()
    {
        list->setMultiSelect(true);
        // The GUI is given a live key query into the same XKeyboard, so the state it reads can
        // differ from the events it has seen.
        gui.setKeyboard([this](sf::Keyboard::Key key) { return keyboard.isDown(key); });
    }
    uitest::XKeyboard keyboard;
    std::string seen;
};

using ModifierStep = std::function<void(ModifierScene&)>;

ModifierStep down(sf::Keyboard::Key key)
{
    // down and up send an event and change the keyboard state, while downElsewhere and upElsewhere
    // below only change the state, as if the key moved while another window had the input.
    return [key](ModifierScene& s) { s.gui.handleEvent(s.keyboard.down(key)); };
}
ModifierStep up(sf::Keyboard::Key key)
{
    return [key](ModifierScene& s) { s.gui.handleEvent(s.keyboard.up(key)); };
}
ModifierStep downElsewhere(sf::Keyboard::Key key)
{
    return [key](ModifierScene& s) { s.keyboard.downElsewhere(key); };
}
ModifierStep upElsewhere(sf::Keyboard::Key key)
{
    return [key](ModifierScene& s) { s.keyboard.upElsewhere(key); };
}
// A key pressed and released.
ModifierStep tap(sf::Keyboard::Key key)
{
    return [key](ModifierScene& s) {
        s.gui.handleEvent(s.keyboard.down(key));
        s.gui.handleEvent(s.keyboard.up(key));
    };
}
ModifierStep focusEvent(sf::Event::EventType type)
{
    return [type](ModifierScene& s) {
        sf::Event event{};
        event.type = type;
        s.gui.handleEvent(event);
    };
}
ModifierStep clickRow(int row)
{
    return [row](ModifierScene& s) {
        // The modifiers are recorded before the click, so seen shows what the GUI believes at the
        // moment of that click.
        std::string held;
        held += s.gui.isControlHeld() ? "C" : "";
        held += s.gui.isShiftHeld() ? "S" : "";
        held += s.gui.isAltHeld() ? "A" : "";
        s.seen += (s.seen.empty() ? "" : " ") + (held.empty() ? std::string("-") : held);
        click(s.gui, 50, ListScene::rowY(row));
    };
}

struct ModifierCase {
    const char* name;
    std::vector<ModifierStep> steps;
    std::string seen;
    std::vector<std::size_t> selection;
};

TEST(ListViewEvents, modifiersAreHeldAsTheWindowSystemReportsThem)
{
    using K = sf::Keyboard;
    const sf::Event::EventType lost = sf::Event::LostFocus;
    const sf::Event::EventType gained = sf::Event::GainedFocus;
    // Each case gives its steps, the modifiers seen at each click, and the final selection. In the
    // Alt case, the Alt-click on row 2 is then replaced by a plain click on row 3, and Ctrl with
    // Alt on row 1 adds to it: seen is "A - CA" and the selection is {1, 3}.
    const ModifierCase cases[] = {
        {"Ctrl-click adds a row", {clickRow(1), down(K::LControl), clickRow(3), up(K::LControl)}, "- C", {1, 3}},
        {"Ctrl-click on a selected row takes it out",
         {clickRow(1), down(K::LControl), clickRow(3), clickRow(1), up(K::LControl)},
         "- C C",
         {3}},
        {"the right Ctrl key", {clickRow(0), down(K::RControl), clickRow(2), up(K::RControl)}, "- C", {0, 2}},
        {"a click after Ctrl is released replaces the selection",
         {clickRow(1), down(K::LControl), up(K::LControl), clickRow(3)},
         "- -",
         {3}},
        {"one Ctrl released while the other is held",
         {clickRow(0), down(K::LControl), down(K::RControl), up(K::LControl), clickRow(2), up(K::RControl),
          clickRow(4)},
         "- C -",
         {4}},
        {"Shift-click extends from the last row clicked",
         {clickRow(1), down(K::LShift), clickRow(4), up(K::LShift)},
         "- S",
         {1, 2, 3, 4}},
        {"Shift-click after Ctrl-clicks", {clickRow(0), down(K::RControl), clickRow(2), up(K::RControl),
                                           down(K::RShift), clickRow(4), up(K::RShift)},
         "- C S",
         {2, 3, 4}},
        {"Alt is held from its press to its release",
         {down(K::LAlt), clickRow(2), up(K::LAlt), clickRow(3), down(K::RAlt), down(K::LControl), clickRow(1),
          up(K::LControl), up(K::RAlt)},
         "A - CA",
         {1, 3}},
        {"a key typed with Ctrl held keeps it held", {clickRow(1), down(K::LControl), tap(K::A), clickRow(3),
                                                      up(K::LControl)},
         "- C",
         {1, 3}},
        {"the focus lost while Ctrl is held, Ctrl released elsewhere",
         {clickRow(1), down(K::LControl), focusEvent(lost), upElsewhere(K::LControl), focusEvent(gained), clickRow(3)},
         "- -",
         {3}},
        {"the focus lost while Ctrl is held, a click before it comes back",
         {clickRow(1), down(K::LControl), focusEvent(lost), clickRow(3)},
         "- -",
         {3}},
        {"Ctrl held as the focus comes back",
         {clickRow(1), focusEvent(lost), downElsewhere(K::LControl), focusEvent(gained), clickRow(3),
          up(K::LControl), clickRow(4)},
         "- C -",
         {4}},
        {"a Ctrl the window never saw pressed, told by another key",
         {clickRow(1), downElsewhere(K::LControl), tap(K::A), clickRow(3), up(K::LControl), clickRow(0)},
         "- C -",
         {0}},
        {"a Ctrl the window never saw released, told by another key",
         {clickRow(1), down(K::LControl), upElsewhere(K::LControl), tap(K::A), clickRow(3)},
         "- -",
         {3}},
    };
    for (const ModifierCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new scene, so no key state or selection carries over between
        // cases.
        ModifierScene scene;
        for (const ModifierStep& step : c.steps)
            step(scene);
        EXPECT_EQ(scene.seen, c.seen);
        EXPECT_EQ(scene.list->getSelectedItemIndices(), c.selection);
    }
}

TEST(TabsEvents, clickOnATabSelectsItOnce)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto tabs = ui::Tabs::create();
    tabs->add("En direct", false);
    tabs->add("Rediffusions", false);
    std::vector<std::string> selected;
    tabs->onTabSelect.connect([&selected](const sf::String& tab) { selected.push_back(tab.toAnsiString()); });
    gui.add(tabs);
    // Without a font each tab is as wide as its padding.
    const float width = tabs->getSize().x / 2;
    click(gui, static_cast<int>(width * 1.5f), 10);
    // Clicking the tab that is already selected emits nothing, so only two selections are
    // recorded.
    click(gui, static_cast<int>(width * 1.5f), 10);
    click(gui, static_cast<int>(width * 0.5f), 10);
    EXPECT_EQ(selected, (std::vector<std::string>{"Rediffusions", "En direct"}));
}

TEST(RadioButtonEvents, checkingOneUnchecksTheOthersOfTheSameParentOnly)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto panel = ui::Panel::create({300, 300});
    gui.add(panel);
    auto a = ui::RadioButton::create();
    auto b = ui::RadioButton::create();
    auto box = ui::CheckBox::create();
    auto elsewhere = ui::RadioButton::create();
    a->setPosition(0, 0);
    b->setPosition(0, 40);
    box->setPosition(0, 80);
    elsewhere->setPosition(400, 0);
    // a, b and the check box share the panel, while elsewhere is a direct child of the GUI.
    panel->add(a);
    panel->add(b);
    panel->add(box);
    gui.add(elsewhere);
    box->setChecked(true);
    elsewhere->setChecked(true);
    std::vector<std::string> events;
    a->onUncheck.connect([&events] { events.push_back("a off"); });
    b->onCheck.connect([&events] { events.push_back("b on"); });
    // a is checked before the click, after its onUncheck was connected, so only the click's
    // effects are recorded.
    a->setChecked(true);
    // (10, 50) falls on b at y 40; a is unchecked before b's check is reported, while the check
    // box and the radio button in the other parent are left alone.
    click(gui, 10, 50);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(elsewhere->isChecked());
    EXPECT_EQ(events, (std::vector<std::string>{"a off", "b on"}));
    click(gui, 10, 50); // clicking a checked radio button changes nothing
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(events.size(), 2u);
}

TEST(CheckBoxEvents, eachClickTogglesWithCheckedUncheckedAndChanged)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto box = ui::CheckBox::create();
    gui.add(box);
    std::vector<std::string> events;
    // Each handler gets the new state, so a "?" would show a signal reporting the wrong state;
    // onCheck and onUncheck come before onChange.
    box->onCheck.connect([&events](bool state) { events.push_back(state ? "Checked" : "?"); });
    box->onUncheck.connect([&events](bool state) { events.push_back(state ? "?" : "Unchecked"); });
    box->onChange.connect([&events](bool state) { events.push_back(state ? "Changed on" : "Changed off"); });
    click(gui, 5, 5);
    click(gui, 5, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"Checked", "Changed on", "Unchecked", "Changed off"}));
}

} // namespace
