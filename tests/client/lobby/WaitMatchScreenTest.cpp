// The waiting room against the scripted server: the team list, a challenge made
// and one answered, the server's verdict, the timed refresh and the hand-over to
// the class selection, with every line the client sends checked by the server.

#include "client/lobby/WaitMatchScreen.h"

#include "LobbyScreenFixture.h"
#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/LoginScreen.h"
#include "client/ui/String.h"
#include "tools/FakeServerProcess.h"

#include <gtest/gtest.h>

namespace {

using WaitingRoom = sktest::LobbyScreenFixture;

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
    ASSERT_NE(server.port(), 0);
    ASSERT_TRUE(ServerConnection::instance().connect("127.0.0.1", static_cast<std::uint16_t>(server.port())));
    auto* room = new WaitMatchScreen(&gui);
    sk::currentScreen() = room;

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
    ASSERT_NE(server.port(), 0);
    ASSERT_TRUE(ServerConnection::instance().connect("127.0.0.1", static_cast<std::uint16_t>(server.port())));
    auto* room = new WaitMatchScreen(&gui);
    sk::currentScreen() = room;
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

} // namespace
