// A free text of the heads-up display that finds no place at its size shrinks until one holds it, and takes its
// size back once the room is there again.

#include "client/battle/BattleHudRoom.h"
#include "client/ui/String.h"
#include "client/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned kUsualSize = 30;

class HudRoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!uitest::hasDisplay())
            GTEST_SKIP() << "measuring text needs a display";
        label = ui::Label::create(ui::fromUtf8("Nouveaux orbes au centre"));
        label->setInheritedFont(uitest::font());
        label->setTextSize(kUsualSize);
    }

    // Places the label in a 600 x 400 area whose only free room is `free`, and returns where it went.
    sf::FloatRect placeWithFreeRoom(const sf::FloatRect& free)
    {
        HudRoom room({0.f, 0.f, 600.f, 400.f});
        const float right = free.left + free.width;
        const float bottom = free.top + free.height;
        room.take({0.f, 0.f, 600.f, free.top - HudRoom::kGap});
        room.take({0.f, bottom + HudRoom::kGap, 600.f, 400.f - bottom - HudRoom::kGap});
        room.take({0.f, 0.f, free.left - HudRoom::kGap, 400.f});
        room.take({right + HudRoom::kGap, 0.f, 600.f - right - HudRoom::kGap, 400.f});
        room.place(*label, 300.f, 100.f, HudRoom::Direction::Down, memo);
        return {label->getPosition(), label->getSize()};
    }

    ui::Label::Ptr label;
    HudRoom::Memo memo;
};

TEST_F(HudRoomTest, aTextWithoutRoomAtItsSizeShrinksIntoTheRoomLeftAndGrowsBackOnceThereIsMore)
{
    label->setMaximumTextWidth(0);
    const sf::Vector2f natural = label->getSize();
    struct Case {
        const char* what;
        sf::FloatRect free;
        bool shrunk;
    };
    // Two thirds of the text's usual width and height: room for it at about 60 % of its size.
    const sf::FloatRect tight(200.f, 150.f, natural.x * 0.66f, natural.y * 0.66f);
    const Case cases[] = {
        {"room enough", {20.f, 90.f, 560.f, 200.f}, false},
        {"room for a smaller text only", tight, true},
        {"room enough again", {20.f, 90.f, 560.f, 200.f}, false},
        {"no room even for the smallest text", {200.f, 150.f, 20.f, 10.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sf::FloatRect place = placeWithFreeRoom(c.free);
        if (c.shrunk) {
            EXPECT_LT(label->getTextSize(), kUsualSize);
            EXPECT_GE(static_cast<float>(label->getTextSize()), kUsualSize * HudRoom::kSmallestShare);
            EXPECT_GE(place.left, c.free.left);
            EXPECT_GE(place.top, c.free.top);
            EXPECT_LE(place.left + place.width, c.free.left + c.free.width + 0.5f);
            EXPECT_LE(place.top + place.height, c.free.top + c.free.height + 0.5f);
        } else {
            EXPECT_EQ(label->getTextSize(), kUsualSize);
        }
    }
}

} // namespace
