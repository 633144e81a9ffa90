/*
 * Checks CharacterView against sheets, frame lists and masks generated into a scratch folder, and
 * checks CharacterViewMap. FolderModel points the view at that folder. The fixture builds one
 * model and one view over it for each test, and the tests drive the view through update,
 * currentFrame and lookAt. Each action's sheet has its own frame count, and frameIndex reads a
 * frame's index from its rectangle. Together these show which frame a sprite is. Lifetime tests
 * destroy models before their views, and reuse an address, to show that views detach and that the
 * map replaces stale views.
 */
#include "client/render/CharacterView.h"
#include "client/render/CharacterViewMap.h"
#include "client/render/IsoProjection.h"
#include "client/render/TextureCache.h"

#include "FxTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <string>

namespace {

using sk::BaseCharacterModel;
using sk::CharacterView;

// Frames per action: each sheet has its own count so a frame tells its sheet.
constexpr int kFrameCounts[CharacterView::kActions] = {8, 4, 5, 6, 3, 2};
// Frames sit side by side in one row, each 16 by 24 pixels.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 24;

// A model whose asset folder the test chooses, so the view loads the generated files; its class id
// is fixed at 1.
class FolderModel : public BaseCharacterModel {
public:
    FolderModel(std::string folder, int x, int y) : BaseCharacterModel(nullptr, 1, x, y), folder_(std::move(folder)) {}
    int classId() const override { return 1; }
    std::string assetFolder() const override { return folder_; }

private:
    std::string folder_;
};

class CharacterViewTest : public testing::Test {
protected:
    // Runs once for the whole suite. For both sheet prefixes and each action it writes a frame
    // list with one line per frame, starting at left = index times 16, a sheet picture and a
    // same-sized mask under mask/.
    static void SetUpTestSuite()
    {
        folder_ = new fxtest::ScratchFolder("character-view");
        for (const char* prefix : {"bottomright", "topright"}) {
            for (int action = 0; action < CharacterView::kActions; ++action) {
                const std::string sheet = std::string(prefix) + "-" + CharacterView::sheetName(action);
                std::string list;
                for (int i = 0; i < kFrameCounts[action]; ++i) {
                    list += std::to_string(i * kFrameWidth) + ";0;" + std::to_string(kFrameWidth) + ";" +
                            std::to_string(kFrameHeight) + ";8;2\n";
                }
                fxtest::writeText(*folder_ / (sheet + ".anim.odrel"), list);
                // Sheets and masks are eight frames wide, the largest count, so every listed
                // rectangle fits inside them.
                fxtest::writePicture(*folder_ / (sheet + ".png"), 8 * kFrameWidth, kFrameHeight);
                fxtest::writePicture(*folder_ / ("mask/" + sheet + ".png"), 8 * kFrameWidth, kFrameHeight);
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    // The trailing slash lets the view append a sheet name directly.
    static std::string folder() { return folder_->path() + "/"; }

    // Which frame of which sheet a sprite is: its index from its rectangle.
    static int frameIndex(const sf::Sprite* sprite) { return sprite->getTextureRect().left / kFrameWidth; }

    // The model is declared before the view, so the model is built first and destroyed last, and
    // the view unregisters from a live model.
    FolderModel model{folder(), 2, 2};
    CharacterView view{model};

private:
    static fxtest::ScratchFolder* folder_;
};

fxtest::ScratchFolder* CharacterViewTest::folder_ = nullptr;

// Facings 2 and 3 are the mirrored ones: their sprites carry an x scale of -1 and the others 1.
TEST_F(CharacterViewTest, LoadsTwentyFourFrameListsWithMirroredFacings)
{
    for (int facing = 0; facing < CharacterView::kFacings; ++facing) {
        for (int action = 0; action < CharacterView::kActions; ++action) {
            const auto& frames = view.frames(facing, action);
            ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFrameCounts[action])) << facing << "/" << action;
            const float expectedScale = (facing == 2 || facing == 3) ? -1.0f : 1.0f;
            EXPECT_FLOAT_EQ(frames[0].getScale().x, expectedScale) << facing << "/" << action;
        }
    }
}

TEST_F(CharacterViewTest, MasksComeFromTheMaskFolderAndAreSharedByMirroredFacings)
{
    // Action 2 is the magical_attack sheet; mirrored facing 3 takes the bottomright mask and
    // facing 2 the topright one.
    view.currentAction = 2;
    view.facing = 3;
    EXPECT_EQ(view.currentMask(),
              &sk::TextureCache::get(folder() + "mask/bottomright-magical_attack-sheet.png"));
    view.facing = 2;
    EXPECT_EQ(view.currentMask(), &sk::TextureCache::get(folder() + "mask/topright-magical_attack-sheet.png"));
}

TEST_F(CharacterViewTest, RegistersWithItsModelAndLeavesWhenDestroyed)
{
    // Building a view registers it as a listener of its model; the second view adds itself and
    // takes itself out when destroyed.
    ASSERT_EQ(model.listeners().size(), 1u);
    EXPECT_EQ(model.listeners()[0], &view);
    {
        CharacterView second(model);
        EXPECT_EQ(model.listeners().size(), 2u);
    }
    ASSERT_EQ(model.listeners().size(), 1u);
    EXPECT_EQ(model.listeners()[0], &view);
}

TEST_F(CharacterViewTest, IdleSheetOfEightFramesShowsEachForOneSixteenthOfASecond)
{
    // Eight idle frames over half a second: each 1/16 s step moves on one frame, and the loop
    // wraps after eight.
    view.update(0.0f);
    for (int step = 0; step < 16; ++step) {
        const sf::Sprite* sprite = view.currentFrame();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(view.currentAction, 0);
        EXPECT_EQ(frameIndex(sprite), step % 8) << "at " << view.animationTime;
        view.update(1.0f / 16.0f);
    }
}

TEST_F(CharacterViewTest, WalkingChoosesTheWalkSheetAndTheFacingOfTheStep)
{
    struct Step {
        int nextX;
        int nextY;
        int facing;
    };
    // From cell (2,2): a step in +x faces 0, in -x faces 2, in +y faces 3 and in -y faces 1;
    // diagonal steps take the facing of their y move.
    const Step steps[] = {{3, 2, 0}, {1, 2, 2}, {2, 3, 3}, {2, 1, 1}, {3, 3, 3}, {1, 1, 1}, {3, 1, 1}};
    for (const Step& step : steps) {
        model.nextCellX = step.nextX;
        model.nextCellY = step.nextY;
        view.update(0.01f);
        EXPECT_EQ(view.currentAction, 1) << step.nextX << "," << step.nextY;
        EXPECT_EQ(view.facing, step.facing) << step.nextX << "," << step.nextY;
        ASSERT_NE(view.currentFrame(), nullptr);
        // A left edge on a multiple of 16 means a whole frame is shown.
        EXPECT_EQ(view.currentFrame()->getTextureRect().left % kFrameWidth, 0);
    }
}

TEST_F(CharacterViewTest, SlideShowsIdleAndKeepsTheFacing)
{
    view.facing = 1;
    model.nextCellX = 3;
    model.nextCellY = 2;
    // A forced-speed slide shows the idle sheet and keeps facing 1, even though the next cell lies
    // in +x, which a walk would turn to facing 0.
    model.forcedSpeedActive = true;
    view.update(0.01f);
    EXPECT_EQ(view.currentAction, 0);
    EXPECT_EQ(view.facing, 1);
}

TEST_F(CharacterViewTest, RequestedActionPlaysOnceOverItsDurationThenFallsBackToIdle)
{
    // Running time is advanced first, so the requested action must start at frame 0 and not from
    // time already spent.
    view.update(0.3f);
    model.actionRequest = 3;
    model.actionDuration = 1.0f;
    model.restartAction = true;

    const sf::Sprite* first = view.currentFrame();
    EXPECT_FALSE(model.restartAction) << "the first view that reads the flag clears it";
    EXPECT_EQ(view.currentAction, 3);
    EXPECT_EQ(frameIndex(first), 0);

    view.update(0.5f);
    // Action 3 has six frames over its one-second duration: 0.5 s times 6 gives frame 3. After
    // 1.01 s in total the action is over and the view falls back to idle.
    EXPECT_EQ(frameIndex(view.currentFrame()), 3) << "6 frames over one second";
    view.update(0.51f);
    view.currentFrame();
    EXPECT_EQ(view.currentAction, 0);
    EXPECT_EQ(model.actionRequest, 3) << "the request stays until its owner clears it";
}

TEST_F(CharacterViewTest, ActionsThatCannotShowFallBackToIdle)
{
    struct Case {
        const char* name;
        double runningTime;
        float duration;
        bool restart;
    };
    // Without a restart, an action whose duration is already below the running time counts as
    // over; a duration of 0 or -1 gives nothing to play even with a restart.
    const Case cases[] = {
        {"no restart, shorter than the running time", 2.0, 1.0f, false},
        {"duration 0", 0.0, 0.0f, true},
        {"duration -1", 0.0, -1.0f, true},
    };
    for (const Case& c : cases) {
        view.animationTime = c.runningTime;
        model.actionRequest = 4;
        model.actionDuration = c.duration;
        model.restartAction = c.restart;
        view.currentFrame();
        EXPECT_EQ(view.currentAction, 0) << c.name;
    }
}

TEST_F(CharacterViewTest, RestartingTheSameActionStartsAgainFromItsFirstFrame)
{
    model.actionRequest = 2;
    model.actionDuration = 1.0f;
    model.restartAction = true;
    view.currentFrame();
    view.update(0.7f);
    // Action 2 has five frames over 1 s: 0.7 s times 5 is 3.5, shown as frame 3. Setting restart
    // again returns to frame 0 and keeps the same action.
    EXPECT_EQ(frameIndex(view.currentFrame()), 3);
    model.restartAction = true;
    EXPECT_EQ(frameIndex(view.currentFrame()), 0);
    EXPECT_EQ(view.currentAction, 2);
}

TEST_F(CharacterViewTest, LookAtTurnsTowardsTheCellAndLogsTheDirection)
{
    struct Case {
        int dx;
        int dy;
        int facing;
        const char* log;
    };
    // The axis with the larger distance decides; on equal distances the table expects +y to win
    // over either x move, and either x move to win over -y. The log names 0 Nord, 3 Est, 2 Sud and
    // 1 Ouest.
    const Case cases[] = {
        {1, 0, 0, "Look at -- Nord\n"},  {0, 1, 3, "Look at -- Est\n"},   {-1, 0, 2, "Look at -- Sud\n"},
        {0, -1, 1, "Look at -- Ouest\n"}, {1, 1, 3, "Look at -- Est\n"},   {-1, -1, 2, "Look at -- Sud\n"},
        {1, -1, 0, "Look at -- Nord\n"}, {-1, 1, 3, "Look at -- Est\n"},  {5, 2, 0, "Look at -- Nord\n"},
        {-3, -7, 1, "Look at -- Ouest\n"},
    };
    for (const Case& c : cases) {
        // Facing is reset to -1 so each case must set it itself.
        view.facing = -1;
        testing::internal::CaptureStdout();
        view.lookAt(model.cellX + c.dx, model.cellY + c.dy);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log) << c.dx << "," << c.dy;
        EXPECT_EQ(view.facing, c.facing) << c.dx << "," << c.dy;
    }
}

TEST_F(CharacterViewTest, LookAtTheOwnCellChangesNothingAndLogsNothing)
{
    view.facing = 2;
    testing::internal::CaptureStdout();
    // The own cell gives no direction: facing stays as it was and nothing is logged.
    view.lookAt(model.cellX, model.cellY);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(view.facing, 2);
}

// The plate stands on the idle frame as the map draws it, whatever scale a
// draw (plain, mirrored, reflected, or none yet) has left on the sprite.
TEST_F(CharacterViewTest, PlateHeightIsTheIdleFrameAtTheMapScaleWhateverItsSpriteWasLastScaledTo)
{
    // The idle frame's 24 pixels at the map scale, plus 10.
    const float expected = kFrameHeight * sk::kCharacterScale + 10.0f;
    EXPECT_FLOAT_EQ(view.plateHeight(), expected) << "never drawn";
    struct Case {
        const char* name;
        sf::Vector2f scale;
    };
    const Case cases[] = {
        {"drawn on the map", {sk::kCharacterScale, sk::kCharacterScale}},
        {"drawn reflected", {sk::kCharacterScale, -sk::kCharacterScale}},
        {"drawn mirrored and reflected", {-sk::kCharacterScale, -sk::kCharacterScale}},
        {"drawn at the sheet's own size, as a preview shows it", {1.0f, 1.0f}},
    };
    // The cached idle sprite is rescaled the way a draw would, to show that plateHeight ignores
    // the scale the sprite carries.
    auto& idle = const_cast<sf::Sprite&>(view.frames(0, 0)[0]);
    for (const Case& c : cases) {
        idle.setScale(c.scale);
        EXPECT_FLOAT_EQ(view.plateHeight(), expected) << c.name;
    }
}

TEST_F(CharacterViewTest, NameTextIsTheModelsNameDecodedFromUtf8)
{
    FolderModel named(folder(), 0, 0);
    // The two leading bytes form one UTF-8 sequence, so the decoded text has five characters and
    // its first code point is 0xC9; a byte-per-character reading would give six.
    named.name = "\xC3\x89lise";
    CharacterView namedView(named);
    const sf::String text = namedView.nameText.getString();
    ASSERT_EQ(text.getSize(), 5u);
    EXPECT_EQ(text[0], 0xC9u);
    EXPECT_EQ(namedView.nameText.getFont(), &sk::plateFont());
}

TEST(CharacterViewMissingFiles, MissingFrameListsAreLoggedAndNothingIsDrawn)
{
    // Every file is missing; the log must name the first one tried, the bottomright idle list.
    fxtest::ScratchFolder empty("character-view-empty");
    FolderModel model(empty.path() + "/", 0, 0);
    testing::internal::CaptureStdout();
    CharacterView view(model);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Echec de l'ouverture du fichier " + empty.path() + "/bottomright-static-sheet.anim.odrel\n"),
              std::string::npos);
    view.update(0.1f);
    EXPECT_EQ(view.currentFrame(), nullptr);
    // With no frames, currentFrame gives null, but the mask lookup still returns a texture.
    EXPECT_NE(view.currentMask(), nullptr) << "an empty mask texture from the cache; drawing carries on";
}

