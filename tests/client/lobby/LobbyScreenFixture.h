#pragma once

// Lobby screens run in this process under a real window (Xvfb), in a scratch
// working folder that sees the project's assets, with the settings named
// "client.json" there, as the program started from its own folder names them
// (a failed save shows that name to the player). Frames are driven by the test
// with the seconds it chooses: no timer depends on the wall clock.

#include "client/shell/ClientSettings.h"
#include "client/shell/Screen.h"
#include "client/shell/ServerConnection.h"
#include "client/ui/Gui.h"
#include "tools/TempFolder.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

namespace sktest {

class LobbyScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no display";
        }
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::path(SK_TEST_SOURCE_DIR) / "assets",
                                                  folder.path() / "assets", ignored);
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        previousSettings_ = ClientSettings::instance();
        ClientSettings::instance() = ClientSettings("client.json");
        window.create(sf::VideoMode(1280, 720), "Skarnel");
        gui.setTarget(window);

        ClientSettings& settings = ClientSettings::instance();
        settings.serverHost = "127.0.0.1";
        settings.serverPort = ClientSettings::kDefaultPort;
        settings.puzzles.clear();
        settings.autoConnect = false;
        settings.login.clear();
        settings.password.clear();
        settings.soundActive = false;
        settings.showOptions = false;
    }

    void TearDown() override {
        ServerConnection::instance().disconnect();
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
        gui.removeAllWidgets();
        if (!previousFolder_.empty()) {
            std::filesystem::current_path(previousFolder_);
        }
        // Named by a relative path, the settings must not outlive the working folder they were made in.
        if (previousSettings_) {
            ClientSettings::instance() = *previousSettings_;
        }
    }

    // One frame of the loop with `seconds` as its duration.
    void frame(float seconds = 0.f) {
        sk::currentScreen()->handleEvents(window, gui);
        sk::destroyRetiredScreens();
        sk::currentScreen()->update(seconds);
        sk::destroyRetiredScreens();
    }

    // Frames without time passing until `done` holds; bounded and generous, the
    // other process may be slow on a loaded machine.
    template <typename Done>
    bool frameUntil(Done done) {
        for (int i = 0; i < 3000; ++i) {
            frame();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TempFolder folder;
    sf::RenderWindow window;
    ui::Gui gui;

private:
    std::filesystem::path previousFolder_;
    std::optional<ClientSettings> previousSettings_;
};

} // namespace sktest
