#pragma once

namespace sf {
class RenderWindow;
}
namespace ui {
class Gui;
}

namespace sk {

// The abstract base of every screen. Exactly one screen is current (currentScreen);
// the frame loop calls handleEvents, update and draw on it, reading the holder
// again before each call.
class Screen {
public:
    Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void handleEvents(sf::RenderWindow& window, ui::Gui& gui) = 0;
    // Stores the seconds in dt and adds them to elapsed; overrides start the same way.
    virtual void update(float seconds);
    virtual void draw(sf::RenderWindow& window) = 0;
    virtual ~Screen();

    // Duration of the last frame, in seconds.
    float dt = 0.f;
    // Seconds since the screen was built (the time of its animated shaders).
    float elapsed = 0.f;
};

// The process-wide holder of the current screen; null before the first one.
Screen*& currentScreen();

// Makes `successor` the current screen. Called by the current screen once it has
// removed its widgets from the GUI and built its successor, as the last thing it
// does in the call that decided it.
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
