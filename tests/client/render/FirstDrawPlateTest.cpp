// Where a fighter's name plate and see-through hole stand from the first
// frame a renderer draws it, whatever the fighter is doing in that frame.

#include "BattleEngineLib/content/Map.h"
#include "client/render/CharacterModelFactory.h"
#include "client/render/CharacterView.h"
#include "client/render/IsoProjection.h"
#include "client/render/IsometricRenderer.h"
#include "client/render/Plate.h"
#include "client/render/SeeThrough.h"

#include "FxTestFiles.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using sk::BaseCharacterModel;
using sk::CharacterView;

// Every sheet of the scratch class has frames of its own height, so that a
// measure taken from any frame but the first idle one facing down-right, or at
// any scale but the map's, shows.
constexpr int kFrameWidth = 40;
constexpr int kIdleHeight = 150;

int frameHeight(const std::string& prefix, int action, int frame)
{
    if (prefix == "bottomright" && action == 0) {
        return frame == 0 ? kIdleHeight : kIdleHeight - 20;
    }
    return 160 + 10 * action + (prefix == "topright" ? 40 : 0);
}

class FolderModel : public BaseCharacterModel {
public:
    FolderModel(std::string folder, int x, int y) : BaseCharacterModel(nullptr, 1, x, y), folder_(std::move(folder))
    {
        name = "Foudre";
        hp = 30;
        maxHp = 30;
    }
    int classId() const override { return 1; }
    std::string assetFolder() const override { return folder_; }

private:
    std::string folder_;
};

// How a fighter is shown when a renderer meets it: the step it is walking
// and the cell it was turned towards (none when 0, 0), whether the map has
// water (the reflection pass then draws the fighter upside down before the
// map does), and how many frames are drawn (none: only its plate is laid out).
struct FirstShow {
    const char* name;
    sf::Vector2i step;
    sf::Vector2i look;
    bool water;
    int frames;
};

// What the renderer made of the fighter: its plate height, the top of its
// name and the see-through hole of the first frame (none when not drawn).
struct Shown {
    float plateHeight = 0.0f;
    float nameTop = 0.0f;
    std::optional<sk::SeeThroughHole> firstHole;
};

const sf::Vector2i kCell{2, 2};

class FirstDrawPlateTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new fxtest::ScratchFolder("first-draw-plate");
        for (const std::string prefix : {"bottomright", "topright"}) {
            for (int action = 0; action < CharacterView::kActions; ++action) {
                const std::string sheet = prefix + "-" + CharacterView::sheetName(action);
                std::string list;
                for (int i = 0; i < 2; ++i) {
                    const int height = frameHeight(prefix, action, i);
                    list += std::to_string(i * kFrameWidth) + ";0;" + std::to_string(kFrameWidth) + ";" +
                            std::to_string(height) + ";20;4\n";
                }
                fxtest::writeText(*folder_ / (sheet + ".anim.odrel"), list);
                fxtest::writePicture(*folder_ / (sheet + ".png"), 2 * kFrameWidth, 250);
                fxtest::writePicture(*folder_ / ("mask/" + sheet + ".png"), 2 * kFrameWidth, 250);
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override
    {
        if (!rendertest::hasDisplay()) {
            GTEST_SKIP() << "needs a display";
        }
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(640, 480), "Skarnel", sf::Style::None);
    }

    static std::string folder() { return folder_->path() + "/"; }

    // Shows the fighter to a renderer of its own that has never drawn it.
    Shown show(BaseCharacterModel& model, const FirstShow& how)
    {
        sk::Map map(6, 5, 903);
        if (how.water) {
            map.setTile(kCell.x + 1, kCell.y, "water");
        }
        sk::IsometricRenderer renderer(window.get());
        CharacterView& view = renderer.viewFor(model);
        if (how.look != sf::Vector2i(0, 0)) {
            testing::internal::CaptureStdout();
            view.lookAt(model.cellX + how.look.x, model.cellY + how.look.y);
            testing::internal::GetCapturedStdout();
        }
        if (how.step != sf::Vector2i(0, 0)) {
            model.nextCellX = model.cellX + how.step.x;
            model.nextCellY = model.cellY + how.step.y;
        }
        Shown shown;
        if (how.frames == 0) {
            sk::drawCharacterPlate(*window, view, model, 1.0f);
        }
        for (int frame = 0; frame < how.frames; ++frame) {
            window->clear();
            renderer.render(map, {&model}, {}, 1.0f / 60.0f);
            window->display();
            if (frame == 0) {
                EXPECT_EQ(renderer.seeThroughHoles().size(), 1u) << how.name;
                if (!renderer.seeThroughHoles().empty()) {
                    shown.firstHole = renderer.seeThroughHoles().front();
                }
                if (how.water && renderer.liquidShaderLoaded()) {
                    EXPECT_TRUE(renderer.reflections().drawn()) << how.name << ": drawn reflected first";
                }
            }
        }
        shown.plateHeight = view.plateHeight();
        shown.nameTop = view.nameText.getPosition().y;
        return shown;
    }

    std::unique_ptr<sf::RenderWindow> window;

private:
    static fxtest::ScratchFolder* folder_;
};

