// Director mode left alone for ten minutes of simulated time against a scripted
// server that keeps starting fights, refusing some, and offering highlights. The
// spectator screens are real (a display is needed: Xvfb); the fight screen is a
// stand-in that keeps the battle screen's director rules. The clock is injected, so
// the run takes seconds. Checks: the director keeps switching, never asks twice in a
// row for a fight that was refused, and neither memory nor screens pile up.

#include "client/admin/Director.h"
#include "client/admin/DirectorWatch.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/Screen.h"
#include "client/shell/ServerConnection.h"
#include "client/ui/Gui.h"
#include "LoopbackPeer.h"
#include "ScratchWorkingFolder.h"

#include <memory>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sk::Director;
namespace watch = sk::directorwatch;

int aliveScreens = 0;
// The Director's injected clock returns this, and the loop advances it by one frame step at a
// time.
double simulatedNow = 0;
// Each return from a fight to the spectator screen adds one.
int handOvers = 0;

// What the battle screen does with the director, on a screen that draws nothing.
class FightStandIn : public sk::Screen, public ServerMessageListener {
public:
    // Registering as a listener is what lets server lines reach onMessage while this screen is
    // current; the destructor unregisters before the count drops.
    FightStandIn(ui::Gui* gui, bool extract) : sk::Screen(gui), gui_(gui), extract_(extract) {
        ++aliveScreens;
        ServerConnection::instance().addListener(this);
    }
    ~FightStandIn() override {
        ServerConnection::instance().removeListener(this);
        --aliveScreens;
    }
    void handleEvents(sf::RenderWindow&, ui::Gui&) override {}
    void draw(sf::RenderWindow&) override {}
    // Order matters. The highlight poll sends "HL" when the watch rules say it is due. The
    // countdown then sends "SU{}", removes this screen's widgets and hands over to a new
    // spectator, returning at once so the retiring screen no longer polls the connection.
    void update(float seconds) override {
        Screen::update(seconds);
        if (watch::pollDue(Director::instance(), poll_, seconds, ended_)) {
            ServerConnection::instance().send(std::string("HL{}"));
        }
        // A negative backToList_ means no return is pending; onMessage arms it.
        if (backToList_ > 0.f) {
            backToList_ -= seconds;
            if (backToList_ <= 0.f) {
                ServerConnection::instance().send(std::string("SU{}"));
                removeOwnWidgets();
                ++handOvers;
                sk::handOver(makeSpectator(gui_));
                return;
            }
        }
        ServerConnection::instance().poll();
    }
    // A highlight notice arms the notice delay. "RE" arms the end-of-extract delay, but only on a
    // screen opened for an extract. The first "XE" marks the fight ended and arms the countdown
    // only when it is positive; later ones are ignored.
    void onMessage(std::string line) override {
        const std::string code = line.substr(0, 2);
        if (code == "HL" && watch::highlightNotice(Director::instance(), line.substr(2), ended_, backToList_)) {
            backToList_ = Director::kNoticeDelay;
        } else if (code == "RE" && extract_) {
            backToList_ = Director::kEndOfExtractDelay;
        } else if (code == "XE" && !ended_) {
            ended_ = true;
            const float countdown = watch::endOfFightCountdown(Director::instance());
            if (countdown > 0.f) {
                backToList_ = countdown;
            }
        }
    }
    void onDisconnected() override {}

    // Static so that the test can make the first screen a counted spectator as well.
    static sk::Screen* makeSpectator(ui::Gui* gui);

private:
    ui::Gui* gui_;
    bool extract_;
    bool ended_ = false;
    float poll_ = 0.f;
    float backToList_ = -1.f;
};

// Adds itself to the live count, so spectator screens are checked for piling up just as fights
// are.
class CountedSpectator : public sk::SpectatorModeScreen {
public:
    explicit CountedSpectator(ui::Gui* gui) : SpectatorModeScreen(gui) { ++aliveScreens; }
    ~CountedSpectator() override { --aliveScreens; }
};

sk::Screen* FightStandIn::makeSpectator(ui::Gui* gui) {
    return new CountedSpectator(gui);
}

