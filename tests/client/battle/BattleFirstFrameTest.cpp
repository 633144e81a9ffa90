// The first frame a fight draws, whichever screen made it and in whichever of its calls: a player's class
// selection on "HG" with the snapshot in the same read, a spectator's "Regarder", an administrator's watch,
// and the offline screens opened from their menus. The fight runs through the program's frame loop in a
// real window of 1024x768 with the text at 130 %, and that frame already shows the heads-up display laid out
// for the window and the map at the zoom fitted to it: a fight's first frame loads its pictures and so stays
// on view for a second or more.

#include "BattleScreenWindowSupport.h"
#include "HudNotLaidOutSign.h"
#include "HudParts.h"

#include "BattleEngineLib/engine/SnapshotText.h"
#include "client/admin/AdminScreen.h"
#include "client/admin/Director.h"
#include "client/admin/LiveSessionsPanel.h"
#include "client/admin/LoopbackPeer.h"
#include "client/admin/ScratchWorkingFolder.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/LoginScreen.h"
#include "client/offline/PuzzleSelectScreen.h"
#include "client/offline/TrainingSetupScreen.h"
#include "client/render/Camera.h"
#include "client/shell/Screen.h"
#include "client/ui/Gui.h"
#include "support/ScratchSettings.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

const sf::Vector2u kWindow{1024, 768};
constexpr int kTextScale = 130;
constexpr float kFrameSeconds = 1.f / 60.f;
// Bounds the waits on the loopback connection only; the frames count no wall-clock time.
constexpr auto kPatience = std::chrono::seconds(60);

enum class Viewer { Player, Spectator, Administrator };

class BattleFirstFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sktest::ScratchWorkingFolder::haveDisplay()) {
            GTEST_SKIP() << "no display";
        }
        scratch_ = std::make_unique<sktest::ScratchWorkingFolder>();
        ClientSettings& settings = sktest::freshScratchSettings();
        settings.textScale = kTextScale;
        settings.soundActive = false;
        settings.director = false;
        settings.autoConnect = false;
        sk::Director::instance().reset();
        sk::SpectatorModeScreen::rememberedTab() = "En direct";
        window_.create(sf::VideoMode(kWindow.x, kWindow.y), "Skarnel");
        gui_.setTarget(window_);
    }

    void TearDown() override
    {
        peer_.reset();
        if (sk::currentScreen() != nullptr) {
            delete sk::currentScreen();
            sk::currentScreen() = nullptr;
        }
        sk::destroyRetiredScreens();
        gui_.removeAllWidgets();
        window_.close();
        scratch_.reset();
    }

    // The server's end of the connection, made before the screen that listens to it.
    sktest::LoopbackPeer& serve()
    {
        // The last one goes first: going, it closes the process-wide connection.
        peer_.reset();
        peer_ = std::make_unique<sktest::LoopbackPeer>();
        EXPECT_TRUE(peer_->connected());
        return *peer_;
    }

    template <typename S>
    S* show(S* screen)
    {
        sk::currentScreen() = screen;
        return screen;
    }

    // Frames of the program's loop until `done` holds; whether it did.
    bool framesUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            sk::playFrame(window_, gui_, kFrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Frames until a fight is the current screen: the frame that made it current ended with its first drawing.
    sk::BattleScreen* firstFightFrame()
    {
        sk::BattleScreen* fight = nullptr;
        framesUntil([&] { return (fight = dynamic_cast<sk::BattleScreen*>(sk::currentScreen())) != nullptr; });
        return fight;
    }

    // What the fight showed in its first frame, against where each part belongs in the window.
    void expectLaidOut(sk::BattleScreen& fight, Viewer viewer, bool ownFraming)
    {
        ASSERT_NE(fight.hud, nullptr);
        BattleHud& hud = *fight.hud;
        const std::vector<hudtest::Part> parts = hudtest::shownParts(hud, gui_);
        SCOPED_TRACE("parts drawn:" + hudtest::describeParts(parts));
        const float w = static_cast<float>(kWindow.x);
        const float h = static_cast<float>(kWindow.y);
        const auto place = [&](const std::string& name) -> const hudtest::Part* {
            for (const hudtest::Part& part : parts)
                if (part.name == name)
                    return &part;
            return nullptr;
        };

        for (const hudtest::Part& part : parts) {
            EXPECT_FALSE(part.place.left == 0 && part.place.top == 0) << part.name << " left at the window's corner";
            EXPECT_TRUE(part.place.left >= 0 && part.place.top >= 0 && part.place.left + part.place.width <= w &&
                        part.place.top + part.place.height <= h)
                << part.name << " outside the window " << sktest::describe(part.place);
        }
        const hudtest::Part* log = place("combat log");
        ASSERT_NE(log, nullptr) << "no combat log";
        EXPECT_LT(log->place.left, w / 2) << "the combat log belongs at the left";
        EXPECT_GT(log->place.top + log->place.height, h / 2) << "the combat log belongs at the bottom";
        const hudtest::Part* hints = place("mouse hints");
        ASSERT_NE(hints, nullptr) << "no mouse hints";
        EXPECT_FLOAT_EQ(hints->place.left + hints->place.width, w - 15) << "the mouse hints end 15 pixels from the right";
        EXPECT_GT(hints->place.top, h / 2) << "the mouse hints belong at the bottom";
        const hudtest::Part* help = place("?");
        ASSERT_NE(help, nullptr) << "no \"?\"";
        EXPECT_GT(help->place.top, h / 2) << "\"?\" belongs to the spell bar at the bottom";

        const hudtest::Part* emotes = place("Émotes");
        const hudtest::Part* title = place("match title");
        const hudtest::Part* leave = place("Quitter");
        if (viewer == Viewer::Player) {
            if (emotes != nullptr) {
                EXPECT_GT(emotes->place.top, h / 2) << "\"Émotes\" belongs to the spell bar at the bottom";
            }
            EXPECT_EQ(title, nullptr) << "a player's fight has no match title";
        } else {
            EXPECT_EQ(emotes, nullptr) << "one who watches has no emotes";
            ASSERT_NE(title, nullptr) << "no match title";
            EXPECT_LT(title->place.top, h / 4) << "the match title belongs at the top";
            ASSERT_NE(leave, nullptr) << "no \"Quitter\"";
            EXPECT_GT(leave->place.top, h / 2) << "\"Quitter\" belongs at the bottom";
        }

        EXPECT_TRUE(fight.cameraFitted) << "the camera was never fitted to the window";
        if (!ownFraming) {
            sk::Camera fitted;
            fitted.fitMap(fight.map->width, fight.map->height, kWindow, 1.0f);
            EXPECT_FLOAT_EQ(fight.camera.zoom, fitted.zoom) << "the map at another zoom than the fight's";
        }
    }

    // The frame drawn last, before it is displayed.
    sf::Image drawnPicture()
    {
        sf::Texture texture;
        if (!texture.create(kWindow.x, kWindow.y))
            return {};
        texture.update(window_);
        return texture.copyToImage();
    }

    sf::RenderWindow window_;
    ui::Gui gui_;

private:
    std::unique_ptr<sktest::ScratchWorkingFolder> scratch_;
    std::unique_ptr<sktest::LoopbackPeer> peer_;
};

// One write: the snapshot comes in the read that opens the fight.
std::string fightAndSnapshot(const nlohmann::json& snapshot)
{
    return "HG1\nBI" + sk::battle::dumpCompact(snapshot);
}

