// The calls one frame of the program's loop makes into the screens, whichever call of a screen hands over:
// its successor has the window's events before anything else, in the frame that made it, and is never
// updated twice in a frame (its update polls the server connection). Opens a window (Xvfb).

#include "client/shell/Screen.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The calls of the test screens, kept outside them so that they survive the screens.
using Journal = std::vector<std::string>;

enum class Call { None, HandleEvents, Update, Draw };

// A screen that notes its calls and, in the call named, hands over to the next screen of `chain`.
class NotingScreen : public sk::Screen {
public:
    NotingScreen(std::vector<std::pair<std::string, Call>> chain, Journal& journal)
        : name_(chain.front().first), handOverIn_(chain.front().second), journal_(journal)
    {
        chain.erase(chain.begin());
        rest_ = std::move(chain);
    }

    void handleEvents(sf::RenderWindow&, ui::Gui&) override { note("handleEvents", Call::HandleEvents); }
    void update(float seconds) override
    {
        Screen::update(seconds);
        note("update", Call::Update);
    }
    void draw(sf::RenderWindow&) override { note("draw", Call::Draw); }

private:
    void note(const char* call, Call which)
    {
        journal_.push_back(name_ + " " + call);
        if (which == handOverIn_ && !rest_.empty()) {
            sk::handOver(new NotingScreen(rest_, journal_));
            rest_.clear();
        }
    }

    std::string name_;
    Call handOverIn_;
    Journal& journal_;
    std::vector<std::pair<std::string, Call>> rest_;
};

class ScreenFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no display";
        }
        window.create(sf::VideoMode(320, 240), "Skarnel");
        gui.setTarget(window);
    }
    void TearDown() override
    {
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
    }

    sf::RenderWindow window;
    ui::Gui gui;
};

TEST_F(ScreenFrame, ASuccessorHasTheWindowsEventsBeforeItsFirstUpdateOrDrawingAndOneUpdateAFrameAtMost)
{
    const struct {
        const char* handOver;
        std::vector<std::pair<std::string, Call>> chain;
        Journal frames;
    } cases[] = {
        {"in handleEvents (a click)",
         {{"A", Call::HandleEvents}, {"B", Call::None}},
         {"A handleEvents", "B handleEvents", "B update", "B draw", "|", "B handleEvents", "B update", "B draw"}},
        {"in update (a server line)",
         {{"A", Call::Update}, {"B", Call::None}},
         {"A handleEvents", "A update", "B handleEvents", "B draw", "|", "B handleEvents", "B update", "B draw"}},
        {"in draw (input the renderer hands over)",
         {{"A", Call::Draw}, {"B", Call::None}},
         {"A handleEvents", "A update", "A draw", "B handleEvents", "B draw", "|", "B handleEvents", "B update",
          "B draw"}},
        {"in update, then the successor in its first handleEvents",
         {{"A", Call::Update}, {"B", Call::HandleEvents}, {"C", Call::None}},
         {"A handleEvents", "A update", "B handleEvents", "C handleEvents", "C draw", "|", "C handleEvents",
          "C update", "C draw"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.handOver);
        Journal journal;
        sk::currentScreen() = new NotingScreen(each.chain, journal);
        sk::playFrame(window, gui, 0.f);
        journal.push_back("|");
        sk::playFrame(window, gui, 0.f);
        EXPECT_EQ(journal, each.frames);

        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
    }
}

} // namespace