// The scripted server's world: a fight starts every minute and lasts two and a half,
// every fold of 5 refuses to be watched, each fight has a highlight every 20 s, and
// two replays have two highlights each.
class ScriptedWorld {
public:
    // Ids run from 1 to floor(now / 60) + 1, and each fight lives 150 s from (id - 1) * 60. At now
    // = 130 fights 1, 2 and 3 are live. Fight 3 then has gap 5 + 21 % 30 = 26, hp 73 against 47,
    // and is in round floor(10 / 20) = 0.
    json sessions(double now) const {
        json list = json::array();
        for (int id = 1; id <= static_cast<int>(now / 60.0) + 1; ++id) {
            const double start = (id - 1) * 60.0;
            if (now >= start && now < start + 150.0) {
                const double gap = 5.0 + static_cast<double>((id * 7) % 30);
                list.push_back({{"session", id}, {"name", "Combat " + std::to_string(id)}, {"phase", "FIGHT"},
                                {"round", static_cast<int>((now - start) / 20.0)}, {"hp1", 60.0 + gap / 2},
                                {"hp2", 60.0 - gap / 2}, {"teams", {"Loups", "Ours"}}});
            }
        }
        return {{"sessions", list}};
    }
    // One live highlight every 20 s from 20 s after a live fight's start up to now. At now = 130,
    // fight 2 (start 60) has highlights at 80, 100 and 120, aged 50, 30 and 10. Four replay
    // highlights are always added.
    json highlights(double now) const {
        json list = json::array();
        const json live = sessions(now);
        for (const json& fight : live["sessions"]) {
            const int id = fight["session"];
            const double start = (id - 1) * 60.0;
            for (double at = start + 20.0; at <= now; at += 20.0) {
                list.push_back({{"live", true}, {"session", id}, {"from", static_cast<int>(at)},
                                {"to", static_cast<int>(at) + 3}, {"score", static_cast<int>(at) % 7},
                                {"age", static_cast<int>(now - at)}, {"title", "Temps fort"}});
            }
        }
        for (const char* replay : {"A", "B"}) {
            for (int from : {10, 40}) {
                list.push_back({{"replay", replay}, {"from", from}, {"to", from + 5}, {"title", "Rediffusion"}});
            }
        }
        return {{"highlights", list}};
    }
    // A fight ends 150 s after it starts, so session 1 ends at 150 and session 2 at 210.
    bool ended(int session, double now) const { return now >= (session - 1) * 60.0 + 150.0; }
};

class DirectorSoakTest : public ::testing::Test {
protected:
    // Every run starts from a reset Director on the simulated clock, in director mode, with the
    // live tab remembered.
    void SetUp() override {
        if (!sktest::ScratchWorkingFolder::haveDisplay()) {
            GTEST_SKIP() << "no display";
        }
        scratch_ = std::make_unique<sktest::ScratchWorkingFolder>();
        Director::instance().reset();
        Director::instance().clock = [] { return simulatedNow; };
        ClientSettings::instance().director = true;
        sk::SpectatorModeScreen::rememberedTab() = "En direct";
    }
    // Frees the current screen and any retired ones, then puts director mode, the Director and the
    // fight opener back for other tests.
    void TearDown() override {
        if (sk::currentScreen() != nullptr) {
            gui.removeAllWidgets();
            delete sk::currentScreen();
            sk::currentScreen() = nullptr;
        }
        sk::destroyRetiredScreens();
        ClientSettings::instance().director = false;
        Director::instance().reset();
        sk::SpectatorModeScreen::fightOpener() = sk::makeSpectatorBattleScreen;
        scratch_.reset();
    }

    std::unique_ptr<sktest::ScratchWorkingFolder> scratch_;
    ui::Gui gui;
};

