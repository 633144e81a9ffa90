// The login screen in this process: the messages of its refusals, the menu
// that a lost connection opens from every screen that needs the server, a new
// attempt after a refusal, and the automatic login's credentials checked as
// given.

#include "client/lobby/LoginScreen.h"

#include "LobbyScreenFixture.h"
#include "client/admin/AdminScreen.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/battle/BattleScreen.h"
#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/LoginReplies.h"
#include "client/lobby/WaitMatchScreen.h"
#include "client/shell/TextFunctions.h"
#include "client/ui/Button.h"
#include "client/ui/EditBox.h"
#include "client/ui/String.h"
#include "support/LoginSigns.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Network/TcpListener.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using LoginMenu = sktest::LobbyScreenFixture;

// Converts to UTF-8 so that accented messages can be compared with plain string literals.
std::string text(const sf::String& value) { return ui::toUtf8(value); }

// The refusal text lasts five seconds of frame time, as counted by update(): it is still there
// after 4.9 s and gone after 5.1 s. The screen stays current, so a refused login keeps the player
// on the menu.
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
    // "HV[1]" is not an object, so it changes nothing: the address from the earlier refusal stays.
    EXPECT_EQ(screen->downloadAddress(), "http://127.0.0.1:8080/telecharger.html");
}

// Screens that need the server, each as the program opens it.
const struct {
    // Shown in failures through SCOPED_TRACE.
    const char* name;
    // Returns a new screen; the test owns it through currentScreen() and deletes it.
    std::function<sk::Screen*(ui::Gui*)> open;
} kServerScreens[] = {
    {"fight", [](ui::Gui* g) { return new sk::BattleScreen(g, 1, sk::BattleScreen::kPlayer); }},
    {"class selection", [](ui::Gui* g) { return new sk::ClassSelectionScreen(g, "{}"); }},
    {"waiting room", [](ui::Gui* g) { return new WaitMatchScreen(g); }},
    {"spectator screen", [](ui::Gui* g) { return new sk::SpectatorModeScreen(g); }},
    {"administration screen", [](ui::Gui* g) { return new sk::AdminScreen(g); }},
};

// For each screen, onDisconnected must make a LoginScreen current. That menu's notice label must
// be the one the gui knows as "errorMsg". Its message must outlast an hour of frames, and no
// download button may show.
TEST_F(LoginMenu, EveryScreenThatLosesTheServerOpensTheMenuSayingSoUntilTheNextAttempt) {
    for (const auto& from : kServerScreens) {
        SCOPED_TRACE(from.name);
        sk::Screen* screen = from.open(&gui);
        sk::currentScreen() = screen;
        frame();
        ASSERT_EQ(sk::currentScreen(), screen);

        // A dynamic_cast to a reference throws std::bad_cast when the screen is not a
        // ServerMessageListener, which fails the test for that screen.
        dynamic_cast<ServerMessageListener&>(*screen).onDisconnected();
        // Deletes the screen that handed over, as frame() would between its steps, before the menu
        // is inspected.
        sk::destroyRetiredScreens();
        auto* menu = dynamic_cast<sk::LoginScreen*>(sk::currentScreen());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(gui.get<ui::Label>("errorMsg"), menu->noticeLabel());
        EXPECT_EQ(text(menu->noticeLabel()->getText()), "Connexion au serveur perdue.");
        // A player back at the computer long after still reads it.
        frame(60.f);
        frame(3600.f);
        EXPECT_EQ(text(menu->noticeLabel()->getText()), "Connexion au serveur perdue.");
        EXPECT_FALSE(menu->downloadButton()->isVisible());

        // Each pass deletes its menu, because the loop reuses the same gui and TearDown deletes
        // only the last current screen.
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
    }
}

