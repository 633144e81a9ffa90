// The spectator screen against a loopback server end: what it asks at construction,
// the tabs, the answers it routes, the refusals and its hand-overs. It loads a font
// and a shader, so it runs under a display (Xvfb); it runs in a scratch folder that
// sees the project's assets, so its settings file lands there.

#include "client/admin/Director.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/Screen.h"
#include "client/ui/Gui.h"
#include "LoopbackPeer.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using sk::Director;
using sk::SpectatorModeScreen;

std::string text(const sf::String& s) {
    const auto bytes = s.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

class SpectatorScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no display";
        }
        previous_ = std::filesystem::current_path();
        const char* source = std::getenv("SK_SOURCE_DIR");
        std::filesystem::create_directory_symlink(std::filesystem::path(source != nullptr ? source : ".") / "assets",
                                                  folder_.path() / "assets");
        std::filesystem::current_path(folder_.path());
        ClientSettings::instance().director = false;
        Director::instance().reset();
        Director::instance().clock = [this] { return now; };
        SpectatorModeScreen::rememberedTab() = "En direct";
        ASSERT_TRUE(peer.connected());
    }
    void TearDown() override {
        if (sk::currentScreen() != nullptr) {
            gui.removeAllWidgets();
            delete sk::currentScreen();
            sk::currentScreen() = nullptr;
        }
        sk::destroyRetiredScreens();
        if (!previous_.empty()) {
            std::filesystem::current_path(previous_);
        }
    }

    SpectatorModeScreen* open() {
        auto* screen = new SpectatorModeScreen(&gui);
        sk::currentScreen() = screen;
        return screen;
    }
    // Frames of `step` seconds; the last frame's poll reads what the peer sent before.
    void frames(int count, float step = 0.05f) {
        for (int i = 0; i < count && sk::currentScreen() != nullptr; ++i) {
            now += step;
            sk::currentScreen()->update(step);
            sk::destroyRetiredScreens();
        }
    }
    void deliver(const std::string& line) {
        peer.send(line);
        // The bytes cross the loopback; a few bounded frames read them.
        for (int i = 0; i < 40; ++i) {
            sf::sleep(sf::milliseconds(5));
            frames(1, 0.f);
        }
    }

    double now = 500.0;
    sktest::TempFolder folder_;
    std::filesystem::path previous_;
    sktest::LoopbackPeer peer;
    ui::Gui gui;
};

TEST_F(SpectatorScreenTest, DirectorModeAsksBothListsAndFollowsTheTightestFight) {
    ClientSettings::instance().director = true;
    SpectatorModeScreen* screen = open();
    EXPECT_TRUE(screen->directorCheckBox->isChecked());
    EXPECT_EQ(peer.received(), (std::vector<std::string>{"SL{}", "HL{}"}));
    testing::internal::CaptureStdout();
    deliver(R"(SL{"sessions":[{"session":3,"phase":"FIGHT","hp1":90,"hp2":10},5,{"session":4,"phase":"FIGHT","hp1":50,"hp2":55},{"session":"x"}]})");
    deliver(R"(HL{"highlights":[{"live":"no"},7]})");
    frames(1);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.find("Message ignore"), std::string::npos) << output;
    EXPECT_NE(output.find("Realisateur : combat 4 en direct"), std::string::npos) << output;
    EXPECT_EQ(peer.received(), std::vector<std::string>{R"(SW{"session":4})"});
    EXPECT_EQ(text(screen->livePanel->title->getText()), "Combats en cours (2)");
    EXPECT_EQ(Director::instance().watchedSession, 4);

    // Refused: the status shows the server's words without their control characters.
    deliver("ER{\"message\":\"Combat introuvable\\u0007.\"}");
    EXPECT_EQ(text(screen->livePanel->status->getText()), "Combat introuvable.");
    EXPECT_EQ(text(screen->replaysPanel->status->getText()), "Combat introuvable.");
    EXPECT_LE(screen->ticker.requestWait, 0.f);

    // "HG" hands over to the fight; the screen is gone at the end of the frame.
    deliver("HGabc");
    EXPECT_NE(sk::currentScreen(), screen);
}

TEST_F(SpectatorScreenTest, RememberedReplaysTabAsksForReplaysAndHoldsTheDirector) {
    SpectatorModeScreen::rememberedTab() = "Rediffusions";
    Director::instance().enabled = true;
    Director::instance().initialised = true;
    SpectatorModeScreen* screen = open();
    EXPECT_EQ(peer.received(), (std::vector<std::string>{"SL{}", "RL{}", "HL{}"}));
    EXPECT_TRUE(screen->replaysPanel->group->isVisible());
    EXPECT_FALSE(screen->livePanel->group->isVisible());
    deliver(R"(SL{"sessions":[{"session":3,"phase":"FIGHT"}]})");
    deliver(R"(HL{"highlights":[]})");
    deliver(R"(RL{"replays":[{"id":"r1","title":"Finale"},{"id":2}]})");
    frames(100);
    EXPECT_EQ(peer.received(), std::vector<std::string>{}) << "no tick on the replays tab";
    ASSERT_EQ(screen->replaysPanel->replayIds, std::vector<std::string>{"r1"});

    screen->replaysPanel->list->setSelectedItem(0);
    screen->replaysPanel->playButton->onPress.emit();
    EXPECT_EQ(peer.received(), std::vector<std::string>{R"(RP{"id":"r1"})"});
    // Back on the live tab within the wait: nothing until it runs out.
    screen->tabs->select(std::size_t{0});
    EXPECT_EQ(text(SpectatorModeScreen::rememberedTab()), "En direct");
    frames(40);
    EXPECT_TRUE(peer.received().empty());
    frames(70);
    // The highlight list is over 10 s old by then, so the tick asks for it again.
    EXPECT_EQ(peer.received(), (std::vector<std::string>{"HL{}", R"(SW{"session":3})"}));
}

TEST_F(SpectatorScreenTest, HandChosenFightWithoutIdSendsNothingAndLostConnectionOpensLogin) {
    SpectatorModeScreen* screen = open();
    EXPECT_FALSE(screen->directorCheckBox->isChecked());
    EXPECT_EQ(peer.received(), std::vector<std::string>{"SL{}"});
    deliver(R"(SL{"sessions":[{"phase":"FIGHT"},{"session":8,"phase":"PLACEMENT"}]})");
    screen->livePanel->list->setSelectedItem(0);
    screen->livePanel->watchButton->onPress.emit();
    EXPECT_EQ(text(screen->livePanel->status->getText()), "Connexion au combat...");
    EXPECT_LE(screen->ticker.requestWait, 0.f);
    screen->livePanel->list->setSelectedItem(1);
    screen->livePanel->watchButton->onPress.emit();
    EXPECT_EQ(peer.received(), std::vector<std::string>{R"(SW{"session":8})"});
    EXPECT_GT(screen->ticker.requestWait, 0.f);

    // Turning the director on ticks at the next frame once the wait allows.
    screen->directorCheckBox->setChecked(true);
    EXPECT_TRUE(Director::instance().enabled);
    deliver("ER{}");
    frames(1);
    EXPECT_EQ(peer.received(), std::vector<std::string>{"HL{}"}) << "list never received: asked for";

    ServerConnection::instance().disconnect();
    screen->onDisconnected();
    sk::destroyRetiredScreens();
    EXPECT_NE(sk::currentScreen(), nullptr);
    EXPECT_NE(sk::currentScreen(), static_cast<sk::Screen*>(screen));
}

} // namespace
