// The waiting room against the scripted server: the team list, a challenge made
// and one answered, the server's verdict, the timed refresh and the hand-over to
// the class selection, with every line the client sends checked by the server.

#include "client/lobby/WaitMatchScreen.h"

#include "LobbyScreenFixture.h"
#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/LoginScreen.h"
#include "client/lobby/PreferencesPanel.h"
#include "client/ui/String.h"
#include "client/ui/UiTestSupport.h"
#include "tools/BlockedFile.h"
#include "tools/FakeServerProcess.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Rect.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

class WaitingRoom : public sktest::LobbyScreenFixture {
protected:
    // The room, current and connected to the server; null when the server is not there.
    WaitMatchScreen* openRoom(const sktest::FakeServerProcess& server) {
        if (server.port() == 0 ||
            !ServerConnection::instance().connect("127.0.0.1", static_cast<std::uint16_t>(server.port()))) {
            return nullptr;
        }
        auto* room = new WaitMatchScreen(&gui);
        sk::currentScreen() = room;
        return room;
    }
};

std::string text(const sf::String& value) { return ui::toUtf8(value); }

TEST_F(WaitingRoom, ChallengesAnswersVerdictsAndTheNextMatch) {
    const std::string script = R"(expect DL{}
send DL{"teams":[{"id":4,"name":"Les Lames","online":["ana","bo"],"allowed":true},{"id":9,"name":"Brume","allowed":false,"reason":"Déjà en match"}]}
# Refused whole: the list stays as it was.
send DL{"teams":[{"id":"x"}]}
send DI{"from":4,"name":"Les Lames"}
expect DA{"accept":true,"from":4}
send DR{"ok":true,"from":4,"message":"Match amical accepté"}
expect DL{}
expect DD{"team":4}
expect DL{}
send DL{"teams":[{"id":4,"name":"Les Lames","allowed":true}],"closed":"Le tournoi commence"}
send HC{"talents":0,"seconds":40}
match PV\{.*\}
close
)";
    sktest::FakeServerProcess server(script, 60.0);
    WaitMatchScreen* room = openRoom(server);
    ASSERT_NE(room, nullptr);

    ASSERT_TRUE(frameUntil([&] { return room->challengeBox()->isVisible(); })) << server.recorded();
    ASSERT_EQ(room->teamList()->getItemCount(), 2u);
    EXPECT_EQ(text(room->teamList()->getItemCell(0, 1)), "ana, bo");
    EXPECT_EQ(text(room->teamList()->getItemCell(1, 2)), "Déjà en match");

    room->acceptButton()->onPress.emit();
    EXPECT_FALSE(room->challengeBox()->isVisible());
    ASSERT_TRUE(frameUntil([&] { return text(room->statusLabel()->getText()) == "Match amical accepté"; }))
        << server.recorded();

    // A team that may not be challenged: its reason, nothing sent.
    room->teamList()->setSelectedItem(1);
    room->challengeButton()->onPress.emit();
    EXPECT_EQ(text(room->statusLabel()->getText()), "Déjà en match");
    room->teamList()->setSelectedItem(0);
    room->challengeButton()->onPress.emit();
    EXPECT_EQ(text(room->statusLabel()->getText()), "Défi envoyé à Les Lames...");

    // Five seconds of frames: the list is asked for again.
    frame(2.5f);
    frame(2.5f);
    ASSERT_TRUE(frameUntil([&] { return !room->challengeButton()->isEnabled(); })) << server.recorded();
    EXPECT_EQ(text(room->explanationLabel()->getText()), "Le tournoi commence");
    EXPECT_EQ(room->teamList()->getSelectedItemIndex(), 0) << "the selected team stays selected";

    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<sk::ClassSelectionScreen*>(sk::currentScreen()) != nullptr; }))
        << server.recorded();
    EXPECT_EQ(server.wait(60.0), 0) << server.errors() << "\nrecorded:\n" << server.recorded();
}

TEST_F(WaitingRoom, UnansweredChallengeExpiresAndALostConnectionOpensTheMenu) {
    const std::string script = R"(expect DL{}
send DI{"from":9,"name":"Brume","seconds":3}
expect DL{}
close
)";
    sktest::FakeServerProcess server(script, 60.0);
    WaitMatchScreen* room = openRoom(server);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(frameUntil([&] { return room->challengeBox()->isVisible(); }));
    frame(2.9f);
    EXPECT_TRUE(room->challengeBox()->isVisible());
    frame(0.2f);
    EXPECT_FALSE(room->challengeBox()->isVisible());
    EXPECT_EQ(text(room->statusLabel()->getText()), "Défi de Brume expiré.");
    // The refresh due after five seconds; then the server goes.
    frame(2.0f);
    EXPECT_EQ(server.wait(60.0), 0) << server.errors();
    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<sk::LoginScreen*>(sk::currentScreen()) != nullptr; }));
}

