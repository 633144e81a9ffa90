#pragma once

#include <memory>
#include <vector>

namespace sf {
class RenderWindow;
}
namespace ui {
class Gui;
class GuiLayer;
class Widget;
}

namespace sk {

// The abstract base of every screen. Exactly one screen is current (currentScreen);
// the frame loop calls handleEvents, update and draw on it, reading the holder
// again before each call.
//
// The window's GUI is shared by the screens one after the other, and a screen is
// built before the one it replaces is destroyed. Each screen therefore keeps its
// widgets in a layer of its own, opened when it is built: whatever it (or a panel
// it makes) adds to the GUI lands there, and it removes only that layer, so that
// no screen ever takes away the widgets of another, whatever the order in which
// they go.
class Screen {
public:
    // A null GUI: a screen without widgets (tests).
    explicit Screen(ui::Gui* gui = nullptr);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void handleEvents(sf::RenderWindow& window, ui::Gui& gui) = 0;
    // Stores the seconds in dt and adds them to elapsed; overrides start the same way.
    virtual void update(float seconds);
    virtual void draw(sf::RenderWindow& window) = 0;
    virtual ~Screen();

    // Another screen has taken its place; it only waits to be destroyed.
    bool hasHandedOver() const { return handedOver_; }

    // Duration of the last frame, in seconds.
    float dt = 0.f;
    // Seconds since the screen was built (the time of its animated shaders).
    float elapsed = 0.f;

protected:
    // Takes this screen's widgets out of the GUI; later ones still go to its layer.
    // Hand-overs call it before building the successor, and screens whose widgets
    // point to fonts or pictures of their own call it first in their destructor.
    void removeOwnWidgets();
    // What this screen put at the top of its layer.
    const std::vector<std::shared_ptr<ui::Widget>>& ownWidgets() const;

private:
    friend void handOver(Screen* successor);

    std::unique_ptr<ui::GuiLayer> layer_;
    bool handedOver_ = false;
};

// The process-wide holder of the current screen; null before the first one.
Screen*& currentScreen();

// Makes `successor` the current screen. Called by the current screen once it has
// built its successor, as the last thing it does in the call that decided it.
// The replaced screen's widgets leave the GUI at once (if it has not taken them
// out already), so that no event reaches them any more.
//
// The screen it replaces stops receiving server lines at once (the successor gets
// the lines that follow, even those of the same read) but is destroyed only by
// destroyRetiredScreens, once control is back in the frame loop: a hand-over
// decided inside a message handler or a button callback returns into the old
// screen's own code, which must not run on a destroyed object.
void handOver(Screen* successor);

// Destroys the screens replaced since the last call. The frame loop calls it after
// every call into a screen.
void destroyRetiredScreens();

} // namespace sk
