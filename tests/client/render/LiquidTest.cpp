/*
 * Checks the per-cell values handed to the liquid shader and the texture that holds water
 * reflections. liquidUniforms takes a cell, its projected centre, a lava flag, whether the
 * reflection pass drew, and a neighbour test. From these it yields shore flags, the surface point,
 * half sizes, a reflection strength and a lava value. WaterReflections owns the render texture and
 * offers a 1 x 1 blank to sample whenever there is no reflection.
 */
#include "client/render/IsoProjection.h"
#include "client/render/IsometricRenderer.h"
#include "client/render/Liquids.h"
#include "client/render/WaterReflections.h"

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/TileSet.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using sk::LiquidUniforms;

// Shore flags in the order +x, -x, +y, -y.
void expectShore(const LiquidUniforms& u, float px, float mx, float py, float my)
{
    // A flag of 1 marks a side whose neighbour is not liquid.
    EXPECT_FLOAT_EQ(u.shore.x, px);
    EXPECT_FLOAT_EQ(u.shore.y, mx);
    EXPECT_FLOAT_EQ(u.shore.z, py);
    EXPECT_FLOAT_EQ(u.shore.w, my);
}

// Liquid is whatever the set holds, so these cases need no map.
LiquidUniforms uniformsAt(int x, int y, const std::set<std::pair<int, int>>& liquid, bool lava, bool drawn)
{
    return sk::liquidUniforms(x, y, sk::isoProject(static_cast<float>(x), static_cast<float>(y)), lava, drawn,
                              [&](int nx, int ny) { return liquid.count({nx, ny}) > 0; });
}

TEST(LiquidTest, sidesBorderingDryLandAreShores)
{
    // A pond of (1, 1), (2, 1) and (1, 2): (1, 1) has liquid on +x and +y.
    const std::set<std::pair<int, int>> pond = {{1, 1}, {2, 1}, {1, 2}};
    const LiquidUniforms u = uniformsAt(1, 1, pond, false, false);
    expectShore(u, 0, 1, 0, 1);
    // For (2, 1), the neighbours (3, 1), (2, 2) and (2, 0) are dry and only (1, 1) on -x is
    // liquid, which gives 1, 0, 1, 1.
    expectShore(uniformsAt(2, 1, pond, false, false), 1, 0, 1, 1);
    // Cell (120, 120) of the projection, surface a little lower and left.
    const LiquidUniforms at21 = uniformsAt(2, 1, pond, false, false);
    // isoProject(2, 1) is (120, 120); the surface sits 1.5 pixels left of it and 7 pixels lower,
    // at (118.5, 127).
    EXPECT_EQ(at21.surface, sf::Glsl::Vec2(120 - 1.5f, 120 + 7.0f));
    EXPECT_EQ(at21.half, sf::Glsl::Vec2(56, 28));
}

TEST(LiquidTest, lavaNeverReflectsAndWaterOnlyWhenThePassDrew)
{
    const std::set<std::pair<int, int>> pond = {{0, 0}};
    EXPECT_FLOAT_EQ(uniformsAt(0, 0, pond, false, true).reflectionStrength, 0.45f);
    // Water reflects at 0.45 only when the reflection pass drew this frame.
    EXPECT_FLOAT_EQ(uniformsAt(0, 0, pond, false, false).reflectionStrength, 0.0f);
    const LiquidUniforms lava = uniformsAt(0, 0, pond, true, true);
    EXPECT_FLOAT_EQ(lava.reflectionStrength, 0.0f);
    EXPECT_FLOAT_EQ(lava.lava, 1.0f);
}

