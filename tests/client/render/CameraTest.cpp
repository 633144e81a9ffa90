/*
 * Checks the Camera's map bounds, zoom and event handling. centerOnMap or fitMap set it up for a
 * map size. handleEvent takes wheel, right-button, mouse-move, focus and other events and returns
 * whether it used them. While following, setTarget and update ease the centre towards a cell, and
 * each change of centre shown here is kept inside a box around the projected map.
 */
#include "client/render/Camera.h"

#include "client/render/IsoProjection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sk::Camera;

// This window size goes with every event; its half, (640, 360), is the pixel under the centre.
const sf::Vector2u kWindow{1280, 720};

sf::Event wheel(float delta, int x, int y, sf::Mouse::Wheel which = sf::Mouse::VerticalWheel)
{
    sf::Event e{};
    e.type = sf::Event::MouseWheelScrolled;
    e.mouseWheelScroll = {which, delta, x, y};
    return e;
}

sf::Event button(sf::Event::EventType type, sf::Mouse::Button b, int x, int y)
{
    sf::Event e{};
    e.type = type;
    e.mouseButton = {b, x, y};
    return e;
}

sf::Event move(int x, int y)
{
    sf::Event e{};
    e.type = sf::Event::MouseMoved;
    e.mouseMove = {x, y};
    return e;
}

// The map point shown under a window pixel.
sf::Vector2f mapPointUnder(const Camera& camera, sf::Vector2i pixel)
{
    // At zoom z each window pixel covers z map units, counted from the window's middle: pixel
    // (900, 200) shows (center.x + 260 z, center.y - 160 z).
    return {camera.center.x + (static_cast<float>(pixel.x) - kWindow.x * 0.5f) * camera.zoom,
            camera.center.y + (static_cast<float>(pixel.y) - kWindow.y * 0.5f) * camera.zoom};
}

TEST(CameraTest, newCameraHasTheDocumentedDefaults)
{
    const Camera camera;
    EXPECT_EQ(camera.mapWidth, 1);
    EXPECT_EQ(camera.mapHeight, 1);
    EXPECT_EQ(camera.center, sf::Vector2f(0, 0));
    EXPECT_EQ(camera.target, sf::Vector2f(0, 0));
    EXPECT_FLOAT_EQ(camera.zoom, 1.0f);
    EXPECT_FALSE(camera.following);
    EXPECT_FALSE(camera.dragging);
}

TEST(CameraTest, centerOnMapStoresAtLeastOneCellAndCentres)
{
    Camera camera;
    camera.following = true;
    camera.zoom = 1.7f;
    camera.dragging = true;
    // centerOnMap keeps the map at least 1 x 1, resets the zoom to 1 and ends any drag, but leaves
    // following as it was.
    camera.centerOnMap(0, -3);
    EXPECT_EQ(camera.mapWidth, 1);
    EXPECT_EQ(camera.mapHeight, 1);
    EXPECT_EQ(camera.center, sk::isoProject(0, 0));
    EXPECT_FLOAT_EQ(camera.zoom, 1.0f);
    EXPECT_FALSE(camera.dragging);
    EXPECT_TRUE(camera.following);

    camera.centerOnMap(15, 11);
    // A 15 x 11 map centres on cell (7, 5), and the target moves with the centre.
    EXPECT_EQ(camera.center, sk::isoProject(7.0f, 5.0f));
    EXPECT_EQ(camera.target, camera.center);
}

