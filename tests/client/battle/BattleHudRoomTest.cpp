// A free text of the heads-up display that finds no place at its size shrinks until one holds it, and takes its
// size back once the room is there again.

#include "client/battle/BattleHudRoom.h"
#include "client/ui/String.h"
#include "client/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

namespace {

// Where a free text goes with fighters standing in the window: a text of the moment keeps off them wherever the
// window has room, a heading keeps its place, and a question keeps its lines whole and its size, taking the next
// band wide enough for them rather than a narrower gap.
TEST(HudRoomFighters, textsOfTheMomentKeepOffTheFightersAndARequestKeepsItsLinesWhole)
{
    if (!uitest::hasDisplay())
        GTEST_SKIP() << "measuring text needs a display";
    using Kind = HudRoom::Kind;
    struct Shown {
        sf::FloatRect place;
        unsigned size;
        float wrap;
    };
    const unsigned size = 21;
    const char* const requestText = "Alice veut abandonner (29 s)\nCliquez « Abandonner » pour confirmer";
    const char* const toastText = "Bien joué !";
    const auto show = [&](const char* text, Kind kind, const sf::FloatRect& area,
                          const std::vector<sf::FloatRect>& parts, const std::vector<sf::FloatRect>& fighters,
                          float top) {
        const ui::Label::Ptr label = ui::Label::create(ui::fromUtf8(text));
        label->setInheritedFont(uitest::font());
        label->setTextSize(size);
        HudRoom room(area);
        for (const sf::FloatRect& part : parts)
            room.take(part);
        room.keepOff(fighters);
        HudRoom::Memo memo;
        room.place(*label, area.left + area.width / 2, top, HudRoom::Direction::Down, memo, kind);
        return Shown{{label->getPosition(), label->getSize()}, label->getTextSize(), label->getMaximumTextWidth()};
    };
    // The texts' own sizes, alone in a wide window.
    const sf::FloatRect wide(0, 0, 1000, 700);
    const auto sizeOf = [](const Shown& shown) { return sf::Vector2f(shown.place.width, shown.place.height); };
    const sf::Vector2f request = sizeOf(show(requestText, Kind::Request, wide, {}, {}, 80));
    const sf::Vector2f toast = sizeOf(show(toastText, Kind::Passing, wide, {}, {}, 200));
    constexpr float mid = 500;

    struct Case {
        const char* what;
        const char* text;
        Kind kind;
        sf::FloatRect area;
        std::vector<sf::FloatRect> parts;
        std::vector<sf::FloatRect> fighters;
        float top;
        // What the place must keep: its usual place, off the fighters, its lines whole and its size.
        bool usual;
        bool offFighters;
        bool whole;
    };
    // A fighter, plate and body, over the middle of a band that starts at `top` and is `height` high.
    const auto standingOn = [](float top, float height) {
        return std::vector<sf::FloatRect>{{mid - 60, top - 20, 120, 30}, {mid - 40, top + 5, 80, height + 60}};
    };
    // Fighters in every place of the window, a row on each line of it.
    std::vector<sf::FloatRect> crowd;
    for (float y = 0; y < 700; y += 40)
        crowd.push_back({0, y, 1000, 30});
    // Two parts that leave a gap of half the request's width around the middle of its usual band, and the room of
    // a whole line further down.
    const std::vector<sf::FloatRect> narrowBand = {{0, 0, mid - request.x / 4, 300}, {mid + request.x / 4, 0, 500, 300}};
    const std::vector<sf::FloatRect> noRoom = {{0, 0, 1000, 70}, {0, 90 + request.y, 1000, 610 - request.y},
                                               {0, 0, mid - request.x / 4, 700}, {mid + request.x / 4, 0, 500, 700}};
    const Case cases[] = {
        {"a toast with nothing in the way", toastText, Kind::Passing, wide, {}, {}, 200, true, true, true},
        {"a toast on a fighter moves off him", toastText, Kind::Passing, wide, {}, standingOn(200, toast.y), 200,
         false, true, true},
        {"the request on a fighter moves off him", requestText, Kind::Request, wide, {}, standingOn(80, request.y), 80,
         false, true, true},
        {"a heading stays over the fighter", toastText, Kind::Heading, wide, {}, standingOn(200, toast.y), 200, true,
         false, true},
        {"fighters everywhere: a toast stays where the parts leave it", toastText, Kind::Passing, wide, {}, crowd, 200,
         true, false, true},
        {"fighters everywhere: so does the request", requestText, Kind::Request, wide, {}, crowd, 80, true, false,
         true},
        {"the request's band is too narrow: the next free one", requestText, Kind::Request, wide, narrowBand, {}, 80,
         false, true, true},
        {"the same words as a passing text wrap into the narrow band", requestText, Kind::Passing, wide, narrowBand,
         {}, 80, true, true, false},
        {"a window narrower than the request's lines: it wraps to the window", requestText, Kind::Request,
         {0, 0, request.x * 0.8f, 700}, {}, {}, 80, true, true, false},
        {"no room anywhere: the request keeps its place and its size", requestText, Kind::Request, wide, noRoom, {},
         80, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown shown = show(c.text, c.kind, c.area, c.parts, c.fighters, c.top);
        const sf::Vector2f natural = c.text == requestText ? request : toast;
        EXPECT_EQ(shown.size, size);
        const bool atUsual = shown.place.top == c.top &&
                             std::abs(shown.place.left + shown.place.width / 2 - (c.area.left + c.area.width / 2)) < 1;
        EXPECT_EQ(atUsual, c.usual) << "at " << shown.place.left << "," << shown.place.top;
        if (c.offFighters) {
            for (const sf::FloatRect& fighter : c.fighters)
                EXPECT_FALSE(shown.place.intersects(fighter)) << "over the fighter at " << fighter.left << ","
                                                               << fighter.top;
        }
        if (c.whole) {
            EXPECT_EQ(shown.wrap, 0.f);
            EXPECT_FLOAT_EQ(shown.place.width, natural.x);
        } else {
            EXPECT_LE(shown.place.left + shown.place.width, c.area.left + c.area.width);
            EXPECT_GT(shown.place.height, natural.y);
        }
        // Wherever it went, it went over no part the window had room to keep clear of.
        if (!c.usual || c.parts.empty()) {
            for (const sf::FloatRect& part : c.parts)
                EXPECT_FALSE(shown.place.intersects(part));
        }
    }
}

} // namespace
