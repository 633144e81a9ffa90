// battle-viewer: the battle screen alone in a window, on a real connection.
//
//   battle-viewer --port N [--map ID] [--window WxH] [--settings FILE] [--text-scale P] [--colorblind]
//                 [--cell X Y] [--hold-input] [--select SLOT] [--hover X Y] [--screenshot FILE] [--frames N]
//
// Connects to 127.0.0.1:N and shows the battle screen of map ID (1 by default) in player mode, as the program
// does after "HG". The settings are read from FILE ("client.json" of a scratch folder in tests). Once the fight's
// state is shown:
//   --cell X Y     prints "cell X Y at PX PY" once, the window pixel of that cell's centre, for X input,
//                  then "selected SLOT" whenever the chosen spell changes, once the screen has updated
//                  its targets for it (-1: none);
//   --hold-input   with --cell: once the window has had the focus for a frame, prints "holding input" and runs
//                  no frame while the player presses and releases a key and clicks (in any order: a key held
//                  through the click counts); the next frame takes everything that came meanwhile, as a frame
//                  of a slow machine would, then "held input handled in one frame" is printed and the viewer
//                  runs on as before;
//   --select SLOT  selects that spell slot and --hover X Y points the mouse's cell there, as a player would;
//   --screenshot   saves the window after N more frames (30 by default) and exits.
// Ends when the window closes or the connection is lost.

#include "BattleEngineLib/content/Map.h"
#include "client/battle/BattleScreen.h"
#include "client/render/IsoProjection.h"
#include "client/render/IsometricRenderer.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/Palette.h"
#include "client/shell/Screen.h"
#include "client/shell/ServerConnection.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Options {
    int port = 0;
    int map = 1;
    unsigned width = 1280;
    unsigned height = 720;
    std::string settings;
    int textScale = 0;
    bool colorBlind = false;
    int cellX = -1;
    int cellY = -1;
    int select = -1;
    int hoverX = -1;
    int hoverY = -1;
    std::string screenshot;
    int frames = 30;
    bool holdInput = false;
};

bool readOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&](int& value) {
            if (i + 1 >= argc)
                return false;
            value = std::atoi(argv[++i]);
            return true;
        };
        if (arg == "--port" && next(options.port)) {
        } else if (arg == "--map" && next(options.map)) {
        } else if (arg == "--text-scale" && next(options.textScale)) {
        } else if (arg == "--select" && next(options.select)) {
        } else if (arg == "--frames" && next(options.frames)) {
        } else if (arg == "--cell" && next(options.cellX) && next(options.cellY)) {
        } else if (arg == "--hover" && next(options.hoverX) && next(options.hoverY)) {
        } else if (arg == "--hold-input") {
            options.holdInput = true;
        } else if (arg == "--colorblind") {
            options.colorBlind = true;
        } else if (arg == "--window" && i + 1 < argc) {
            unsigned w = 0;
            unsigned h = 0;
            if (std::sscanf(argv[++i], "%ux%u", &w, &h) != 2 || w == 0 || h == 0)
                return false;
            options.width = w;
            options.height = h;
        } else if (arg == "--settings" && i + 1 < argc) {
            options.settings = argv[++i];
        } else if (arg == "--screenshot" && i + 1 < argc) {
            options.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return options.port > 0;
}

bool saveScreenshot(const sf::RenderWindow& window, const std::string& path)
{
    sf::Texture texture;
    if (!texture.create(window.getSize().x, window.getSize().y))
        return false;
    texture.update(window);
    return texture.copyToImage().saveToFile(path);
}

