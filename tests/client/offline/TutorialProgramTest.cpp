// The first lessons of the tutorial played through real X input against the
// skarnel program: the test finds cells on screen with the program's own
// projection and camera fit, clicks and types, and follows the program's
// "Étape réussie" lines.

#include "support/PrivateDisplay.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "client/offline/TutorialScreen.h"
#include "client/render/Camera.h"
#include "client/render/IsoProjection.h"
#include "tools/ChildProcess.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using sktest::ChildProcess;

constexpr unsigned kWidth = 1280;
constexpr unsigned kHeight = 720;

// The tutorial's map and fighters as the program builds them, without a window.
class TutorialLayout : public sk::TutorialScreen {
public:
    TutorialLayout() : TutorialScreen(nullptr, Origin::Menu, 0, Headless{}) {}

    // Where a cell's centre lands in the window once the battle screen has
    // fitted its camera and the tutorial has zoomed in.
    sf::Vector2i screenPoint(sk::battle::Cell cell) const
    {
        sk::Camera camera;
        camera.fitMap(battleMap.width, battleMap.height, {kWidth, kHeight}, 1.0f);
        camera.setZoom(camera.zoom * 1.12f);
        camera.centerOn(static_cast<float>(battleMap.width - 1) / 2.f - 1.2f,
                        static_cast<float>(battleMap.height - 1) / 2.f - 1.2f);
        const sf::Vector2f map = sk::isoProject(static_cast<float>(cell.x), static_cast<float>(cell.y));
        return {static_cast<int>((map.x - camera.center.x) / camera.zoom + kWidth / 2.f),
                static_cast<int>((map.y - camera.center.y) / camera.zoom + kHeight / 2.f)};
    }

    sk::battle::Cell firstStartCell() const { return battleMap.startCells[1].front(); }
    sk::battle::Cell dummyCell() const { return authoritative.findFighter(dummyId)->cell; }

    // A walkable special cell well inside the battle area (clear of the step
    // panel at the top and the HUD at the bottom).
    bool specialCell(sk::battle::Cell& found) const
    {
        for (int x = 0; x < battleMap.width; ++x) {
            for (int y = 0; y < battleMap.height; ++y) {
                const sk::battle::Cell cell(x, y);
                const bool special = battleMap.cellDamage(cell) > 0 || battleMap.cellHeal(cell) > 0 ||
                                     battleMap.blocksSight(cell);
                const sf::Vector2i point = screenPoint(cell);
                if (battleMap.isWalkable(cell) && special && point.x > 200 && point.x < 1080 && point.y > 260 &&
                    point.y < 540 && !(cell == dummyCell())) {
                    found = cell;
                    return true;
                }
            }
        }
        return false;
    }
};

class TutorialProgram : public ::testing::Test {
    // First member: the screen exists before the fixture starts anything on it.
    sktest::PrivateDisplay privateDisplay_;

protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0' || std::system("command -v xdotool > /dev/null") != 0) {
            GTEST_SKIP() << "no display or no xdotool";
        }
        const char* source = std::getenv("SK_SOURCE_DIR");
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::path(source != nullptr ? source : ".") / "assets",
                                                  folder.path() / "assets", ignored);
    }

    void TearDown() override
    {
        program.reset();
        if (reader.joinable()) {
            reader.join();
        }
    }

    void start(const std::vector<std::string>& extra)
    {
        const char* dir = std::getenv("SK_BINARY_DIR");
        std::vector<std::string> arguments = {std::string(dir != nullptr ? dir : ".") + "/skarnel", "--windowed",
                                              "--window", "1280x720", "--no-sound"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ChildProcess::Options options;
        options.workingDirectory = folder.path().string();
        program = std::make_unique<ChildProcess>(arguments, options);
        ASSERT_TRUE(program->started());
        reader = std::thread([this] {
            std::string line;
            while (program->readLine(line)) {
                const std::lock_guard<std::mutex> lock(mutex);
                lines.push_back(line);
            }
        });
    }

    bool logged(const std::string& line)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Repeats the X input every second until the program logs the line, for at
    // most a minute: the program may still be loading or playing the dummy's
    // turn when the input first arrives.
    bool doUntilLogged(const std::string& actions, const std::string& line)
    {
        for (int attempt = 0; attempt < 60; ++attempt) {
            if (logged(line)) {
                return true;
            }
            const std::string command = "w=$(timeout 30 xdotool search --sync --name '^Skarnel$' | head -1) && "
                                        "xdotool windowmove --sync \"$w\" 0 0; " +
                                        actions;
            EXPECT_EQ(std::system(command.c_str()), 0) << actions;
            for (int i = 0; i < 10 && !logged(line); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        return logged(line);
    }

    static std::string moveTo(sf::Vector2i point)
    {
        return "xdotool mousemove --window \"$w\" " + std::to_string(point.x) + " " + std::to_string(point.y) +
               " && sleep 0.2";
    }

    sktest::TempFolder folder;
    std::unique_ptr<ChildProcess> program;
    std::thread reader;
    std::mutex mutex;
    std::vector<std::string> lines;
};

// The player clicks a start cell and "Prêt !", walks to (4, 4), hovers a
// special cell, picks Charge with its key and clicks the dummy: each lesson is
// logged as done, in order.
TEST_F(TutorialProgram, movingHoveringSelectingAndCastingPassTheFirstLessons)
{
    sk::GameDataStore::instance().ensureLoaded();
    const TutorialLayout layout;
    sk::battle::Cell special;
    ASSERT_TRUE(layout.specialCell(special)) << "no special cell on screen";

    ASSERT_FALSE(layout.battleMap.startCells[1].empty());

    start({"--tutorial"});
    const std::string click = " && xdotool click 1 && sleep 0.2";
    // "Prêt !" is centred at the bottom of the HUD, 220 x 60 pixels, 90 above the edge.
    const sf::Vector2i ready(static_cast<int>(kWidth) / 2, static_cast<int>(kHeight) - 60);
    ASSERT_TRUE(doUntilLogged(moveTo(layout.screenPoint(layout.firstStartCell())) + click + " && " + moveTo(ready) +
                                  click,
                              "Étape réussie : Placement"));
    ASSERT_TRUE(doUntilLogged(moveTo(layout.screenPoint({4, 4})) + click, "Étape réussie : Déplacement"));
    ASSERT_TRUE(doUntilLogged(moveTo(layout.screenPoint(special)), "Étape réussie : Cases spéciales"));
    ASSERT_TRUE(doUntilLogged("xdotool windowfocus --sync \"$w\"; xdotool key --window \"$w\" 2", "Étape réussie : Sorts"));
    ASSERT_TRUE(doUntilLogged(moveTo(layout.screenPoint(layout.dummyCell())) + click, "Étape réussie : Attaque"));

    const std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> steps;
    for (const std::string& line : lines) {
        if (line.rfind("Étape réussie : ", 0) == 0) {
            steps.push_back(line);
        }
    }
    const std::vector<std::string> expected = {"Étape réussie : Placement", "Étape réussie : Déplacement",
                                               "Étape réussie : Cases spéciales", "Étape réussie : Sorts",
                                               "Étape réussie : Attaque"};
    EXPECT_EQ(steps, expected);
}

} // namespace
