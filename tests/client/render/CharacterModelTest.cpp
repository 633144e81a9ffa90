/*
 * Checks the character model the factory builds: its class ids and asset folders, its starting
 * values, its listener list, walking a path cell by cell, forced-speed slides and the report sent
 * when a model is destroyed. Each test makes a model, usually through makeModel, then drives it
 * with setPath and repeated advance calls taking a frame time in seconds. It reads cellX,
 * positionX and nextCellX afterwards. RecordingListener and CountingMoveListener count the
 * callbacks that arrive, so the tests can check both whether each report comes and how often.
 */
#include "client/render/BaseCharacterModel.h"
#include "client/render/CharacterClasses.h"
#include "client/render/CharacterModelFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using sk::BaseCharacterModel;
using sk::battle::Cell;

// Keeps every cell reached and every look-at target it is told, plus how often destruction was
// reported and by which model.
struct RecordingListener : sk::CharacterEventListener {
    std::vector<std::pair<int, int>> reached;
    std::vector<std::pair<int, int>> looks;
    int destroyedTold = 0;
    BaseCharacterModel* destroyedModel = nullptr;

    void onCellReached(BaseCharacterModel&, int x, int y) override { reached.emplace_back(x, y); }
    void lookAt(int x, int y) override { looks.emplace_back(x, y); }
    void onModelDestroyed(BaseCharacterModel& model) override
    {
        ++destroyedTold;
        destroyedModel = &model;
    }
};

// Counts how often the model reports that a path ended.
struct CountingMoveListener : MoveActionAnimationEventListener {
    int told = 0;
    void onMoveAnimationFinished() override { ++told; }
};

// Class 1 on team 1 at the given cell; the factory takes a null first argument, then class id,
// team, x and y, as the first test reads them back.
std::unique_ptr<BaseCharacterModel> makeModel(int x, int y)
{
    return sk::CharacterModelFactory::instance().create(nullptr, 1, 1, x, y);
}

TEST(CharacterModelFactory, MakesEachClassWithItsIdAndFolder)
{
    struct Row {
        int classId;
        const char* folder;
    };
    // The four valid class ids, each with the folder its model must load from, read back through
    // the virtual classId and assetFolder.
    const Row rows[] = {{1, "./assets/Mage/"}, {2, "./assets/Archer/"}, {3, "./assets/Protecteur/"},
                        {4, "./assets/Warrior/"}};
    for (const Row& row : rows) {
        auto model = sk::CharacterModelFactory::instance().create(nullptr, row.classId, 2, 3, 4);
        ASSERT_NE(model, nullptr) << row.classId;
        EXPECT_EQ(model->classId(), row.classId);
        EXPECT_EQ(model->assetFolder(), row.folder);
        EXPECT_EQ(model->team, 2);
        EXPECT_EQ(model->cellX, 3);
        EXPECT_EQ(model->cellY, 4);
        // A new model is drawn exactly on its cell, so nothing slides into place on the first
        // frame.
        EXPECT_FLOAT_EQ(model->positionX, 3.0f);
        EXPECT_FLOAT_EQ(model->positionY, 4.0f);
    }
}

TEST(CharacterModelFactory, UnknownClassIdsGiveNoModel)
{
    // Zero, a negative id and ids above four all give null, not a default class.
    for (int classId : {0, 5, -1, 100}) {
        EXPECT_EQ(sk::CharacterModelFactory::instance().create(nullptr, classId, 1, 0, 0), nullptr) << classId;
    }
}

TEST(CharacterModel, StartsWithItsCreationValues)
{
    auto model = makeModel(1, 1);
    EXPECT_EQ(model->actionRequest, 0);
    // An actionDuration of -1 gives the view nothing to play (see the fallback cases in
    // CharacterViewTest).
    EXPECT_FLOAT_EQ(model->actionDuration, -1.0f);
    EXPECT_FALSE(model->restartAction);
    // colorTeam starts as the team given to the factory, 1 here.
    EXPECT_EQ(model->colorTeam, 1);
    EXPECT_EQ(model->nextCellX, -1);
    EXPECT_EQ(model->nextCellY, -1);
    EXPECT_FALSE(model->forcedSpeedActive);
    EXPECT_EQ(model->hp, 1);
    EXPECT_EQ(model->maxHp, -1);
    EXPECT_EQ(model->shield, 0);
    EXPECT_FALSE(model->hasAppearance);
    // The default hair colour, the same one the recolour tests feed the shader.
    EXPECT_EQ(model->hairR, 108);
    EXPECT_EQ(model->hairG, 70);
    EXPECT_EQ(model->hairB, 35);
}

