// The animated menu backgrounds: each fragment shader compiles and links with
// the shared vertex stage, draws a dark picture that is not flat, and moves
// with "time". Screenshots go to the build folder.

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct Picture {
    double meanLight = 0.0;   // 0..1
    double spread = 0.0;      // light of the brightest pixel minus the darkest
    sf::Image image;
};

Picture render(sf::Shader& shader, float seconds, unsigned width, unsigned height) {
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(width, height));
    shader.setUniform("time", seconds);
    shader.setUniform("resolution", sf::Glsl::Vec2(static_cast<float>(width), static_cast<float>(height)));
    target.clear(sf::Color::Magenta);
    sf::RectangleShape screen({static_cast<float>(width), static_cast<float>(height)});
    target.draw(screen, &shader);
    target.display();
    Picture picture;
    picture.image = target.getTexture().copyToImage();
    double lo = 1.0, hi = 0.0, sum = 0.0;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const sf::Color c = picture.image.getPixel(x, y);
            const double light = (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
            sum += light;
            lo = std::min(lo, light);
            hi = std::max(hi, light);
        }
    }
    picture.meanLight = sum / (width * height);
    picture.spread = hi - lo;
    return picture;
}

double difference(const sf::Image& a, const sf::Image& b) {
    double sum = 0.0;
    const sf::Vector2u size = a.getSize();
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    return sum / (3.0 * 255.0 * size.x * size.y);
}

class MenuBackground : public testing::TestWithParam<const char*> {};

TEST_P(MenuBackground, compilesAndDrawsACalmDarkAnimatedPicture) {
    if (!sf::Shader::isAvailable()) {
        GTEST_SKIP() << "no shader support on this display";
    }
    sf::Shader shader;
    ASSERT_TRUE(shader.loadFromFile("./assets/shaders/vertex.vert", std::string("./assets/shaders/") + GetParam()));

    const Picture start = render(shader, 0.f, 320, 180);
    const Picture later = render(shader, 12.f, 320, 180);
    // Dark behind the menus' panels, but not a flat fill, and never the
    // magenta underneath (the shader covers every pixel, opaque).
    EXPECT_LT(start.meanLight, 0.3);
    EXPECT_GT(start.meanLight, 0.01);
    EXPECT_GT(start.spread, 0.05);
    EXPECT_NE(start.image.getPixel(0, 0), sf::Color::Magenta);
    // It moves, slowly: twelve seconds change the picture, but not wholesale.
    const double moved = difference(start.image, later.image);
    EXPECT_GT(moved, 0.001);
    EXPECT_LT(moved, 0.2);
    // Any window size: the picture is laid out from "resolution".
    const Picture wide = render(shader, 3.f, 640, 160);
    EXPECT_LT(wide.meanLight, 0.3);

    if (const char* folder = std::getenv("SK_BINARY_DIR")) {
        render(shader, 20.f, 960, 540).image.saveToFile(std::string(folder) + "/menu-background-" + GetParam() + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(Shaders, MenuBackground, testing::Values("intro2.glsl", "animatedBackground2.glsl"));

} // namespace
