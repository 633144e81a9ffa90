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
// the frame loop (playFrame) calls handleEvents, update and draw on it, reading the
// holder again before each call.
//
// Every screen places its widgets and views for the window's size in handleEvents,
// the first call a screen gets in a frame: the frame loop makes it the first call
// of every screen's life too, whenever in the frame the screen became current.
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
    friend void playFrame(sf::RenderWindow& window, ui::Gui& gui, float seconds);

    std::unique_ptr<ui::GuiLayer> layer_;
    bool handedOver_ = false;
    // The frame loop has handed it the window (handleEvents) at least once.
    bool metWindow_ = false;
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

// One frame of the program's loop, up to the GUI's drawing: handleEvents(window,
// gui), update(seconds), the window cleared to opaque black, draw(window), then the
// GUI. The holder is read before each call, so a screen that hands over gets no
// further call in the frame and its successor the rest of it.
//
// A successor gets its handleEvents before its first update or draw, even in the
// frame that made it: one built inside another's update (a server line) or draw
// would otherwise be drawn before it ever laid itself out for the window, and the
// first frame of a screen can stay on view for a long while (its pictures load
// then). It gets no second update in that frame, so it polls the server
// connection no more than once a frame.
void playFrame(sf::RenderWindow& window, ui::Gui& gui, float seconds);

} // namespace sk