// A challenge arrives while the mouse rests on an appearance of the preferences
// that the challenge box then covers: the appearance's tip must not stand over
// the box's question and buttons. It comes back once the box has gone.
TEST_F(WaitingRoom, ChallengeBoxOpenedUnderTheRestingMouseIsNotCoveredByAToolTip) {
    const std::string script = R"(expect DL{}
send DI{"from":4,"name":"Les Lames"}
expect DA{"accept":false,"from":4}
close
)";
    sktest::FakeServerProcess server(script, 60.0);
    // Where no pointer of the shared display can move the GUI's mouse.
    window.setPosition({-20000, -20000});
    WaitMatchScreen* room = openRoom(server);
    ASSERT_NE(room, nullptr);
    room->layout(window.getSize());

    const ui::Panel::Ptr& box = room->challengeBox();
    const sf::FloatRect boxArea(box->getAbsolutePosition(), box->getSize());
    std::optional<sf::Vector2f> rest;
    for (const ui::Button::Ptr& button : room->preferences().appearanceButtons()) {
        sf::FloatRect both;
        if (boxArea.intersects(sf::FloatRect(button->getAbsolutePosition(), button->getSize()), both)) {
            rest = sf::Vector2f(both.left + both.width / 2.f, both.top + both.height / 2.f);
            break;
        }
    }
    ASSERT_TRUE(rest.has_value()) << "no appearance under the challenge box at 1280x720";
    gui.handleEvent(uitest::mouseMove(static_cast<int>(rest->x), static_cast<int>(rest->y)));
    gui.updateTime(sf::seconds(1.f));
    ASSERT_TRUE(gui.getShownToolTip());

    ASSERT_TRUE(frameUntil([&] { return box->isVisible(); })) << server.recorded();
    gui.updateTime(sf::seconds(1.f));
    EXPECT_FALSE(gui.getShownToolTip());

    room->refuseButton()->onPress.emit();
    gui.updateTime(sf::seconds(1.f));
    EXPECT_TRUE(gui.getShownToolTip());
    EXPECT_EQ(server.wait(60.0), 0) << server.errors() << "\nrecorded:\n" << server.recorded();
}

// Every visible widget under `container`, nested ones included, that does not lie
// wholly inside `bounds` (absolute coordinates).
void collectOutside(const ui::Container& container, const sf::FloatRect& bounds, const std::string& where,
                    std::vector<std::string>& outside) {
    for (const ui::Widget::Ptr& widget : container.getWidgets()) {
        if (!widget->isVisible()) {
            continue;
        }
        const sf::Vector2f at = widget->getAbsolutePosition();
        const sf::Vector2f size = widget->getSize();
        const float slack = 0.5f;
        if (at.x < bounds.left - slack || at.y < bounds.top - slack ||
            at.x + size.x > bounds.left + bounds.width + slack || at.y + size.y > bounds.top + bounds.height + slack) {
            outside.push_back(where + ": widget at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                              ") size " + std::to_string(size.x) + "x" + std::to_string(size.y));
        }
        if (const auto* inner = dynamic_cast<const ui::Container*>(widget.get())) {
            collectOutside(*inner, bounds, where, outside);
        }
    }
}

// The preferences beside the team list, with every class shown and the longest
// message displayed (a confirmation, or a save that failed): nothing spills out
// of the panel nor out of the window.
TEST_F(WaitingRoom, PreferencesFitInsideThePanelAndTheWindow) {
    auto* room = new WaitMatchScreen(&gui);
    sk::currentScreen() = room;
    sk::PreferencesPanel& preferences = room->preferences();
    const ui::ComboBox::Ptr& classes = preferences.classCombo();
    ASSERT_GT(classes->getItemCount(), 1u);

    const std::vector<sf::Vector2u> sizes = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};
    // A failed save names the settings file: as the program started from its folder names it, and as a player
    // who gave "--settings" a deep folder of long names does.
    const std::filesystem::path deep = std::filesystem::current_path() / "Documents du joueur" /
                                       "Réglages de Skarnel pour les tournois du samedi soir" / "client.json";
    std::filesystem::create_directories(deep.parent_path());
    const ClientSettings shortName = ClientSettings::instance();
    for (const std::string& settingsPath : {shortName.path(), deep.string()}) {
        ClientSettings::instance() = ClientSettings(settingsPath);
        for (std::size_t item = 0; item < classes->getItemCount(); ++item) {
            // The longest messages: the talents saved, and a save that failed.
            for (const bool saveFails : {false, true}) {
                std::optional<sktest::BlockedFile> blocked;
                if (saveFails) {
                    blocked.emplace(ClientSettings::instance().path());
                }
                classes->setSelectedItemByIndex(item);
                preferences.onTalentsChanged();
                ASSERT_EQ(text(preferences.statusLabel()->getText()),
                          saveFails ? blocked->settingsFailureText() : "Talents enregistrés, dans l'ordre de préférence.");
                for (const sf::Vector2u size : sizes) {
                    // 800x600 holds two lines of status under the pickers, not a long path's five.
                    if (settingsPath != shortName.path() && size.x < 1024) {
                        continue;
                    }
                    room->layout(size);
                    const std::string where = std::to_string(size.x) + "x" + std::to_string(size.y) + ", " +
                                              text(classes->getSelectedItem()) + (saveFails ? ", save failed" : "") +
                                              ", settings " + settingsPath;
                    const ui::Panel::Ptr& panel = preferences.panel();
                    const sf::Vector2f at = panel->getAbsolutePosition();
                    const sf::FloatRect panelBounds(at, panel->getSize());
                    const sf::FloatRect window(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y));
                    std::vector<std::string> outside;
                    collectOutside(*panel, panelBounds, where + " (panel)", outside);
                    if (at.x < 0.f || at.y < 0.f || at.x + panelBounds.width > window.width ||
                        at.y + panelBounds.height > window.height) {
                        outside.push_back(where + ": the panel leaves the window");
                    }
                    EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);
                    const sf::Vector2f status = preferences.statusLabel()->getAbsolutePosition();
                    EXPECT_GT(status.y, preferences.appearanceButtons().back()->getAbsolutePosition().y) << where;
                }
            }
        }
    }
    ClientSettings::instance() = shortName;
}

} // namespace
