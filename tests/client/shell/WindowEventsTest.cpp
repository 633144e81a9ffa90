// The window events of the screens drawn in window pixels: after a resize, or when
// a fight's camera hands the window back, the view is the window's own rectangle,
// so that what the screen draws stays where its widgets are.

#include "client/shell/WindowEvents.h"
#include "client/ui/Gui.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdlib>

namespace {

// The tests skip when DISPLAY is unset or empty, because creating a render texture needs a
// graphics context.
bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

sf::Event resized(unsigned width, unsigned height) {
    sf::Event event;
    event.type = sf::Event::Resized;
    event.size = {width, height};
    return event;
}

// A pixel view matches the target's size, is centred at half of it and is not rotated: for
// 1600x900, the centre is (800, 450).
void expectPixelView(const sf::View& view, float width, float height) {
    EXPECT_EQ(view.getSize(), sf::Vector2f(width, height));
    EXPECT_EQ(view.getCenter(), sf::Vector2f(width / 2.f, height / 2.f));
    EXPECT_EQ(view.getRotation(), 0.f);
}

// The cases start from both the default view and a camera far from the origin, and both grow and
// shrink the window. The view must be replaced by the new rectangle, not kept or scaled from the
// old one.
TEST(WindowEvents, AResizeMakesTheViewTheNewWindowRectangleWhateverViewCameBefore) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1280, 720));
    ui::Gui gui(target);
    const sf::View camera(sf::Vector2f(3000.f, -200.f), sf::Vector2f(640.f, 360.f));
    const struct {
        const char* before;
        sf::View view;
        unsigned width;
        unsigned height;
    } cases[] = {
        {"window's own", target.getDefaultView(), 1600, 900},
        {"window's own", target.getDefaultView(), 1024, 768},
        {"a fight's camera", camera, 1600, 900},
        {"a fight's camera", camera, 800, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " to " + std::to_string(c.width) + "x" + std::to_string(c.height));
        target.setView(c.view);
        sk::takeWindowEvent(resized(c.width, c.height), target, gui);
        expectPixelView(target.getView(), static_cast<float>(c.width), static_cast<float>(c.height));
    }
}

// After the camera, the view must be 1280x720 with its centre at (640, 360).
TEST(WindowEvents, FittingTheViewGivesTheTargetItsOwnRectangle) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1280, 720));
    target.setView(sf::View(sf::Vector2f(3000.f, -200.f), sf::Vector2f(640.f, 360.f)));
    sk::fitViewToTarget(target);
    expectPixelView(target.getView(), 1280.f, 720.f);
}

} // namespace
