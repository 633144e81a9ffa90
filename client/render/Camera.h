#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

namespace sf {
class Window;
}

namespace sk {

class IsometricRenderer;

// The battle camera: a centre in map pixels, a target the centre eases
// towards while following, and a zoom (window size x zoom map pixels are
// shown, so values above 1 show more of the map). A plain value owned by its
// screen; main thread only.
class Camera {
public:
    static constexpr float kMinZoom = 0.5f;
    static constexpr float kMaxZoom = 2.0f;
    static constexpr float kWheelFactor = 1.12f;

    // Zoom 1, dragging off; the centre and target on the middle of a map of
    // that size (sizes below 1 count as 1). Following is left as it is.
    void centerOnMap(int width, int height);
    // centerOnMap, then (when the window has a size) the zoom at which the
    // map's bounding box plus 80 pixels of height fits the window, times the
    // factor, kept within the zoom limits.
    void fitMap(int width, int height, sf::Vector2u windowSize, float factor);
    // Centre and target on a cell position, clamped to the map.
    void centerOn(float x, float y);
    void setZoom(float value);
    // Only while following and not dragging.
    void setTarget(float x, float y);
    // Eases the centre towards the target while following.
    void update(float dt);
    // Wheel zoom around the cursor and right-button drag; true when the event
    // was used.
    bool handleEvent(const sf::Event& event, const sf::Window& window);
    bool handleEvent(const sf::Event& event, sf::Vector2u windowSize);
    // Hands the centre and zoom to the renderer and switches its camera mode on.
    void applyTo(IsometricRenderer& renderer) const;
    // Keeps the centre inside the map's bounding box.
    void clampToMap();

    int mapWidth = 1;
    int mapHeight = 1;
    sf::Vector2f center{0.0f, 0.0f};
    sf::Vector2f target{0.0f, 0.0f};
    float zoom = 1.0f;
    bool following = false;
    bool dragging = false;
    sf::Vector2i lastDrag{0, 0};
};

} // namespace sk