TEST(LiquidTest, mapEdgesAreShoresAndOffMapIsNotLiquid)
{
    sk::Map map(3, 2, 900);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            map.setTile(x, y, "water");
        }
    }
    // The off-map cells (-1, 0) and (3, 0) are not liquid, although every cell on the map is
    // water.
    EXPECT_TRUE(sk::IsometricRenderer::isLiquid(map, 0, 0));
    EXPECT_FALSE(sk::IsometricRenderer::isLiquid(map, -1, 0));
    EXPECT_FALSE(sk::IsometricRenderer::isLiquid(map, 3, 0));
    // For (0, 1) on a 3 x 2 map, +x (1, 1) and -y (0, 0) are water, while (-1, 1) and (0, 2) lie
    // off the map and so count as shore.
    const LiquidUniforms corner = sk::liquidUniforms(0, 1, sk::isoProject(0, 1), false, false, [&](int x, int y) {
        return sk::IsometricRenderer::isLiquid(map, x, y);
    });
    // -x and +y lie off the map.
    expectShore(corner, 0, 1, 1, 0);

    map.setTile(1, 0, "grass");
    EXPECT_FALSE(sk::IsometricRenderer::isLiquid(map, 1, 0));
}

TEST(LiquidTest, onlyTheLavaShaderNameIsLava)
{
    sk::TileDef def;
    def.shader = "lava";
    EXPECT_TRUE(sk::isLava(def));
    // The match is exact: a change of case or a trailing space means not lava, and an empty name
    // is not lava either.
    for (const char* other : {"water", "Lava", "", "lava "}) {
        def.shader = other;
        EXPECT_FALSE(sk::isLava(def)) << other;
    }
}

class LiquidReflectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!rendertest::hasDisplay()) {
            GTEST_SKIP() << "needs a display";
        }
    }
};

TEST_F(LiquidReflectionTest, shaderAlwaysGetsALiveTextureEvenWhenReflectionsAreOff)
{
    // When built disabled, prepare refuses and no render texture is made, yet a 1 x 1 texture is
    // still there to sample.
    sk::WaterReflections off(false);
    EXPECT_FALSE(off.prepare({64, 32}));
    EXPECT_EQ(off.target(), nullptr);
    EXPECT_EQ(off.sampled().getSize(), sf::Vector2u(1, 1));

    sk::WaterReflections reflections(true);
    EXPECT_EQ(reflections.sampled().getSize(), sf::Vector2u(1, 1));
    ASSERT_TRUE(reflections.prepare({64, 32}));
    // After prepare, the sampled texture is the reflection target at the requested size.
    EXPECT_EQ(reflections.sampled().getSize(), sf::Vector2u(64, 32));
    // Turned off: the reflection is gone and the shader samples the blank.
    reflections.disable();
    EXPECT_FALSE(reflections.enabled());
    EXPECT_EQ(reflections.target(), nullptr);
    EXPECT_EQ(reflections.sampled().getSize(), sf::Vector2u(1, 1));
    EXPECT_FALSE(reflections.prepare({64, 32}));
}

TEST_F(LiquidReflectionTest, zeroSizedWindowSkipsAFrameWithoutTurningReflectionsOff)
{
    sk::WaterReflections reflections(true);
    testing::internal::CaptureStdout();
    // A zero width or height makes prepare return false without printing anything and without
    // turning reflections off.
    EXPECT_FALSE(reflections.prepare({0, 720}));
    EXPECT_FALSE(reflections.prepare({1280, 0}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(reflections.enabled());
    ASSERT_TRUE(reflections.prepare({80, 40}));
    EXPECT_EQ(reflections.target()->getSize(), sf::Vector2u(80, 40));
}

TEST_F(LiquidReflectionTest, textureFollowsTheWindowSize)
{
    sk::WaterReflections reflections(true);
    ASSERT_TRUE(reflections.prepare({80, 40}));
    const sf::RenderTexture* first = reflections.target();
    ASSERT_TRUE(reflections.prepare({80, 40}));
    // Preparing with the same size again keeps the same texture object; a new size resizes it, and
    // the sampled texture follows.
    EXPECT_EQ(reflections.target(), first);
    ASSERT_TRUE(reflections.prepare({120, 50}));
    EXPECT_EQ(reflections.target()->getSize(), sf::Vector2u(120, 50));
    EXPECT_EQ(reflections.sampled().getSize(), sf::Vector2u(120, 50));
}

} // namespace
