#include "client/shell/Screen.h"

#include "client/shell/ServerConnection.h"
#include "client/ui/Gui.h"
#include "client/ui/GuiLayer.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>
#include <vector>

namespace sk {

namespace {

std::vector<std::unique_ptr<Screen>>& retiredScreens() {
    static auto* retired = new std::vector<std::unique_ptr<Screen>>();
    return *retired;
}

// Screens that hand over at once, one to the next, within one step of a frame:
// past this many the frame goes on with the last one rather than never end.
constexpr int kLongestHandOverChain = 8;

} // namespace

Screen::Screen(ui::Gui* gui) {
    if (gui != nullptr) {
        layer_ = std::make_unique<ui::GuiLayer>(*gui);
    }
}

Screen::~Screen() = default;

void Screen::removeOwnWidgets() {
    if (layer_) {
        layer_->removeWidgets();
    }
}

const std::vector<std::shared_ptr<ui::Widget>>& Screen::ownWidgets() const {
    static const std::vector<std::shared_ptr<ui::Widget>> none;
    return layer_ ? layer_->getWidgets() : none;
}

void Screen::update(float seconds) {
    dt = seconds;
    elapsed += seconds;
}

Screen*& currentScreen() {
    // Never freed: the holder must outlive whatever screen is still current when
    // static objects are torn down.
    static Screen** holder = new Screen*(nullptr);
    return *holder;
}

void handOver(Screen* successor) {
    Screen* previous = currentScreen();
    currentScreen() = successor;
    if (previous == nullptr || previous == successor) {
        return;
    }
    if (auto* listener = dynamic_cast<ServerMessageListener*>(previous)) {
        ServerConnection::instance().removeListener(listener);
    }
    previous->handedOver_ = true;
    previous->removeOwnWidgets();
    retiredScreens().emplace_back(previous);
}

void playFrame(sf::RenderWindow& window, ui::Gui& gui, float seconds) {
    // The window's events go to the current screen, then to each screen made
    // current meanwhile, until one stays current.
    const auto giveEvents = [&] {
        for (int chain = 0; chain < kLongestHandOverChain; ++chain) {
            Screen* screen = currentScreen();
            screen->metWindow_ = true;
            screen->handleEvents(window, gui);
            destroyRetiredScreens();
            if (currentScreen()->metWindow_) {
                return;
            }
        }
    };
    const auto introduceSuccessor = [&] {
        if (!currentScreen()->metWindow_) {
            giveEvents();
        }
    };

    giveEvents();
    currentScreen()->update(seconds);
    destroyRetiredScreens();
    introduceSuccessor();
    // A screen replaced while it draws (a fight's renderer hands it the window's
    // input there) leaves its successor to draw the frame instead.
    for (int chain = 0; chain < kLongestHandOverChain; ++chain) {
        Screen* screen = currentScreen();
        window.clear(sf::Color(0, 0, 0, 255));
        screen->draw(window);
        const bool replaced = currentScreen() != screen;
        destroyRetiredScreens();
        if (!replaced) {
            break;
        }
        introduceSuccessor();
    }
    gui.draw();
}

void destroyRetiredScreens() {
    // Taken out first: a destructor that retires another screen would otherwise
    // change the list while it is being cleared.
    std::vector<std::unique_ptr<Screen>> retired;
    retired.swap(retiredScreens());
    retired.clear();
}

} // namespace sk