// The window's events from now until a key has been pressed and released and the left button pressed; no
// frame runs meanwhile.
std::vector<sf::Event> holdKeyAndClick(sf::RenderWindow& window)
{
    std::vector<sf::Event> events;
    bool key = false;
    bool keyUp = false;
    bool click = false;
    while (window.isOpen() && !(key && keyUp && click)) {
        sf::Event event;
        while (window.pollEvent(event)) {
            events.push_back(event);
            key = key || event.type == sf::Event::KeyPressed;
            keyUp = keyUp || (key && event.type == sf::Event::KeyReleased);
            click = click || (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left);
        }
        sf::sleep(sf::milliseconds(5));
    }
    return events;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::cerr << "usage: battle-viewer --port N [--map ID] [--window WxH] [--settings FILE] [--text-scale P] "
                     "[--colorblind] [--cell X Y] [--hold-input] [--select SLOT] [--hover X Y] [--screenshot FILE] [--frames N]"
                  << std::endl;
        return 2;
    }
    if (!options.settings.empty())
        ClientSettings::instance() = ClientSettings(options.settings);
    ClientSettings& settings = ClientSettings::instance();
    settings.soundActive = false;
    if (options.textScale > 0)
        settings.textScale = options.textScale;
    settings.colorblind = options.colorBlind;
    sk::Palette::setColorBlind(options.colorBlind);

    if (!sk::ServerConnection::instance().connect("127.0.0.1", static_cast<std::uint16_t>(options.port))) {
        std::cerr << "no server on port " << options.port << std::endl;
        return 1;
    }
    sf::RenderWindow window(sf::VideoMode(options.width, options.height), "Skarnel", sf::Style::Default);
    window.setVerticalSyncEnabled(true);
    // Without a window manager the window would be centred on the screen, partly outside a screen of its size.
    window.setPosition({0, 0});
    int status = 0;
    {
        ui::Gui gui(window);
        auto* screen = new sk::BattleScreen(&gui, options.map, sk::BattleScreen::kPlayer);
        sk::currentScreen() = screen;
        bool cellPrinted = options.cellX < 0;
        bool aimed = options.select < 0 && options.hoverX < 0;
        int framesLeft = -1;
        int shownSlot = -1;
        // --hold-input: focused at the previous frame (so its event pump knew it), held once, what was held.
        bool focusedBefore = false;
        bool inputHeld = false;
        std::vector<sf::Event> heldEvents;
        sf::Clock clock;
        while (window.isOpen() && sk::currentScreen() == screen) {
            if (options.holdInput && !inputHeld && cellPrinted && options.cellX >= 0) {
                if (focusedBefore) {
                    std::cout << "holding input" << std::endl;
                    heldEvents = holdKeyAndClick(window);
                    inputHeld = true;
                }
                focusedBefore = window.hasFocus();
            }
            const float dt = clock.restart().asSeconds();
            screen->handleEvents(window, gui);
            sk::destroyRetiredScreens();
            if (sk::currentScreen() != screen)
                break;
            if (screen->hasState && !aimed) {
                if (options.select >= 0)
                    screen->selectSpell(options.select);
                if (options.hoverX >= 0)
                    screen->onCellHovered(options.hoverX, options.hoverY);
                aimed = true;
            }
            screen->update(dt);
            sk::destroyRetiredScreens();
            if (sk::currentScreen() != screen)
                break;
            if (options.cellX >= 0 && cellPrinted && screen->selectedSlot != shownSlot) {
                shownSlot = screen->selectedSlot;
                std::cout << "selected " << shownSlot << std::endl;
            }
            window.clear(sf::Color::Black);
            // Where the frame's own event pump hands the window's events to the screen: first the held ones.
            for (const sf::Event& event : heldEvents) {
                if (screen->renderer != nullptr && screen->map != nullptr)
                    screen->renderer->deliverEvent(*screen->map, event);
            }
            const bool heldHandled = !heldEvents.empty();
            heldEvents.clear();
            screen->draw(window);
            gui.draw();
            if (heldHandled)
                std::cout << "held input handled in one frame" << std::endl;
            if (screen->hasState && !cellPrinted && screen->renderer != nullptr && screen->cameraFitted) {
                const sf::Vector2f point = sk::isoProject(static_cast<float>(options.cellX),
                                                          static_cast<float>(options.cellY));
                const float zoom = screen->renderer->zoom;
                const sf::Vector2f centre = screen->renderer->cameraCenter;
                const float px = (point.x - centre.x) / zoom + static_cast<float>(window.getSize().x) / 2;
                const float py = (point.y - centre.y) / zoom + static_cast<float>(window.getSize().y) / 2;
                std::cout << "cell " << options.cellX << " " << options.cellY << " at " << static_cast<int>(px) << " "
                          << static_cast<int>(py) << std::endl;
                cellPrinted = true;
            }
            if (!options.screenshot.empty() && screen->hasState && aimed) {
                if (framesLeft < 0)
                    framesLeft = options.frames;
                if (framesLeft-- == 0) {
                    if (!saveScreenshot(window, options.screenshot))
                        status = 1;
                    window.close();
                }
            }
            window.display();
        }
        // The viewer ends with its fight: any screen the battle screen handed over to goes too.
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
    }
    return status;
}
