// The skarnel program: settings and command line, the window, the first screen and
// the frame loop. Screens replace themselves (sk::handOver); this loop never picks
// a later screen.

#include "client/app/FirstScreenFactory.h"
#include "client/lobby/PlayerStatusView.h"
#include "client/shell/AudioManager.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/DisplayCheck.h"
#include "client/shell/Screen.h"
#include "client/shell/StartUp.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <iostream>

namespace {

// The frame just drawn, before it is displayed.
bool saveScreenshot(const sf::RenderWindow& window, const std::string& path) {
    sf::Texture texture;
    if (!texture.create(window.getSize().x, window.getSize().y)) {
        return false;
    }
    texture.update(window);
    return texture.copyToImage().saveToFile(path);
}

int runFrameLoop(sf::RenderWindow& window, ui::Gui& gui, ClientSettings& settings) {
    int status = 0;
    sf::Clock frameClock;
    sf::Clock workClock;
    sf::Clock statsClock;
    sf::Clock screenshotClock;
    sk::FrameStats stats;
    bool firstFrame = true;

    while (window.isOpen()) {
        const float dt = frameClock.restart().asSeconds();
        workClock.restart();

        sk::playFrame(window, gui, dt);

        if (settings.frameStats && !firstFrame) {
            stats.addFrame(dt, workClock.getElapsedTime().asSeconds());
            if (statsClock.getElapsedTime().asSeconds() >= sk::FrameStats::kPeriodSeconds) {
                std::cout << stats.takeLine() << std::endl;
                statsClock.restart();
            }
        }
        if (!settings.screenshotPath.empty() && !firstFrame &&
            screenshotClock.getElapsedTime().asSeconds() >= settings.screenshotAfter) {
            if (!saveScreenshot(window, settings.screenshotPath)) {
                std::cout << "Impossible d'enregistrer la capture d'écran : " << settings.screenshotPath << std::endl;
                status = 1;
            }
            settings.screenshotPath.clear();
            window.close();
        }
        window.display();

        if (firstFrame) {
            frameClock.restart();
            screenshotClock.restart();
            firstFrame = false;
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    ClientSettings& settings = ClientSettings::instance();
    settings.parseCommandLine(argc, argv);

    const sk::DisplayProbe display;
    if (!display.available()) {
        std::cout << "Impossible d'ouvrir la fenêtre : aucun affichage disponible (variable DISPLAY)." << std::endl;
        return 1;
    }
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sk::WindowPlan plan = sk::planWindow(settings, desktop.width, desktop.height, desktop.bitsPerPixel);
    sf::RenderWindow window(sf::VideoMode(plan.width, plan.height, plan.bitsPerPixel), "Skarnel",
                            plan.fullscreen ? sf::Style::Fullscreen : sf::Style::Default);
    if (!window.isOpen()) {
        std::cout << "Impossible d'ouvrir la fenêtre " << plan.width << "x" << plan.height << "." << std::endl;
        return 1;
    }
    window.setVerticalSyncEnabled(true);

    // Listens from now on, before any screen, so that it always holds the last
    // "PS" whichever screen was current when it came.
    PlayerStatusView::instance();

    int status = 0;
    {
        ui::Gui gui(window);
        sk::currentScreen() = sk::makeFirstScreen(gui, settings);
        status = runFrameLoop(window, gui, settings);

        // The screen goes before the GUI and the window; the settings, the
        // connection, the audio and the caches stay until the process ends.
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
    }
    // Sounds and musics go while the audio library is still whole; the other
    // process-wide services stay until the process ends.
    AudioManager::releaseProcessWide();
    return status;
}
