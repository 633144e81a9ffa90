// The login screen in this process: the messages of its refusals and the
// automatic login's credentials checked as given.

#include "client/lobby/LoginScreen.h"

#include "LobbyScreenFixture.h"
#include "client/lobby/LoginReplies.h"
#include "client/ui/EditBox.h"
#include "client/ui/String.h"

#include <gtest/gtest.h>

namespace {

using LoginMenu = sktest::LobbyScreenFixture;

std::string text(const sf::String& value) { return ui::toUtf8(value); }

TEST_F(LoginMenu, RefusedLoginShowsItsMessageForFiveSeconds) {
    auto* screen = new sk::LoginScreen(&gui);
    sk::currentScreen() = screen;
    frame();
    screen->onMessage("HK");
    EXPECT_EQ(text(screen->noticeLabel()->getText()), "Login ou mot de passe incorrect ...");
    frame(4.9f);
    EXPECT_EQ(text(screen->noticeLabel()->getText()), "Login ou mot de passe incorrect ...");
    frame(0.2f);
    EXPECT_EQ(text(screen->noticeLabel()->getText()), "");
    EXPECT_EQ(sk::currentScreen(), screen);
}

TEST_F(LoginMenu, VersionRefusalKeepsItsMessageAndOffersTheDownloadOnlyForASafePage) {
    auto* screen = new sk::LoginScreen(&gui);
    sk::currentScreen() = screen;
    screen->onMessage(R"(HV{"client":8,"server":9,"page":"/a b"})");
    EXPECT_FALSE(screen->downloadButton()->isVisible());
    EXPECT_EQ(text(screen->noticeLabel()->getText()), "Ce jeu (version 8) ne correspond pas au serveur (version 9).");
    screen->onMessage(R"(HV{"client":8,"server":9})");
    EXPECT_TRUE(screen->downloadButton()->isVisible());
    frame(60.f);
    EXPECT_EQ(text(screen->noticeLabel()->getText()),
              "Ce jeu (version 8) ne correspond pas au serveur (version 9).\nTéléchargez la nouvelle version : "
              "http://127.0.0.1:8080/telecharger.html");
    // Not a JSON object: ignored.
    screen->onMessage("HV[1]");
    EXPECT_EQ(screen->downloadAddress(), "http://127.0.0.1:8080/telecharger.html");
}

TEST_F(LoginMenu, LineBreakInTheGivenCredentialsRefusesTheLoginWithoutConnecting) {
    ClientSettings& settings = ClientSettings::instance();
    const struct {
        std::string login;
        std::string password;
    } cases[] = {{"bob\nHGeve;x;v8", "pw"}, {"bob", "pw\r"}};
    for (const auto& c : cases) {
        settings.autoConnect = true;
        settings.login = c.login;
        settings.password = c.password;
        settings.serverHost = "127.0.0.1";
        settings.serverPort = 1;
        auto* screen = new sk::LoginScreen(&gui);
        delete sk::currentScreen();
        sk::currentScreen() = screen;
        frame();
        EXPECT_EQ(text(screen->noticeLabel()->getText()), sk::login::kLineBreakInField);
        EXPECT_FALSE(ServerConnection::instance().isConnected());
        EXPECT_FALSE(settings.autoConnect) << "the automatic login happens once";
    }
    // A later menu of the run waits for the player.
    auto* later = new sk::LoginScreen(&gui);
    delete sk::currentScreen();
    sk::currentScreen() = later;
    EXPECT_EQ(text(gui.get<ui::EditBox>("loginEdit")->getText()), "");
}

} // namespace
