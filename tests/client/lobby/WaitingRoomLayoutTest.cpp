// The waiting room at the window sizes and text sizes players use: every label
// that shows messages shows each text it can take (the room's own sentences,
// the server's answers, team names at their longest) inside its panel and over
// nothing else, and the challenge box holds its question above its buttons,
// which stay within the box and the window.
#include "client/lobby/WaitMatchScreen.h"

#include "LobbyScreenFixture.h"
#include "client/battle/OptionsPanel.h"
#include "client/ui/String.h"
#include "tests/client/admin/AdminLayoutCheck.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using admintest::collectShown;
using admintest::expectWhole;
using sktest::inside;
using sktest::overlap;
using sktest::rectOf;

const sf::Vector2u kSizes[] = {{1024, 768}, {1280, 720}, {1366, 768}, {1280, 1024}, {1600, 900}, {1920, 1080}};

std::string caseName(sf::Vector2u size, int scale) {
    return std::to_string(size.x) + "x" + std::to_string(size.y) + " at " + std::to_string(scale) + " %";
}

// Teams with the longest names, one that may be challenged and one that may not.
std::string longTeamList() {
    const nlohmann::json teams = {
        {"teams",
         {{{"id", 7}, {"name", sk::longest::kTeamName}, {"online", {"Ysolde", "Perceval"}}, {"allowed", true}},
          {{"id", 8}, {"name", sk::longest::kTeamName + " II"}, {"allowed", false}, {"reason", "Déjà en match"}}}}};
    return "DL" + teams.dump();
}

class WaitingRoomLayout : public sktest::LobbyScreenFixture {
protected:
    void TearDown() override {
        ClientSettings::instance().textScale = savedScale_;
        LobbyScreenFixture::TearDown();
    }

    // The room built with `scale` in place, as the program builds it once the
    // player has chosen the text size.
    WaitMatchScreen* openRoom(int scale) {
        ClientSettings::instance().textScale = scale;
        delete sk::currentScreen();
        auto* room = new WaitMatchScreen(&gui);
        sk::currentScreen() = room;
        room->onMessage(longTeamList());
        return room;
    }

private:
    int savedScale_ = ClientSettings::instance().textScale;
};

// The box alone over the room: within the window, its parts within it and apart.
void expectBoxWhole(const WaitMatchScreen& room, sf::Vector2u size) {
    const sf::FloatRect window(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y));
    std::vector<const ui::Widget*> box{room.challengeBox().get()};
    expectWhole(box, window, false);
    EXPECT_FALSE(overlap(rectOf(*room.boxLabel()), rectOf(*room.acceptButton())));
}

TEST_F(WaitingRoomLayout, EveryMessageStaysInsideItsPanelAndOverNothing) {
    for (const int scale : sk::OptionsPanel::kTextScales) {
        WaitMatchScreen* room = openRoom(scale);
        const std::vector<sk::LabelTexts> labels = room->labelTexts();
        ASSERT_EQ(labels.size(), 4u);
        for (const sf::Vector2u size : kSizes) {
            const sf::FloatRect window(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y));
            for (const sk::LabelTexts& label : labels) {
                const bool inBox = label.label == room->boxLabel();
                room->challengeBox()->setVisible(inBox);
                const sf::String kept = label.label->getText();
                for (const sf::String& text : label.texts) {
                    SCOPED_TRACE(caseName(size, scale) + ": \"" + ui::toUtf8(text) + "\"");
                    label.label->setText(text);
                    room->layout(size);
                    if (inBox) {
                        expectBoxWhole(*room, size);
                    } else {
                        std::vector<const ui::Widget*> shown;
                        collectShown(gui.getWidgets(), shown);
                        ASSERT_EQ(shown.size(), 2u) << "the challenge panel and the preferences";
                        expectWhole(shown, window, false);
                        // A list the player can still choose from.
                        const ui::ListView& list = *room->teamList();
                        EXPECT_GE(list.getSize().y, list.getHeaderHeight() + 3 * list.getItemHeight());
                    }
                    if (HasFailure()) {
                        return;
                    }
                }
                label.label->setText(kept);
            }
        }
    }
}

// The box's question written as the countdown writes it, for a challenger with a
// short name, one as long as an organiser types, and one twice as long (nothing
// bounds what the server sends): the box is fitted to it in the same frame,
// before it is drawn.
TEST_F(WaitingRoomLayout, ChallengeBoxGrowsToItsQuestionAsItIsWritten) {
    WaitMatchScreen* room = openRoom(100);
    for (const std::string& name : {std::string("Brume"), sk::longest::kTeamName,
                                    sk::longest::kTeamName + " et " + sk::longest::kTeamName}) {
        for (const sf::Vector2u size : kSizes) {
            SCOPED_TRACE(name + " at " + caseName(size, 100));
            room->layout(size);
            room->onMessage("DI" + nlohmann::json{{"from", 7}, {"name", name}}.dump());
            room->update(0.f);
            ASSERT_TRUE(room->challengeBox()->isVisible());
            EXPECT_EQ(ui::toUtf8(room->boxLabel()->getText()), sk::ChallengeBoard::boxText(name, 30));
            expectBoxWhole(*room, size);
            // Centred in the window.
            const sf::FloatRect box = rectOf(*room->challengeBox());
            EXPECT_NEAR(box.left * 2.f + box.width, static_cast<float>(size.x), 1.f);
            EXPECT_NEAR(box.top * 2.f + box.height, static_cast<float>(size.y), 1.f);
        }
    }
}

} // namespace
