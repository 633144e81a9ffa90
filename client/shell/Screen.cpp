#include "client/shell/Screen.h"

#include "client/shell/ServerConnection.h"
#include "client/ui/GuiLayer.h"

#include <memory>
#include <vector>

namespace sk {

namespace {

std::vector<std::unique_ptr<Screen>>& retiredScreens() {
    static auto* retired = new std::vector<std::unique_ptr<Screen>>();
    return *retired;
}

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

void destroyRetiredScreens() {
    // Taken out first: a destructor that retires another screen would otherwise
    // change the list while it is being cleared.
    std::vector<std::unique_ptr<Screen>> retired;
    retired.swap(retiredScreens());
    retired.clear();
}

} // namespace sk