TEST(CharacterModel, NewListenerHearsTheCurrentCellAtOnceAndIsKeptOnce)
{
    auto model = makeModel(5, 6);
    RecordingListener listener;
    model->addListener(&listener);
    // The second add keeps a single entry, but each add reports the current cell again, so reached
    // holds two entries.
    model->addListener(&listener);
    EXPECT_EQ(model->listeners().size(), 1u);
    ASSERT_EQ(listener.reached.size(), 2u);
    EXPECT_EQ(listener.reached[0], std::make_pair(5, 6));
    model->removeListener(&listener);
}

TEST(CharacterModel, WalkReachesEachStepThenTellsListenersOnceAtTheEnd)
{
    auto model = makeModel(2, 2);
    RecordingListener listener;
    model->addListener(&listener);
    listener.reached.clear();
    CountingMoveListener finished;
    // Path cells are taken from the back: from (2,2) the model walks to (3,2) first, then to
    // (4,2).
    model->setPath({Cell(4, 2), Cell(3, 2)}, &finished);

    // 0.34 s at 3 cells per second passes x = 3 (a little more than 1/3 s).
    for (int i = 0; i < 3; ++i) {
        model->advance(0.1f);
    }
    EXPECT_EQ(model->cellX, 2);
    EXPECT_GT(model->positionX, 2.8f);
    model->advance(0.04f);
    EXPECT_EQ(model->cellX, 3);
    EXPECT_FLOAT_EQ(model->positionX, 3.0f) << "the rest of the step is dropped";
    EXPECT_EQ(model->nextCellX, 4) << "the following step is taken at once";
    // Cells passed on the way are not reported; onCellReached comes only when the whole path ends.
    EXPECT_TRUE(listener.reached.empty());

    // The second step needs 1/3 s, and four frames of 0.1 s cover it; the end reports (4,2) and
    // tells the move listener.
    for (int i = 0; i < 4; ++i) {
        model->advance(0.1f);
    }
    EXPECT_EQ(model->cellX, 4);
    EXPECT_FALSE(model->isMoving());
    ASSERT_EQ(listener.reached.size(), 1u);
    EXPECT_EQ(listener.reached[0], std::make_pair(4, 2));
    EXPECT_EQ(finished.told, 1);

    // Later frames must neither repeat the end report nor tell the move listener again.
    for (int i = 0; i < 5; ++i) {
        model->advance(0.1f);
    }
    EXPECT_EQ(finished.told, 1) << "told once per path";
    EXPECT_EQ(listener.reached.size(), 1u);
    model->removeListener(&listener);
}

TEST(CharacterModel, DiagonalStepMovesBothAxesAtFullSpeed)
{
    auto model = makeModel(2, 2);
    model->setPath({Cell(3, 3)}, nullptr);
    // Each axis moves at the full 3 cells per second, so 0.1 s puts both at 2.3. After 0.35 s in
    // total, more than 1/3 s, both cells change together.
    model->advance(0.1f);
    EXPECT_NEAR(model->positionX, 2.3f, 1e-5);
    EXPECT_NEAR(model->positionY, 2.3f, 1e-5);
    model->advance(0.25f);
    EXPECT_EQ(model->cellX, 3);
    EXPECT_EQ(model->cellY, 3);
}

TEST(CharacterModel, EmptyPathTellsTheMoveListenerOnTheNextFrame)
{
    auto model = makeModel(0, 0);
    CountingMoveListener finished;
    // An empty path reports nothing during setPath; its end is reported from the next advance,
    // even one of zero seconds.
    model->setPath({}, &finished);
    EXPECT_EQ(finished.told, 0);
    model->advance(0.0f);
    EXPECT_EQ(finished.told, 1);
}

TEST(CharacterModel, CellSetByTheOwnerShowsAtOnceWithoutWalking)
{
    auto model = makeModel(0, 0);
    // Cell fields written directly, with no path given, must move the drawn position on the next
    // frame without any walk.
    model->cellX = 7;
    model->cellY = 5;
    model->advance(0.016f);
    EXPECT_FLOAT_EQ(model->positionX, 7.0f);
    EXPECT_FLOAT_EQ(model->positionY, 5.0f);
    EXPECT_FALSE(model->isMoving());
}

