#pragma once

// The program's frame loop on one window and GUI, for one screen at a time,
// with a clock of its own. Shared by the screen stage's builders.
// Include it after every other header: Xlib defines names (None, Status)
// that the program's headers use.

#include "ScreenStage.h"

#include "client/battle/BattleScreen.h"
#include "client/shell/Screen.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace sktest {

// The frame duration of every frame that counts time: the program's 60
// frames a second.
inline constexpr float kFrameSeconds = 1.f / 60.f;

// Bounds the waits on the window system only; frames never wait on the clock.
inline constexpr auto kWindowSystemDeadline = std::chrono::seconds(60);

// The window notes when a resize event has reached it. Window::setSize tells
// the window of the new size at once too, so the note is cleared only once
// setSize has returned.
class GalleryWindow : public sf::RenderWindow {
public:
    void expectResize() { resized_ = false; }
    bool resized() const { return resized_; }

protected:
    void onResize() override
    {
        sf::RenderWindow::onResize();
        resized_ = true;
    }

private:
    bool resized_ = true;
};

// The program's frame loop on the gallery's window and GUI, for one screen
// at a time, with the gallery's clock.
class Stage {
public:
    Stage(GalleryWindow& window, ui::Gui& gui, Display* display) : window_(window), gui_(gui), display_(display) {}

    ui::Gui& gui() { return gui_; }

    // Makes the screen current; the gallery watches that it stays so. A
    // battle screen runs on the gallery's clock from here on.
    template <typename S>
    S* show(S* screen)
    {
        built_ = screen;
        seconds_ = 0.f;
        sk::currentScreen() = screen;
        if (auto* battle = dynamic_cast<sk::BattleScreen*>(static_cast<sk::Screen*>(screen))) {
            battle->clockSource = [this] { return seconds_; };
        }
        return screen;
    }

    sk::Screen* built() const { return built_; }

    // After the built screen handed over: the stage follows its successor,
    // the screen replaced gone as the frame loop lets it go.
    sk::Screen* adopt()
    {
        sk::destroyRetiredScreens();
        return show(sk::currentScreen());
    }

    // One frame of the program's loop lasting `seconds`; with `picture`, the
    // frame drawn is taken into it before it is displayed.
    void frame(float seconds, sf::Image* picture = nullptr)
    {
        seconds_ += seconds;
        sk::playFrame(window_, gui_, seconds);
        if (picture != nullptr) {
            sf::Texture texture;
            if (texture.create(window_.getSize().x, window_.getSize().y)) {
                texture.update(window_);
                *picture = texture.copyToImage();
            }
        }
        window_.display();
    }

    void frames(int count, float seconds = kFrameSeconds)
    {
        for (int i = 0; i < count; ++i) {
            frame(seconds);
        }
    }

    // Frames of `seconds` until `done` holds, at most `limit` of them; whether
    // it held.
    bool framesUntil(const std::function<bool()>& done, int limit, float seconds = kFrameSeconds)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            frame(seconds);
        }
        return done();
    }

    // `count` frames, the last one taken.
    sf::Image take(int count)
    {
        frames(count - 1);
        sf::Image picture;
        frame(kFrameSeconds, &picture);
        return picture;
    }

    // Resizes the window as a player does and waits until the X server has
    // the new size: the window's event then waits in its queue, and the next
    // frame hands it to the screen. Frames until the screen took it count no
    // time, so the pictures do not depend on how long the server took.
    bool resize(sf::Vector2u size, std::string& fault)
    {
        return resizeAndWait(size, [this] { frame(0.f); }, fault);
    }

    // With no screen: the window back at `size`, its resize event taken and
    // the view of a window just opened at that size.
    bool resizeEmpty(sf::Vector2u size, std::string& fault)
    {
        const auto dropEvents = [this] {
            sf::Event event;
            while (window_.pollEvent(event)) {
            }
        };
        if (window_.getSize() != size && !resizeAndWait(size, dropEvents, fault)) {
            return false;
        }
        window_.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y))));
        return true;
    }

private:
    // Sets the window's size, waits until the X server has it, then calls
    // `pump` until the window has received its resize event.
    bool resizeAndWait(sf::Vector2u size, const std::function<void()>& pump, std::string& fault)
    {
        window_.setSize(size);
        window_.expectResize();
        if (!serverHasSize(size)) {
            fault = "the X server never gave the window its new size";
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + kWindowSystemDeadline;
        while (!window_.resized()) {
            if (std::chrono::steady_clock::now() > deadline) {
                fault = "the window never received its resize event";
                return false;
            }
            pump();
        }
        return true;
    }

    bool serverHasSize(sf::Vector2u size)
    {
        const auto deadline = std::chrono::steady_clock::now() + kWindowSystemDeadline;
        for (;;) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, window_.getSystemHandle(), &attributes) != 0 &&
                static_cast<unsigned>(attributes.width) == size.x && static_cast<unsigned>(attributes.height) == size.y) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    GalleryWindow& window_;
    ui::Gui& gui_;
    Display* display_;
    sk::Screen* built_ = nullptr;
    float seconds_ = 0.f;
};

// Builds the screen state on the stage and brings it to what it shows, one
// frame short of that. Why it could not; empty when it could.
std::string bringTo(GalleryScreen which, Stage& stage);
// The same for the states built for the layout check alone.
std::string bringToCheckState(GalleryScreen which, Stage& stage);
// Plays the way to the screen up to its first frame after the hand-over, that
// frame included.
std::string bringToFirstFrame(FirstFrame which, Stage& stage);

} // namespace sktest