TEST_F(DirectorSoakTest, TenSimulatedMinutesKeepSwitchingWithoutGrowing) {
    sktest::LoopbackPeer peer;
    ASSERT_TRUE(peer.connected());
    ScriptedWorld world;
    sk::SpectatorModeScreen::fightOpener() = [](ui::Gui* g, int) -> sk::Screen* {
        return new FightStandIn(g, Director::instance().lastWasExtract);
    };
    sk::currentScreen() = FightStandIn::makeSpectator(&gui);

    // Thirty frames per simulated second, so the 600 s run takes about 18000 frames.
    constexpr float kStep = 1.f / 30.f;
    int watchedSession = 0;
    bool extractRunning = false;
    double extractEnds = 0;
    int lastRefused = 0;
    // Starts far in the past so the first watch request can never count as a repeat.
    double lastRefusedAt = -1000;
    int repeatsAfterRefusal = 0;
    int watchRequests = 0;
    int extracts = 0;
    std::size_t memoryAtTwoMinutes = 0;
    std::size_t peakShownKeys = 0;

    for (int frame = 0; simulatedNow < 600.0; ++frame) {
        simulatedNow += kStep;
        sk::currentScreen()->update(kStep);
        sk::destroyRetiredScreens();
        // Retired screens are freed just above, so a count other than one means screens pile up or
        // vanish.
        ASSERT_EQ(aliveScreens, 1) << "at " << simulatedNow << " s";

        bool answered = false;
        // The scripted server answers the lists from the world at the current time. A watch
        // request is refused when its session is a multiple of 5 or already over, and otherwise
        // gets "HG3". An extract request ("RP") also gets "HG3" and runs 6 s.
        for (const std::string& line : peer.receivedNow()) {
            if (std::getenv("SK_SOAK_TRACE") != nullptr) {
                std::cout << simulatedNow << " > " << line << std::endl;
            }
            const std::string code = line.substr(0, 2);
            const json body = json::parse(line.substr(2), nullptr, false);
            if (code == "SL") {
                peer.send("SL" + world.sessions(simulatedNow).dump());
            } else if (code == "HL") {
                peer.send("HL" + world.highlights(simulatedNow).dump());
            } else if (code == "SW") {
                ++watchRequests;
                const int session = body.value("session", 0);
                // A request for the session just refused, made within the failed-fight pause, is
                // counted as asking again too soon.
                if (session == lastRefused && simulatedNow - lastRefusedAt < Director::kFailedFightPause) {
                    ++repeatsAfterRefusal;
                }
                if (session % 5 == 0 || world.ended(session, simulatedNow)) {
                    peer.send(R"(ER{"message":"Combat indisponible."})");
                    lastRefused = session;
                    lastRefusedAt = simulatedNow;
                } else {
                    watchedSession = session;
                    extractRunning = false;
                    peer.send("HG3");
                }
            } else if (code == "RP") {
                ++extracts;
                watchedSession = 0;
                extractRunning = true;
                extractEnds = simulatedNow + 6.0;
                peer.send("HG3");
            }
            answered = true;
        }
        // The spectator screen hands over to the fight stand-in on "HG".
        if (dynamic_cast<sk::SpectatorModeScreen*>(sk::currentScreen()) == nullptr &&
            dynamic_cast<FightStandIn*>(sk::currentScreen()) == nullptr) {
            FAIL() << "unexpected screen";
        }
        // The scripted server ends an extract with "RE" after its 6 s, and a watched fight with
        // "XE" once the world says it is over.
        if (extractRunning && simulatedNow >= extractEnds) {
            extractRunning = false;
            peer.send("RE{}");
            answered = true;
        }
        if (watchedSession > 0 && world.ended(watchedSession, simulatedNow)) {
            watchedSession = 0;
            peer.send("XE");
            answered = true;
        }
        // Sleeps briefly in real time after sending, while simulated time stays put.
        if (answered) {
            sf::sleep(sf::milliseconds(2));
        }
        peakShownKeys = std::max(peakShownKeys, Director::instance().shownKeyCount());
        if (std::getenv("SK_SOAK_TRACE") != nullptr && frame % 1800 == 0) {
            std::cout << "memory at " << simulatedNow << " s: " << mallinfo2().uordblks << std::endl;
        }
        // The first reading at or past 120 s is the baseline; mallinfo2's uordblks is the number
        // of bytes currently allocated.
        if (memoryAtTwoMinutes == 0 && simulatedNow >= 120.0) {
            memoryAtTwoMinutes = mallinfo2().uordblks;
        }
    }
    const std::size_t memoryAtEnd = mallinfo2().uordblks;

    // Twelve returns in ten minutes is the floor for "kept switching"; watch requests and extracts
    // each have their own floor.
    EXPECT_GE(handOvers, 12) << "the director kept switching between fights and extracts";
    EXPECT_GE(watchRequests, 6);
    EXPECT_GE(extracts, 5);
    EXPECT_EQ(repeatsAfterRefusal, 0) << "a refused fight is not asked for again at once";
    EXPECT_LE(Director::instance().highlights.size(), Director::kMaxHighlights);
    EXPECT_LE(peakShownKeys, Director::kMaxShownKeys);
    // Allocations after eight more minutes stay within a small margin of those at two.
    EXPECT_LT(memoryAtEnd, memoryAtTwoMinutes + 128 * 1024)
        << "at 2 min: " << memoryAtTwoMinutes << ", at 10 min: " << memoryAtEnd;
    // A one-line summary of the run is printed, whether it passed or not.
    std::cout << "Soak: " << handOvers << " returns, " << watchRequests << " watch requests, " << extracts
              << " extracts, memory " << memoryAtTwoMinutes << " -> " << memoryAtEnd << " bytes" << std::endl;
}

} // namespace