fxtest::ScratchFolder* FirstDrawPlateTest::folder_ = nullptr;

const FirstShow kStanding{"standing facing down-right", {0, 0}, {0, 0}, false, 3};

TEST_F(FirstDrawPlateTest, aFighterGetsTheStandingPlateFromItsFirstFrameWhateverItIsDoing)
{
    FolderModel standing(folder(), kCell.x, kCell.y);
    const Shown reference = show(standing, kStanding);
    const float expected = kIdleHeight * sk::kCharacterScale + 10.0f;
    ASSERT_FLOAT_EQ(reference.plateHeight, expected);
    const sk::SeeThroughHole hole = sk::seeThroughHole(static_cast<float>(kCell.x), static_cast<float>(kCell.y),
                                                       expected, kCell.x + kCell.y);

    const FirstShow cases[] = {
        kStanding,
        {"walking away (up-right)", {0, -1}, {0, 0}, false, 1},
        {"walking up-left (mirrored)", {-1, 0}, {0, 0}, false, 1},
        {"walking down-left (mirrored)", {0, 1}, {0, 0}, false, 1},
        {"walking down-right", {1, 0}, {0, 0}, false, 1},
        {"standing turned up-right", {0, 0}, {0, -1}, false, 1},
        {"standing turned up-left (mirrored)", {0, 0}, {-1, 0}, false, 1},
        {"standing turned down-left (mirrored)", {0, 0}, {0, 1}, false, 1},
        {"standing by water, drawn reflected first", {0, 0}, {0, 0}, true, 1},
        {"walking away by water, drawn reflected first", {0, -1}, {0, 0}, true, 1},
        {"walking away for a while", {0, -1}, {0, 0}, false, 30},
        {"never drawn", {0, 0}, {0, 0}, false, 0},
    };
    for (const FirstShow& c : cases) {
        FolderModel fighter(folder(), kCell.x, kCell.y);
        const Shown shown = show(fighter, c);
        EXPECT_FLOAT_EQ(shown.plateHeight, reference.plateHeight) << c.name;
        EXPECT_FLOAT_EQ(shown.nameTop, reference.nameTop) << c.name << ": the plate's place over the fighter";
        EXPECT_EQ(shown.firstHole.has_value(), c.frames > 0) << c.name;
        if (shown.firstHole) {
            EXPECT_EQ(shown.firstHole->centre, hole.centre) << c.name << ": the first frame's see-through hole";
            EXPECT_EQ(shown.firstHole->radius, hole.radius) << c.name;
        }
    }
}

// A spectator joining while events arrive: a shipped fighter's first frame
// shows it walking away, and its plate stands where it does over the same
// fighter standing.
TEST_F(FirstDrawPlateTest, aShippedFighterFirstSeenWalkingAwayHasItsPlateWhereItStandsOverItWhenStill)
{
    for (int classId = 1; classId <= 4; ++classId) {
        sk::Map map(6, 5, 904);
        auto standing = sk::CharacterModelFactory::instance().create(&map, classId, 1, kCell.x, kCell.y);
        auto walking = sk::CharacterModelFactory::instance().create(&map, classId, 1, kCell.x, kCell.y);
        ASSERT_TRUE(standing && walking);
        standing->name = walking->name = "Foudre";
        const Shown still = show(*standing, kStanding);
        const Shown moving = show(*walking, {"walking away", {0, -1}, {0, 0}, false, 1});
        EXPECT_GT(still.plateHeight, 10.0f) << "class " << classId << " has an idle frame";
        EXPECT_FLOAT_EQ(moving.nameTop, still.nameTop) << "class " << classId;
        ASSERT_TRUE(still.firstHole && moving.firstHole);
        EXPECT_EQ(moving.firstHole->centre, still.firstHole->centre) << "class " << classId;
    }
}

} // namespace