// Each start leaves a visible notice (checked below). A connect press with any address must clear
// both the old notice and the download. An accepted connection shows nothing, an unreachable port
// shows "Serveur introuvable", and port 0 shows kBadAddress.
TEST_F(LoginMenu, ANewAttemptClearsWhatTheLastOneWasToldAndTheDownload) {
    sf::TcpListener listening;
    // Listens on loopback on a port the system picks. The test never calls accept: the kernel
    // completes the handshake on its own, so the client connects but gets no reply.
    ASSERT_EQ(listening.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost), sf::Socket::Done);
    const struct {
        const char* name;
        std::function<sk::LoginScreen*(ui::Gui*)> open;
    } starts[] = {
        {"version refusal",
         [](ui::Gui* g) {
             auto* screen = new sk::LoginScreen(g);
             screen->onMessage(R"(HV{"client":8,"server":9})");
             return screen;
         }},
        {"lost connection", [](ui::Gui* g) { return sk::LoginScreen::afterLostConnection(g); }},
    };
    const struct {
        const char* name;
        std::string address;
        std::string message;
    } attempts[] = {
        // The server took the connection and has not answered yet.
        {"server listening", "127.0.0.1:" + std::to_string(listening.getLocalPort()), ""},
        // Nothing listens on port 1 of this machine.
        {"no server", "127.0.0.1:1", "Serveur introuvable : 127.0.0.1:1"},
        {"malformed address", "127.0.0.1:0", sk::login::kBadAddress},
    };
    for (const auto& start : starts) {
        for (const auto& attempt : attempts) {
            SCOPED_TRACE(std::string(start.name) + ", then " + attempt.name);
            auto* screen = start.open(&gui);
            sk::currentScreen() = screen;
            frame();
            ASSERT_FALSE(screen->noticeLabel()->getText().isEmpty());

            // Fills the address field and emits the button's signal as a click would; the
            // following frame lets the screen act on it.
            gui.get<ui::EditBox>("serverEdit")->setText(attempt.address);
            gui.get<ui::Button>("connectBtn")->onPress.emit();
            frame();
            EXPECT_EQ(text(screen->noticeLabel()->getText()), attempt.message);
            EXPECT_FALSE(screen->downloadButton()->isVisible());
            EXPECT_EQ(screen->downloadAddress(), "");

            // Drops the "server listening" connection so that the next attempt starts unconnected.
            ServerConnection::instance().disconnect();
            delete sk::currentScreen();
            sk::currentScreen() = nullptr;
        }
    }
}

// The picture sign that the program's tests wait on reads the message the
// line shows, and no other.
TEST_F(LoginMenu, MessageSignReadsTheLineItsOwnTextOnly) {
    // Renders one frame as the program does, screen first and gui on top, and copies the window
    // into an image that the signs can read.
    const auto picture = [&] {
        frame();
        window.clear();
        sk::currentScreen()->draw(window);
        gui.draw();
        sf::Texture copy;
        copy.create(window.getSize().x, window.getSize().y);
        copy.update(window);
        return copy.copyToImage();
    };
    // sf::String, so that the signs compare Unicode text and not UTF-8 bytes.
    const sf::String lost = sk::toSfString(sk::login::kConnectionLost);
    const sf::String refused = sk::toSfString(sk::login::kRefused);
    const struct {
        const char* name;
        std::function<sk::Screen*(ui::Gui*)> open;
        bool saysLost;
        bool saysRefused;
    } cases[] = {
        {"menu after a lost connection", [](ui::Gui* g) { return sk::LoginScreen::afterLostConnection(g); }, true,
         false},
        {"refused login",
         [](ui::Gui* g) {
             auto* screen = new sk::LoginScreen(g);
             screen->onMessage("HK");
             return screen;
         },
         false, true},
        {"menu with no message", [](ui::Gui* g) { return new sk::LoginScreen(g); }, false, false},
        {"waiting room", [](ui::Gui* g) { return new WaitMatchScreen(g); }, false, false},
    };
    // The lost sign holds only for the lost-connection menu and the refused sign only after "HK";
    // the plain menu and the waiting room show neither, and no case offers a download.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sk::currentScreen() = c.open(&gui);
        const sf::Image shown = picture();
        EXPECT_EQ(sktest::loginMessageSays(shown, lost), c.saysLost);
        EXPECT_EQ(sktest::loginMessageSays(shown, refused), c.saysRefused);
        EXPECT_FALSE(sktest::loginOffersDownload(shown));
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
    }
    // The counter-case: a version refusal must make the download sign true. This screen stays
    // current, so TearDown deletes it.
    auto* refusal = new sk::LoginScreen(&gui);
    sk::currentScreen() = refusal;
    refusal->onMessage(R"(HV{"client":8,"server":9})");
    EXPECT_TRUE(sktest::loginOffersDownload(picture()));
}

// With automatic login on and a CR or LF in either field, the first frame shows kLineBreakInField
// and never connects. autoConnect is cleared as well. The first case would otherwise smuggle in a
// second login line.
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
        // On the first pass currentScreen() is null, and deleting null does nothing.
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
