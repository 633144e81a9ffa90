/*
 * Moves and zooms the battle camera in map pixels. centerOnMap and fitMap set it up for a map, and
 * handleEvent turns the wheel and right-button drags into zoom and pan. update eases the centre
 * towards the target that setTarget sets while following. Every move of the centre ends in
 * clampToMap, and direct moves copy the centre into the target so that easing never pulls it back.
 * applyTo hands the result to the renderer.
 */
#include "client/render/Camera.h"

#include "client/render/IsoProjection.h"
#include "client/render/IsometricRenderer.h"

#include <SFML/Window/Window.hpp>

#include <algorithm>

namespace sk {

namespace {

float clampZoom(float value)
{
    // Written so that anything not above the minimum, NaN included, becomes
    // the minimum.
    return value > Camera::kMinZoom ? std::min(value, Camera::kMaxZoom) : Camera::kMinZoom;
}

} // namespace

void Camera::centerOnMap(int width, int height)
{
    zoom = 1.0f;
    dragging = false;
    mapWidth = std::max(width, 1);
    mapHeight = std::max(height, 1);
    // Aims at the middle cell position, which falls between cells for an even size: a width of 10
    // gives 4.5.
    center = isoProject(static_cast<float>(mapWidth - 1) / 2.0f, static_cast<float>(mapHeight - 1) / 2.0f);
    target = center;
}

void Camera::fitMap(int width, int height, sf::Vector2u windowSize, float factor)
{
    centerOnMap(width, height);
    if (windowSize.x == 0 || windowSize.y == 0) {
        return;
    }
    // Worked example: a 10 by 10 map in a 1280 by 720 window gives byHeight (600 + 80) / 720 ≈
    // 0.944 and byWidth 1200 / 1280 ≈ 0.938, so the zoom is about 0.944 at factor 1.
    const auto sides = static_cast<float>(mapWidth + mapHeight);
    const float byHeight = (sides * 30.0f + 80.0f) / static_cast<float>(windowSize.y);
    const float byWidth = sides * 60.0f / static_cast<float>(windowSize.x);
    zoom = clampZoom(std::max(byHeight, byWidth) * factor);
}

void Camera::centerOn(float x, float y)
{
    center = isoProject(x, y);
    clampToMap();
    target = center;
}

void Camera::setZoom(float value)
{
    zoom = clampZoom(value);
}

void Camera::setTarget(float x, float y)
{
    if (following && !dragging) {
        target = isoProject(x, y);
    }
}

void Camera::update(float dt)
{
    if (!following) {
        return;
    }
    // Moves a share of the remaining distance each frame. At 60 frames per second t is about
    // 0.067, and any dt of 0.25 s or more snaps straight to the target.
    const float t = std::min(4.0f * dt, 1.0f);
    center.x += (target.x - center.x) * t;
    center.y += (target.y - center.y) * t;
    clampToMap();
}

bool Camera::handleEvent(const sf::Event& event, const sf::Window& window)
{
    return handleEvent(event, window.getSize());
}

bool Camera::handleEvent(const sf::Event& event, sf::Vector2u windowSize)
{
    switch (event.type) {
    case sf::Event::MouseWheelScrolled: {
        // A positive wheel delta divides the zoom by 1.12, which shows less of the map and so
        // zooms in.
        const float factor = event.mouseWheelScroll.delta > 0.0f ? 1.0f / kWheelFactor : kWheelFactor;
        const float oldZoom = zoom;
        const float newZoom = std::clamp(zoom * factor, kMinZoom, kMaxZoom);
        // Keeps the map point under the cursor where it is on screen.
        const float dx = static_cast<float>(event.mouseWheelScroll.x) - static_cast<float>(windowSize.x) * 0.5f;
        const float dy = static_cast<float>(event.mouseWheelScroll.y) - static_cast<float>(windowSize.y) * 0.5f;
        // The map point under the cursor sits at center + d * zoom, so shifting the centre by d *
        // (old - new) keeps that point where it was.
        center.x = center.x + dx * oldZoom - dx * newZoom;
        center.y = center.y + dy * oldZoom - dy * newZoom;
        zoom = newZoom;
        clampToMap();
        target = center;
        return true;
    }
    case sf::Event::MouseButtonPressed:
        if (event.mouseButton.button != sf::Mouse::Right) {
            return false;
        }
        dragging = true;
        lastDrag = {event.mouseButton.x, event.mouseButton.y};
        return true;
    case sf::Event::MouseButtonReleased:
        if (event.mouseButton.button != sf::Mouse::Right) {
            return false;
        }
        dragging = false;
        return true;
    case sf::Event::MouseMoved:
        if (!dragging) {
            return false;
        }
        // Dragging turns following off, and update then does nothing until the owner sets
        // following again.
        following = false;
        center.x -= static_cast<float>(event.mouseMove.x - lastDrag.x) * zoom;
        center.y -= static_cast<float>(event.mouseMove.y - lastDrag.y) * zoom;
        lastDrag = {event.mouseMove.x, event.mouseMove.y};
        clampToMap();
        target = center;
        return true;
    // A release may never arrive once focus is lost, so the drag ends here. Returning false lets
    // other handlers see the event too.
    case sf::Event::LostFocus:
        dragging = false;
        return false;
    default:
        return false;
    }
}

void Camera::applyTo(IsometricRenderer& renderer) const
{
    renderer.cameraMode = true;
    renderer.cameraCenter = center;
    renderer.zoom = zoom;
}

void Camera::clampToMap()
{
    const auto w = static_cast<float>(mapWidth);
    const auto h = static_cast<float>(mapHeight);
    // For a 10 by 10 map the centre stays within x from -540 to 660 and y from 0 to 600.
    center.x = std::min(std::max(center.x, -(h - 1.0f) * 60.0f), (w - 1.0f) * 60.0f + 120.0f);
    center.y = std::min(std::max(center.y, 0.0f), (w + h - 2.0f) * 30.0f + 60.0f);
}

} // namespace sk
