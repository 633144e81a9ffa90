/*
 * Tests SpellView's frame timing, looping, finishing and sprite setup against a ten-frame atlas
 * that the fixture writes to a scratch folder. Each test reads that atlas through setAnimation and
 * steps time with update. The atlas cache is cleared after every test.
 */
#include "client/render/AtlasCache.h"
#include "client/render/SpellView.h"

#include "FxTestFiles.h"

#include <gtest/gtest.h>

namespace {

class SpellViewTest : public testing::Test {
protected:
    // Writes a ten-frame atlas at path_ before each test.
    void SetUp() override { fxtest::writeAtlas(path_, 10); }
    // Empties the atlas cache so atlases loaded by one test are not found by the next.
    void TearDown() override { sk::AtlasCache::clear(); }

    // The frame shown, by its rectangle (frames are 8 pixels apart).
    static int frameShown(SpellView& view) { return view.currentSprite()->getTextureRect().left / 8; }

    fxtest::ScratchFolder folder_{"spell-view"};
    std::string path_ = folder_ / "ten";
};

TEST_F(SpellViewTest, StartsOnItsCellWithTheDefaults)
{
    SpellView view(3, -2);
    EXPECT_EQ(view.cellX, 3);
    EXPECT_EQ(view.cellY, -2);
    EXPECT_FLOAT_EQ(view.positionX, 3.0f);
    EXPECT_FLOAT_EQ(view.positionY, -2.0f);
    EXPECT_FLOAT_EQ(view.fps, 24.0f);
    EXPECT_TRUE(view.topLayer);
    EXPECT_FALSE(view.additive);
    EXPECT_EQ(view.currentSprite(), nullptr) << "no atlas yet";
    EXPECT_TRUE(view.isFinished());
}

TEST_F(SpellViewTest, NonLoopingViewHoldsItsLastFrameAndFinishesAfterEveryFrame)
{
    SpellView view(0, 0);
    ASSERT_TRUE(view.setAnimation(path_));
    EXPECT_EQ(frameShown(view), 0);
    view.update(0.370f);
    EXPECT_EQ(frameShown(view), 8);
    view.update(0.006f);
    EXPECT_EQ(frameShown(view), 9) << "last frame from 0.375 s on";
    EXPECT_FALSE(view.isFinished());
    // Brings the total time just past 10/24 s.
    view.update(10.0f / 24.0f - 0.376f + 0.0001f);
    EXPECT_TRUE(view.isFinished()) << "finished from 10/24 s on";
    view.update(5.0f);
    EXPECT_EQ(frameShown(view), 9);
}

TEST_F(SpellViewTest, LoopingViewStartsAgainAndNeverFinishes)
{
    SpellView view(0, 0);
    ASSERT_TRUE(view.setAnimation(path_));
    view.loop = true;
    // Just past 10/24 s, a looping view wraps to frame 0. Adding 3/24 s gives 3.02 frames, which
    // shows frame 3.
    view.update(10.0f / 24.0f + 0.001f);
    EXPECT_EQ(frameShown(view), 0);
    view.update(3.0f / 24.0f);
    EXPECT_EQ(frameShown(view), 3);
    EXPECT_FALSE(view.isFinished());
}

TEST_F(SpellViewTest, SpriteTakesAnchorScaleRotationAndColour)
{
    // Replaces the atlas description with one region. The cache is then cleared so this
    // description is read instead of the cached one.
    fxtest::writeText(path_ + ".txt", "r\n  xy: 8, 0\n  size: 8, 6\n  orig: 20, 10\n  offset: 4, 1\n");
    sk::AtlasCache::clear();
    SpellView view(0, 0);
    ASSERT_TRUE(view.setAnimation(path_));
    // With orig 20 by 10 and offset 4, the expected origin is (0.5 times 20 minus 4, 1 times 10
    // minus 3), which is (6, 7).
    view.anchorX = 0.5f;
    view.anchorY = 1.0f;
    view.scale = 2.0f;
    view.rotation = 30.0f;
    view.color = sf::Color(10, 20, 30, 40);
    const sf::Sprite* sprite = view.currentSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureRect(), sf::IntRect(8, 0, 8, 6));
    // offset y from the top: 10 - 1 - 6 = 3.
    EXPECT_EQ(sprite->getOrigin(), sf::Vector2f(0.5f * 20 - 4, 1.0f * 10 - 3));
    EXPECT_EQ(sprite->getScale(), sf::Vector2f(2.0f, 2.0f));
    EXPECT_FLOAT_EQ(sprite->getRotation(), 30.0f);
    EXPECT_EQ(sprite->getColor(), sf::Color(10, 20, 30, 40));
}

TEST_F(SpellViewTest, AtlasWithoutFramesShowsNothing)
{
    SpellView view(0, 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(view.setAnimation(folder_ / "missing"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(view.currentSprite(), nullptr);
    EXPECT_TRUE(view.isFinished());
}

TEST_F(SpellViewTest, SettingAnAnimationStartsItsTimeAgain)
{
    SpellView view(0, 0);
    ASSERT_TRUE(view.setAnimation(path_));
    view.update(0.2f);
    ASSERT_TRUE(view.setAnimation(path_));
    EXPECT_FLOAT_EQ(view.time, 0.0f);
}

} // namespace
