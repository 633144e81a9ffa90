// Which widget's tool tip the GUI shows when the widgets change under a mouse that does not move: a box opened
// over the hinted widget takes the mouse, and the tip must not stand over the box. No window, no font.
#include "UiTestSupport.h"

#include "client/ui/Ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using uitest::mouseMove;

// The mouse rests at (30, 30) on `hinted`, in `own`, a panel placed before `other`, which stands apart at first.
struct Scene {
    Scene()
    {
        gui.setSize({400, 300});
        own->setPosition(0, 0);
        gui.add(own);
        hinted->setPosition(10, 10);
        hinted->setSize(60, 40);
        hinted->setToolTip(tip);
        own->add(hinted);
        other->setPosition(200, 0);
        gui.add(other);
        box->setPosition(0, 0);
        box->setVisible(false);
        gui.add(box);
    }

    void restOnHinted()
    {
        gui.handleEvent(mouseMove(30, 30));
        gui.updateTime(sf::seconds(1.f));
    }

    ui::Gui gui;
    ui::Panel::Ptr own = ui::Panel::create({150, 150});
    ui::Button::Ptr hinted = ui::Button::create("Refuser");
    ui::Label::Ptr tip = ui::Label::create("aide");
    ui::Panel::Ptr other = ui::Panel::create({150, 150});
    // Hidden until a case shows it.
    ui::Panel::Ptr box = ui::Panel::create({120, 120});
};

struct CoverCase {
    std::string name;
    std::function<void(Scene&)> change;
    bool tipStays;
};

std::ostream& operator<<(std::ostream& out, const CoverCase& cover)
{
    return out << cover.name;
}

const CoverCase coverCases[] = {
    {"BoxAddedOverIt",
     [](Scene& s) {
         auto added = ui::Panel::create({100, 100});
         s.gui.add(added);
     },
     false},
    {"HiddenBoxShownOverIt", [](Scene& s) { s.box->setVisible(true); }, false},
    {"PanelMovedOverItAndToTheFront",
     [](Scene& s) {
         s.other->setPosition(0, 0);
         s.gui.moveWidgetToFront(s.other);
     },
     false},
    {"BoxAddedOverItInItsOwnPanel",
     [](Scene& s) {
         auto added = ui::Panel::create({100, 100});
         s.own->add(added);
     },
     false},
    {"BoxShownElsewhere",
     [](Scene& s) {
         s.box->setPosition(250, 150);
         s.box->setVisible(true);
     },
     true},
    {"PanelBesideItMovedToTheFront", [](Scene& s) { s.gui.moveWidgetToFront(s.other); }, true},
    {"HintedWidgetMovedOutFromUnderTheMouse", [](Scene& s) { s.hinted->setPosition(80, 80); }, false},
};

class ToolTipCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(ToolTipCover, tipFollowsWhatLiesUnderTheRestingMouse)
{
    Scene scene;
    scene.restOnHinted();
    ASSERT_EQ(scene.gui.getShownToolTip(), scene.tip);

    GetParam().change(scene);
    scene.gui.updateTime(sf::seconds(0.f));
    EXPECT_EQ(scene.gui.getShownToolTip() == scene.tip, GetParam().tipStays);
    // Left alone, the mouse still resting, a covered tip does not come back over the box.
    scene.gui.updateTime(sf::seconds(5.f));
    EXPECT_EQ(scene.gui.getShownToolTip() == scene.tip, GetParam().tipStays);
}

INSTANTIATE_TEST_SUITE_P(Changes, ToolTipCover, ::testing::ValuesIn(coverCases),
                         [](const auto& cover) { return cover.param.name; });

TEST(ToolTip, comesBackAfterTheUsualRestOnceTheBoxOverItCloses)
{
    Scene scene;
    scene.restOnHinted();
    scene.box->setVisible(true);
    scene.gui.updateTime(sf::seconds(1.f));
    ASSERT_FALSE(scene.gui.getShownToolTip());

    scene.box->setVisible(false);
    scene.gui.updateTime(sf::seconds(0.f));
    EXPECT_FALSE(scene.gui.getShownToolTip()) << "not at once: the mouse rests on the widget from now on";
    scene.gui.updateTime(sf::seconds(1.f));
    EXPECT_EQ(scene.gui.getShownToolTip(), scene.tip);
}

} // namespace