TEST_F(BattleFirstFrame, AfterTheServerOpensTheFightFromTheScreenThatWasWaitingForIt)
{
    const windowtest::AimedFight played;
    const nlohmann::json watched = battletest::recordFight(1, 11, -1, 4).snapshot;
    const struct {
        const char* way;
        Viewer viewer;
        std::function<sk::Screen*(ui::Gui*)> open;
        std::function<bool(sktest::LoopbackPeer&, sk::Screen&)> beforeTheFight;
        nlohmann::json snapshot;
    } ways[] = {
        {"a player's class selection", Viewer::Player,
         [](ui::Gui* gui) { return new sk::ClassSelectionScreen(gui, R"({"talents":0,"ban":0,"team":1})"); },
         nullptr, played.snapshot},
        {"a spectator who clicks \"Regarder\"", Viewer::Spectator,
         [](ui::Gui* gui) { return new sk::SpectatorModeScreen(gui); },
         [this](sktest::LoopbackPeer& peer, sk::Screen& screen) {
             auto& spectator = dynamic_cast<sk::SpectatorModeScreen&>(screen);
             peer.send(R"(SL{"sessions":[{"session":9,"name":"Finale","teams":["Aigles","Lynx"],"phase":"FIGHT"}]})");
             if (!framesUntil([&] { return !spectator.livePanel->entries().empty(); }))
                 return false;
             spectator.livePanel->list->setSelectedItem(0);
             spectator.livePanel->watchButton->onPress.emit();
             const auto sent = peer.received();
             return std::find(sent.begin(), sent.end(), R"(SW{"session":9})") != sent.end();
         },
         watched},
        {"an administrator's fight list", Viewer::Administrator,
         [](ui::Gui* gui) { return new sk::AdminScreen(gui); }, nullptr, watched},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        sktest::LoopbackPeer& peer = serve();
        sk::Screen* before = show(way.open(&gui_));
        sk::playFrame(window_, gui_, kFrameSeconds);
        ASSERT_EQ(sk::currentScreen(), before);
        if (way.beforeTheFight) {
            ASSERT_TRUE(way.beforeTheFight(peer, *before)) << "the fight was never asked for";
        }
        peer.send(fightAndSnapshot(way.snapshot));
        sk::BattleScreen* fight = firstFightFrame();
        ASSERT_NE(fight, nullptr) << "the fight never opened";
        expectLaidOut(*fight, way.viewer, false);

        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
    }
}

// The picture sign the program test reads: true on a fight drawn with nothing before its drawing (what the
// frame loop did to a fight made in another screen's update), false once the fight has had a whole frame.
TEST_F(BattleFirstFrame, TheSignOfADisplayNotLaidOutHoldsOnlyBeforeTheLayout)
{
    const windowtest::AimedFight played;
    const nlohmann::json watched = battletest::recordFight(1, 11, -1, 4).snapshot;
    const struct {
        const char* viewer;
        sk::BattleScreen::Mode mode;
        nlohmann::json snapshot;
    } viewers[] = {
        {"player", sk::BattleScreen::kPlayer, played.snapshot},
        {"spectator", sk::BattleScreen::kSpectator, watched},
    };
    for (const auto& viewer : viewers) {
        SCOPED_TRACE(viewer.viewer);
        sk::BattleScreen* fight = show(new sk::BattleScreen(&gui_, 1, viewer.mode));
        fight->onMessage("BI" + sk::battle::dumpCompact(viewer.snapshot));
        window_.clear(sf::Color::Black);
        fight->draw(window_);
        gui_.draw();
        const sf::Image before = drawnPicture();
        window_.display();
        EXPECT_TRUE(hudtest::hudNotLaidOut(before));

        sk::playFrame(window_, gui_, kFrameSeconds);
        const sf::Image after = drawnPicture();
        window_.display();
        EXPECT_FALSE(hudtest::hudNotLaidOut(after));
        if (const char* folder = std::getenv("SK_SCREENSHOT_DIR"); folder != nullptr && *folder != '\0') {
            before.saveToFile(std::string(folder) + "/" + viewer.viewer + "-not-laid-out.png");
            after.saveToFile(std::string(folder) + "/" + viewer.viewer + "-laid-out.png");
        }

        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
    }
}

TEST_F(BattleFirstFrame, AfterAnOfflineFightIsChosenInItsMenu)
{
    const struct {
        const char* way;
        std::function<sk::Screen*(ui::Gui*)> choose;
    } ways[] = {
        // Chosen by a button, the menu opens the fight in its update.
        {"training, \"Jouer\"", [](ui::Gui* gui) {
             auto* setup = new sk::TrainingSetupScreen(gui);
             setup->onPlayClicked();
             return setup;
         }},
        {"the first puzzle of the list", [](ui::Gui* gui) {
             auto* list = new sk::PuzzleSelectScreen(gui);
             list->onPuzzleClicked(0);
             return list;
         }},
        // The login form opens the tutorial in its event handling.
        {"the tutorial, from the login form", [](ui::Gui* gui) {
             auto* login = new sk::LoginScreen(gui);
             login->onTutorialClicked();
             return login;
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        show(way.choose(&gui_));
        sk::BattleScreen* fight = firstFightFrame();
        ASSERT_NE(fight, nullptr) << "the fight never opened";
        // Offline fights frame their own opening (a puzzle's goal, the tutorial's step).
        expectLaidOut(*fight, Viewer::Player, true);

        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
    }
}

} // namespace
