// The current-screen holder and the hand-over, including one decided inside a
// server message while the connection is polling.

#include "ConnectionTestSupport.h"
#include "client/shell/Screen.h"
#include "tools/FakeServerProcess.h"

#include <gtest/gtest.h>

namespace {

// Events of the test screens, kept outside them so that they survive the screens.
struct Journal {
    std::vector<std::string> entries;
};

class TestScreen : public sk::Screen, public ServerMessageListener {
public:
    TestScreen(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {
        ServerConnection::instance().addListener(this);
    }
    ~TestScreen() override {
        ServerConnection::instance().removeListener(this);
        journal_.entries.push_back(name_ + " destroyed");
    }

    void handleEvents(sf::RenderWindow&, ui::Gui&) override {}
    void draw(sf::RenderWindow&) override {}

    // Polls as every listening screen does, then goes on using its own members,
    // which must still exist even when a message handed over during the poll.
    void update(float seconds) override {
        Screen::update(seconds);
        ServerConnection::instance().poll();
        journal_.entries.push_back(name_ + " updated after " + std::to_string(lines_.size()) + " lines");
    }

    void onMessage(std::string line) override {
        lines_.push_back(line);
        journal_.entries.push_back(name_ + " got " + line);
        if (line == handOverOn) {
            sk::handOver(new TestScreen(name_ + "+", journal_));
        }
    }
    void onDisconnected() override { journal_.entries.push_back(name_ + " lost"); }

    std::string handOverOn;

private:
    std::string name_;
    Journal& journal_;
    std::vector<std::string> lines_;
};

class HandOver : public ::testing::Test {
protected:
    void TearDown() override {
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
        ServerConnection::instance().disconnect();
    }

    Journal journal;
};

TEST_F(HandOver, DefaultUpdateAddsEachFrameToTheScreensTime) {
    TestScreen screen("A", journal);
    EXPECT_EQ(screen.dt, 0.f);
    EXPECT_EQ(screen.elapsed, 0.f);
    screen.Screen::update(0.25f);
    screen.Screen::update(0.5f);
    EXPECT_EQ(screen.dt, 0.5f);
    EXPECT_EQ(screen.elapsed, 0.75f);
}

TEST_F(HandOver, SuccessorIsCurrentAtOnceAndTheOldScreenIsDestroyedOnlyWhenTheLoopSaysSo) {
    auto* first = new TestScreen("A", journal);
    sk::currentScreen() = first;
    auto* second = new TestScreen("B", journal);
    sk::handOver(second);
    EXPECT_EQ(sk::currentScreen(), second);
    EXPECT_TRUE(journal.entries.empty());
    sk::destroyRetiredScreens();
    EXPECT_EQ(journal.entries, std::vector<std::string>{"A destroyed"});
    sk::destroyRetiredScreens();
    EXPECT_EQ(journal.entries.size(), 1u);
}

TEST_F(HandOver, HandOverDuringAPollGivesTheFollowingLinesOfTheSameReadToTheSuccessor) {
    // Sent in one write, so the four lines come in one read.
    sktest::FakeServerProcess server("sendraw A1\\nHW\\nB1\\nC1\\n\nwait 200\nclose\n");
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(ServerConnection::instance().connect("127.0.0.1", static_cast<std::uint16_t>(server.port())));
    auto* first = new TestScreen("A", journal);
    first->handOverOn = "HW";
    sk::currentScreen() = first;

    // One frame after another, reading the holder before each call as the loop does.
    for (int frame = 0; frame < 2000 && ServerConnection::instance().isConnected(); ++frame) {
        sk::currentScreen()->update(0.01f);
        sk::destroyRetiredScreens();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The old screen sees the lines up to its hand-over, finishes its update, and
    // only then is destroyed; its successor gets the rest of the read.
    std::vector<std::string> relevant;
    for (const std::string& entry : journal.entries) {
        if (entry.find("updated after 0") == std::string::npos && entry != "A+ updated after 2 lines") {
            relevant.push_back(entry);
        }
    }
    EXPECT_EQ(relevant, (std::vector<std::string>{"A got A1", "A got HW", "A+ got B1", "A+ got C1",
                                                  "A updated after 2 lines", "A destroyed", "A+ lost"}));
    EXPECT_EQ(server.wait(), 0) << server.errors();
}

} // namespace
