// The battle screen in a real window, on the real server connection, against
// tools/fake-server playing a fight recorded from the engine: the player's
// input becomes the exact command lines the server expects, the whole fight
// plays to its end-of-fight summary, and screenshots are kept for review.

#include "BattleScreenTestSupport.h"

#include "client/battle/BattleHud.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/ServerConnection.h"
#include "client/ui/Gui.h"
#include "tools/FakeServerProcess.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace battletest;

// Plays a recorded fight through the battle screen in a real window, on the real connection,
// against a fake server scripted from that fight. The script sends the fight's initial state, then
// expects the three player lines in order, then streams the recorded batches 25 ms apart. The
// frame loop sends ready and then the ping once a state is shown. It saves a mid-fight picture and
// an end picture. After teardown, the server's recorded lines must match the expected ones
// exactly.
bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

std::filesystem::path screenshotFolder()
{
    // Screenshots go under SK_BINARY_DIR, or under the working directory when it is unset; the
    // folder is created on every call if it is missing.
    const char* binary = std::getenv("SK_BINARY_DIR");
    std::filesystem::path folder = std::filesystem::path(binary != nullptr ? binary : ".") / "screenshots" / "battle";
    std::filesystem::create_directories(folder);
    return folder;
}

void save(const sf::RenderWindow& window, const std::string& name)
{
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    // This copies what the window holds now. The caller saves before window.display(), so the
    // picture is the frame just drawn.
    texture.update(window);
    texture.copyToImage().saveToFile((screenshotFolder() / name).string());
}

// A fight that ends within the command limit, and the fighter the player is.
RecordedFight endedFight(int& viewer)
{
    // Seeds 1 to 39 are tried, each limited to 800 commands, and the first whose final phase is
    // ENDED is kept. When none ends, the fight comes back with no batches, which the caller's
    // assertion rejects.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        RecordedFight fight = recordFight(1, seed, 0, 800);
        if (fight.finalSnapshot.value("phase", "") == "ENDED") {
            viewer = 0;
            return fight;
        }
    }
    RecordedFight none;
    return none;
}

TEST(BattleWindow, RecordedFightPlaysOverTheConnectionToItsSummary)
{
    if (!hasDisplay()) {
        GTEST_SKIP() << "no display";
    }
    // The settings file and the assets are those of a scratch folder.
    sktest::TempFolder folder;
    const char* source = std::getenv("SK_SOURCE_DIR");
    const std::filesystem::path sourceRoot(source != nullptr ? source : ".");
    // Assets are linked into the scratch folder and the process moves into it, so relative asset
    // and settings paths resolve there.
    std::filesystem::create_directory_symlink(sourceRoot / "assets", folder.path() / "assets");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    ClientSettings::instance().soundActive = false;

    int viewer = -1;
    const RecordedFight fight = endedFight(viewer);
    ASSERT_FALSE(fight.batches.empty()) << "no recorded fight ended";

    // The ping goes to team 1's first start cell, or to cell (1,1) when that team has none; the
    // expected CG line uses the same numbers.
    const int pingX = fight.map.startCells[1].empty() ? 1 : fight.map.startCells[1][0].x;
    const int pingY = fight.map.startCells[1].empty() ? 1 : fight.map.startCells[1][0].y;
    const std::vector<std::string> expected = {
        R"(Cs{"ready":true})",
        "CG{\"kind\":0,\"x\":" + std::to_string(pingX) + ",\"y\":" + std::to_string(pingY) + "}",
        R"(CE{"id":1})",
    };
    // The expect lines sit between the state and the batches, so the fight's batches are only sent
    // after the client has sent those three lines.
    std::string script = "send BI" + sk::battle::dumpCompact(fight.snapshot) + "\n";
    for (const std::string& line : expected) {
        script += "expect " + line + "\n";
    }
    for (const json& batch : fight.batches) {
        script += "send BV" + sk::battle::dumpCompact(batch) + "\nwait 25\n";
    }
    // The long wait keeps the fake server's connection open while the client plays the fight to
    // its end.
    script += "wait 60000\n";
    sktest::FakeServerProcess server(script, 120.0);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(ServerConnection::instance().connect("127.0.0.1", static_cast<std::uint16_t>(server.port())));

    sf::RenderWindow window(sf::VideoMode(1280, 720), "Skarnel");
    ui::Gui gui(window);
    auto* screen = new sk::BattleScreen(&gui, 1, sk::BattleScreen::kPlayer);
    sk::currentScreen() = screen;

    bool readySent = false;
    bool pinged = false;
    bool midShot = false;
    int framesAfterEnd = 0;
    const float dt = 1.0f / 60.0f;
    // The loop is capped at 600 seconds of 60 fps frames, with a fixed step whatever the real
    // frame time.
    for (int frame = 0; frame < 60 * 600 && window.isOpen(); ++frame) {
        ASSERT_EQ(sk::currentScreen(), screen) << "the screen handed over";
        screen->handleEvents(window, gui);
        screen->update(dt);
        window.clear(sf::Color::Black);
        screen->draw(window);
        gui.draw();

        // Ready is sent on the first frame that has a state. Because of the else, the ping comes
        // on a later frame.
        if (screen->hasState && !readySent) {
            readySent = true;
            screen->hud->ready(true);
        } else if (readySent && !pinged) {
            pinged = true;
            // A middle press over the cell, as the renderer hands it over: the cell, then the press.
            screen->onCellHovered(pingX, pingY);
            screen->onCellMiddleClicked(pingX, pingY);
            sf::Event press{};
            press.type = sf::Event::MouseButtonPressed;
            press.mouseButton.button = sf::Mouse::Middle;
            press.mouseButton.x = 640;
            press.mouseButton.y = 300;
            screen->onEvent(press);
            sf::Event key{};
            key.type = sf::Event::KeyPressed;
            key.key.code = sf::Keyboard::F2;
            screen->onEvent(key);
        }
        // Only one mid-fight picture is taken: from round 2 on, with at least two effects and a
        // floating text on screen.
        if (!midShot && screen->displayed.phase == sk::battle::Phase::FIGHT && screen->displayed.round >= 2 &&
            screen->fx.instances().size() >= 2 && !screen->floatingTexts.empty()) {
            midShot = true;
            save(window, "battle-mid-fight.png");
        }
        // The end picture is taken 30 frames after the summary first shows, and the loop stops
        // there.
        if (screen->endShown && ++framesAfterEnd == 30) {
            save(window, "battle-end.png");
            break;
        }
        window.display();
    }
    EXPECT_TRUE(midShot);
    EXPECT_TRUE(screen->endShown);
    EXPECT_EQ(screen->displayed.phase, sk::battle::Phase::ENDED);
    gui.removeAllWidgets();
    // The current screen is cleared before the delete, so nothing points at the freed screen.
    sk::currentScreen() = nullptr;
    delete screen;
    ServerConnection::instance().disconnect();
    server.wait(5.0);

    std::string recorded;
    for (const std::string& line : expected) {
        recorded += line + "\n";
    }
    // The server must have received exactly the three expected lines, each ending in a newline,
    // and nothing else.
    EXPECT_EQ(server.recorded(), recorded);
    std::filesystem::current_path(before);
}

} // namespace