TEST(CharacterModel, FrameOfZeroSecondsMovesAndReachesNothing)
{
    auto model = makeModel(1, 1);
    RecordingListener listener;
    model->addListener(&listener);
    listener.reached.clear();
    model->setPath({Cell(2, 1)}, nullptr);
    // Frames of zero seconds must neither move the model nor count as reaching a cell.
    model->advance(0.0f);
    model->advance(0.0f);
    EXPECT_FLOAT_EQ(model->positionX, 1.0f);
    EXPECT_EQ(model->cellX, 1);
    EXPECT_TRUE(listener.reached.empty());
    model->removeListener(&listener);
}

TEST(CharacterModel, StepOntoTheCurrentCellDoesNotStallTheWalk)
{
    auto model = makeModel(1, 1);
    CountingMoveListener finished;
    // The path's last entry, (1,1), is the cell the model stands on; it is passed over, and the
    // walk to (2,1) ends within 1 s and is reported once.
    model->setPath({Cell(2, 1), Cell(1, 1)}, &finished);
    for (int i = 0; i < 10; ++i) {
        model->advance(0.1f);
    }
    EXPECT_EQ(model->cellX, 2);
    EXPECT_EQ(finished.told, 1);
}

TEST(CharacterModel, SlideUsesTheForcedSpeedAndEndsIt)
{
    auto model = makeModel(0, 0);
    model->setPath({Cell(0, 3), Cell(0, 2), Cell(0, 1)}, nullptr);
    // The forced speed is set after setPath, because setPath clears it.
    model->forcedSpeedActive = true;
    model->forcedSpeed = 10.0f;
    model->advance(0.05f);
    // 10 cells per second times 0.05 s gives 0.5.
    EXPECT_NEAR(model->positionY, 0.5f, 1e-5);
    // Each step needs a frame past its cell (the rest of a step is dropped).
    for (int i = 0; i < 7; ++i) {
        model->advance(0.05f);
    }
    // At three frames per step, cells 1, 2 and 3 are reached on frames 3, 6 and 9, so after eight
    // frames the model stands on y = 2.
    EXPECT_EQ(model->cellY, 2);
    EXPECT_TRUE(model->forcedSpeedActive) << "the slide lasts until its last cell is reached";
    model->advance(0.05f);
    EXPECT_EQ(model->cellY, 3);
    EXPECT_FALSE(model->forcedSpeedActive);
}

TEST(CharacterModel, SetPathTurnsTheForcedSpeedOff)
{
    auto model = makeModel(0, 0);
    model->forcedSpeedActive = true;
    model->setPath({Cell(1, 0)}, nullptr);
    EXPECT_FALSE(model->forcedSpeedActive);
}

TEST(CharacterModel, MoveListenerMayStartTheNextWalkFromItsCallback)
{
    struct ChainingListener : MoveActionAnimationEventListener {
        BaseCharacterModel* model = nullptr;
        int told = 0;
        void onMoveAnimationFinished() override
        {
            if (++told == 1) {
                // The model must accept a new setPath while it is reporting the end of the last
                // one. This second path leads to the cell already reached, so it ends on a
                // following frame and told reaches 2.
                model->setPath({Cell(1, 1)}, this);
            }
        }
    } chaining;
    auto model = makeModel(0, 1);
    chaining.model = model.get();
    model->setPath({Cell(1, 1)}, &chaining);
    for (int i = 0; i < 5; ++i) {
        model->advance(0.1f);
    }
    EXPECT_EQ(chaining.told, 2);
}

TEST(CharacterModelLifetime, DestroyedModelTellsTheListenersStillRegistered)
{
    RecordingListener kept;
    RecordingListener removed;
    BaseCharacterModel* address = nullptr;
    {
        // The model is destroyed at the end of this block, with both listeners still alive.
        auto model = makeModel(0, 0);
        address = model.get();
        model->addListener(&kept);
        model->addListener(&removed);
        // A listener removed before destruction must not hear of it.
        model->removeListener(&removed);
    }
    EXPECT_EQ(kept.destroyedTold, 1);
    EXPECT_EQ(kept.destroyedModel, address);
    EXPECT_EQ(removed.destroyedTold, 0);
}

TEST(CharacterModelLifetime, RemovingAnUnknownListenerChangesNothing)
{
    auto model = makeModel(0, 0);
    RecordingListener registered;
    RecordingListener stranger;
    model->addListener(&registered);
    // Removing a listener that was never added leaves the list unchanged.
    model->removeListener(&stranger);
    EXPECT_EQ(model->listeners().size(), 1u);
    model->removeListener(&registered);
    EXPECT_TRUE(model->listeners().empty());
}

} // namespace