// A view must never reach a model that is gone: the effects gallery rebuilds
// its models while the renderer keeps its views.
TEST_F(CharacterViewTest, ModelDestroyedFirstLeavesTheViewDetachedAndSafe)
{
    auto doomed = std::make_unique<FolderModel>(folder(), 4, 4);
    CharacterView orphan(*doomed);
    // Destroying the model reports to the view, which detaches. After that, update, currentFrame,
    // currentMask and lookAt must run with no model, giving null and printing nothing.
    doomed.reset();

    EXPECT_EQ(orphan.model(), nullptr);
    orphan.update(0.1f);
    EXPECT_EQ(orphan.currentFrame(), nullptr);
    EXPECT_EQ(orphan.currentMask(), nullptr);
    testing::internal::CaptureStdout();
    orphan.lookAt(0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Its destructor runs at the end of the test without touching the model.
}

TEST_F(CharacterViewTest, ViewMapGivesAFreshViewToANewModelAtAReusedAddress)
{
    // The storage is reused so the second model gets the first one's address, and the map must not
    // hand back the view it kept for that address.
    alignas(FolderModel) unsigned char storage[sizeof(FolderModel)];
    sk::CharacterViewMap views;

    auto* first = new (storage) FolderModel(folder(), 1, 1);
    CharacterView* firstView = &views.viewFor(*first);
    EXPECT_EQ(&views.viewFor(*first), firstView) << "one view per model";
    first->~FolderModel();
    EXPECT_EQ(firstView->model(), nullptr);
    // find gives null for a destroyed model even though its address is still in the map.
    EXPECT_EQ(views.find(*first), nullptr);

    auto* second = new (storage) FolderModel(folder(), 5, 5);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    CharacterView& secondView = views.viewFor(*second);
    EXPECT_EQ(secondView.model(), second);
    ASSERT_EQ(second->listeners().size(), 1u);
    EXPECT_EQ(second->listeners()[0], &secondView);
    // The detached view is replaced rather than joined by a second one, so the map still holds one
    // view.
    EXPECT_EQ(views.size(), 1u);

    // clear destroys the views, and each leaves its model's list before the model is destroyed by
    // hand.
    views.clear();
    EXPECT_TRUE(second->listeners().empty()) << "a destroyed view leaves its model's list";
    second->~FolderModel();
}

TEST_F(CharacterViewTest, ViewMapDropsTheViewsOfDestroyedModelsAndForgetsOnRequest)
{
    sk::CharacterViewMap views;
    auto kept = std::make_unique<FolderModel>(folder(), 0, 0);
    auto gone = std::make_unique<FolderModel>(folder(), 1, 0);
    auto forgotten = std::make_unique<FolderModel>(folder(), 2, 0);
    views.viewFor(*kept);
    views.viewFor(*gone);
    views.viewFor(*forgotten);
    gone.reset();
    // dropDetached removes only the view whose model is gone; forget then removes the view of a
    // living model, which also unregisters from it.
    views.dropDetached();
    EXPECT_EQ(views.size(), 2u);
    views.forget(*forgotten);
    EXPECT_EQ(views.size(), 1u);
    EXPECT_TRUE(forgotten->listeners().empty());
    EXPECT_NE(views.find(*kept), nullptr);
    views.clear();
}

} // namespace