TEST(CameraTest, fitMapUsesTheLargerRatioWithinTheZoomLimits)
{
    struct Case {
        int w, h;
        sf::Vector2u window;
        float factor;
        float zoom;
    };
    const Case cases[] = {
        // (46 x 30 + 80) / 720 = 2.03 -> clamped to 2.
        {31, 15, kWindow, 1.0f, 2.0f},
        // max((30 x 30 + 80) / 720, 30 x 60 / 1280) = max(1.361, 1.406).
        {15, 15, kWindow, 1.0f, 1800.0f / 1280.0f},
        {15, 15, kWindow, 0.8f, 1800.0f / 1280.0f * 0.8f},
        // A 1 x 1 map gives about 0.19, kept at 0.5.
        {1, 1, kWindow, 1.0f, 0.5f},
        // No window size: the zoom stays 1.
        {15, 15, {0, 720}, 1.0f, 1.0f},
        {15, 15, {1280, 0}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Camera camera;
        // The factor scales the fitted zoom, and the 0.5 to 2 limits still apply to the result.
        camera.fitMap(c.w, c.h, c.window, c.factor);
        EXPECT_NEAR(camera.zoom, c.zoom, 1e-5) << c.w << "x" << c.h;
    }
}

TEST(CameraTest, setZoomKeepsWithinLimitsAndLeavesTheCentre)
{
    Camera camera;
    camera.center = {123, 45};
    // Zoom stays within 0.5 and 2; negative and NaN requests give 0.5 rather than passing through.
    const float values[][2] = {{0.1f, 0.5f}, {0.5f, 0.5f}, {0.7f, 0.7f}, {3.0f, 2.0f}, {-1.0f, 0.5f}, {std::nanf(""), 0.5f}};
    for (const auto& v : values) {
        camera.setZoom(v[0]);
        EXPECT_FLOAT_EQ(camera.zoom, v[1]) << v[0];
    }
    EXPECT_EQ(camera.center, sf::Vector2f(123, 45));
}

TEST(CameraTest, wheelZoomKeepsTheMapPointUnderTheCursor)
{
    Camera camera;
    camera.centerOnMap(31, 21);
    const sf::Vector2i cursor{900, 200};
    const sf::Vector2f before = mapPointUnder(camera, cursor);

    ASSERT_TRUE(camera.handleEvent(wheel(1.0f, cursor.x, cursor.y), kWindow));
    // A positive delta zooms in by dividing by 1.12; the centre moves so the map point under the
    // cursor stays put, and the target follows the centre.
    EXPECT_NEAR(camera.zoom, 1.0f / 1.12f, 1e-6);
    const sf::Vector2f after = mapPointUnder(camera, cursor);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_EQ(camera.target, camera.center);

    // A horizontal wheel zooms too; a delta of 0 zooms out.
    ASSERT_TRUE(camera.handleEvent(wheel(0.0f, cursor.x, cursor.y, sf::Mouse::HorizontalWheel), kWindow));
    EXPECT_NEAR(camera.zoom, 1.0f, 1e-5);
    EXPECT_NEAR(mapPointUnder(camera, cursor).x, before.x, 1e-3);
}

TEST(CameraTest, repeatedWheelStepsStopAtTheLimits)
{
    Camera camera;
    camera.centerOnMap(31, 21);
    for (int i = 0; i < 30; ++i) {
        camera.handleEvent(wheel(1.0f, 640, 360), kWindow);
    }
    // Thirty steps each way go far past both limits, so the zoom rests at 0.5 and then at 2.
    EXPECT_FLOAT_EQ(camera.zoom, 0.5f);
    for (int i = 0; i < 30; ++i) {
        camera.handleEvent(wheel(-1.0f, 640, 360), kWindow);
    }
    EXPECT_FLOAT_EQ(camera.zoom, 2.0f);
}

TEST(CameraTest, wheelNearTheEdgeKeepsTheCentreOnTheMap)
{
    Camera camera;
    camera.centerOnMap(5, 5);
    // Zooming in on the far top-left corner would move the centre off the map.
    for (int i = 0; i < 10; ++i) {
        camera.handleEvent(wheel(-1.0f, 0, 0), kWindow);
    }
    // The lower bounds of the centre box are x = -(height - 1) × 60 and y = 0, here -(5 - 1) × 60
    // = -240.
    EXPECT_GE(camera.center.x, -(5 - 1) * 60.0f);
    EXPECT_GE(camera.center.y, 0.0f);
}

TEST(CameraTest, rightDragMovesTheMapAndStopsFollowing)
{
    Camera camera;
    camera.centerOnMap(31, 21);
    camera.following = true;
    const sf::Vector2f start = camera.center;

    EXPECT_TRUE(camera.handleEvent(button(sf::Event::MouseButtonPressed, sf::Mouse::Right, 100, 100), kWindow));
    EXPECT_TRUE(camera.dragging);
    EXPECT_TRUE(camera.handleEvent(move(130, 90), kWindow));
    EXPECT_FALSE(camera.following);
    // The centre moves against the mouse, one map unit per pixel at zoom 1: a move of (+30, -10)
    // shifts it by (-30, +10), and the drag also ends following.
    EXPECT_FLOAT_EQ(camera.center.x, start.x - 30.0f);
    EXPECT_FLOAT_EQ(camera.center.y, start.y + 10.0f);
    EXPECT_EQ(camera.target, camera.center);

    // The left button neither starts nor ends a drag.
    EXPECT_FALSE(camera.handleEvent(button(sf::Event::MouseButtonPressed, sf::Mouse::Left, 1, 1), kWindow));
    EXPECT_FALSE(camera.handleEvent(button(sf::Event::MouseButtonReleased, sf::Mouse::Left, 1, 1), kWindow));
    EXPECT_TRUE(camera.dragging);
    EXPECT_TRUE(camera.handleEvent(button(sf::Event::MouseButtonReleased, sf::Mouse::Right, 1, 1), kWindow));
    EXPECT_FALSE(camera.dragging);
    // A move without a drag is not the camera's.
    EXPECT_FALSE(camera.handleEvent(move(500, 500), kWindow));
}

TEST(CameraTest, losingFocusEndsTheDragWithoutUsingTheEvent)
{
    Camera camera;
    camera.handleEvent(button(sf::Event::MouseButtonPressed, sf::Mouse::Right, 0, 0), kWindow);
    sf::Event lost{};
    lost.type = sf::Event::LostFocus;
    // LostFocus ends a drag but returns false, so other handlers still see it.
    EXPECT_FALSE(camera.handleEvent(lost, kWindow));
    EXPECT_FALSE(camera.dragging);
}

TEST(CameraTest, draggingFarPastTheEdgeStopsOnTheBoundingBox)
{
    Camera camera;
    camera.centerOnMap(10, 6);
    camera.handleEvent(button(sf::Event::MouseButtonPressed, sf::Mouse::Right, 0, 0), kWindow);
    camera.handleEvent(move(100000, 100000), kWindow);
    // For a 10 x 6 map the box runs from x = -(6 - 1) × 60 = -300 to (10 - 1) × 60 + 120 = 660,
    // and from y = 0 to (10 + 6 - 2) × 30 + 60 = 480.
    EXPECT_FLOAT_EQ(camera.center.x, -(6 - 1) * 60.0f);
    EXPECT_FLOAT_EQ(camera.center.y, 0.0f);
    camera.handleEvent(move(-100000, -100000), kWindow);
    EXPECT_FLOAT_EQ(camera.center.x, (10 - 1) * 60.0f + 120.0f);
    EXPECT_FLOAT_EQ(camera.center.y, (10 + 6 - 2) * 30.0f + 60.0f);
}

TEST(CameraTest, followingEasesTowardsTheTarget)
{
    Camera camera;
    camera.centerOnMap(20, 20);
    const sf::Vector2f start = camera.center;

    // Neither while not following nor while dragging does the target move.
    camera.setTarget(2, 3);
    EXPECT_EQ(camera.target, start);
    camera.following = true;
    camera.dragging = true;
    camera.setTarget(2, 3);
    EXPECT_EQ(camera.target, start);
    camera.dragging = false;

    camera.setTarget(2, 3);
    const sf::Vector2f goal = sk::isoProject(2, 3);
    EXPECT_EQ(camera.target, goal);
    camera.update(0.1f);
    // After 0.1 s the centre has covered 40% of the way to the target; a further 0.25 s ends
    // exactly on it, and once following is off, update no longer moves it.
    EXPECT_FLOAT_EQ(camera.center.x, start.x + (goal.x - start.x) * 0.4f);
    camera.update(0.25f);
    EXPECT_EQ(camera.center, goal);

    camera.following = false;
    camera.setTarget(9, 9);
    camera.update(1.0f);
    EXPECT_EQ(camera.center, goal);
}

TEST(CameraTest, centerOnClampsAndSetsTheTarget)
{
    Camera camera;
    camera.centerOnMap(8, 8);
    camera.centerOn(3, 4);
    // centerOn moves at once and sets the target too; a far-off cell is clamped to the box, so y
    // does not go below 0.
    EXPECT_EQ(camera.center, sk::isoProject(3, 4));
    EXPECT_EQ(camera.target, camera.center);
    camera.centerOn(-20, 0);
    EXPECT_FLOAT_EQ(camera.center.y, 0.0f);
}

TEST(CameraTest, otherEventsAreNotUsed)
{
    Camera camera;
    sf::Event key{};
    key.type = sf::Event::KeyPressed;
    key.key = {sf::Keyboard::A, false, false, false, false};
    // Key presses are not used by the camera and are left for other handlers.
    EXPECT_FALSE(camera.handleEvent(key, kWindow));
}

} // namespace
