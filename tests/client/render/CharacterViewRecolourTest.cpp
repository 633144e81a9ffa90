// The recolouring shader of the character views: the parts that the mask marks
// take the armour, hair and skin colours, with the drawing's shading kept, and
// everything else stays as drawn.

#include "client/render/CharacterModelFactory.h"
#include "client/render/CharacterView.h"
#include "client/shell/Palette.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

sf::Glsl::Vec4 normalised(sf::Color color) { return sf::Glsl::Vec4(color); }

void expectNear(sf::Color actual, sf::Color expected, const std::string& what)
{
    const int tolerance = 4;
    EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << what << " red " << int(actual.r);
    EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << what << " green " << int(actual.g);
    EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << what << " blue " << int(actual.b);
    EXPECT_EQ(actual.a, expected.a) << what;
}

TEST(CharacterViewRecolour, MaskedPartsTakeTheirColoursAndTheRestStaysAsDrawn)
{
    if (!sf::Shader::isAvailable()) {
        GTEST_SKIP() << "no shader support on this display";
    }
    sf::Shader shader;
    ASSERT_TRUE(shader.loadFromFile("./assets/shaders/vertex.vert", "./assets/shaders/fragment.frag"));

    // Columns: armour, hair, skin (mid grey, so they take the colour exactly),
    // a dark armour pixel, an unmasked red pixel, a transparent pixel.
    const sf::Color grey(128, 128, 128);
    sf::Image sheet;
    sheet.create(6, 1, grey);
    sheet.setPixel(3, 0, sf::Color(64, 64, 64));
    sheet.setPixel(4, 0, sf::Color(200, 30, 30));
    sheet.setPixel(5, 0, sf::Color(0, 0, 0, 0));
    sf::Image mask;
    mask.create(6, 1, sf::Color(0, 0, 0, 0));
    mask.setPixel(0, 0, sf::Color(255, 0, 0));
    mask.setPixel(1, 0, sf::Color(0, 255, 0));
    mask.setPixel(2, 0, sf::Color(0, 0, 255));
    mask.setPixel(3, 0, sf::Color(255, 0, 0));
    mask.setPixel(5, 0, sf::Color(255, 0, 0));

    sf::Texture sheetTexture;
    sf::Texture maskTexture;
    ASSERT_TRUE(sheetTexture.loadFromImage(sheet));
    ASSERT_TRUE(maskTexture.loadFromImage(mask));

    const sf::Color armour(40, 90, 220);
    const sf::Color hair(108, 70, 35);
    const sf::Color skin(202, 165, 150);
    // Only the four uniforms the renderer sets: the sheet is the texture
    // being drawn, which the sampler "texture" reads from unit 0.
    shader.setUniform("mask", maskTexture);
    shader.setUniform("color1", normalised(armour));
    shader.setUniform("color2", normalised(hair));
    shader.setUniform("color3", normalised(skin));

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(6, 1));
    target.clear(sf::Color(0, 0, 0, 0));
    sf::RenderStates states;
    states.shader = &shader;
    states.blendMode = sf::BlendNone;
    target.draw(sf::Sprite(sheetTexture), states);
    target.display();
    const sf::Image result = target.getTexture().copyToImage();

    expectNear(result.getPixel(0, 0), armour, "armour");
    expectNear(result.getPixel(1, 0), hair, "hair");
    expectNear(result.getPixel(2, 0), skin, "skin");
    expectNear(result.getPixel(3, 0), sf::Color(20, 45, 110), "shaded armour keeps its shadow");
    expectNear(result.getPixel(4, 0), sf::Color(200, 30, 30), "unmasked pixel");
    EXPECT_EQ(result.getPixel(5, 0).a, 0) << "transparency is kept";
}

} // namespace

namespace {

// Draws every class in both team colours, through the shader as the renderer
// does, and saves the picture in the build folder for a person to look at.
TEST(CharacterViewRecolour, ShippedClassesInBothTeamColoursAreSavedForReview)
{
    if (!sf::Shader::isAvailable()) {
        GTEST_SKIP() << "no shader support on this display";
    }
    sf::Shader shader;
    ASSERT_TRUE(shader.loadFromFile("./assets/shaders/vertex.vert", "./assets/shaders/fragment.frag"));
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(8 * 110, 2 * 130));
    target.clear(sf::Color(60, 70, 60));
    for (int team = 1; team <= 2; ++team) {
        for (int classId = 1; classId <= 4; ++classId) {
            auto model = sk::CharacterModelFactory::instance().create(nullptr, classId, team, 0, 0);
            testing::internal::CaptureStdout();
            sk::CharacterView view(*model);
            testing::internal::GetCapturedStdout();
            for (int facing = 0; facing < 2; ++facing) {
                view.facing = facing == 0 ? 0 : 2;
                view.currentAction = 0;
                const auto& frames = view.frames(view.facing, 0);
                if (frames.empty()) {
                    continue;
                }
                sf::Sprite frame = frames[0];
                frame.setScale(frame.getScale().x * 0.4f, 0.4f);
                frame.setPosition(55.0f + 110.0f * static_cast<float>((classId - 1) * 2 + facing),
                                  120.0f + 130.0f * static_cast<float>(team - 1));
                const sk::battle::Rgb colour = sk::Palette::teamColor(team);
                shader.setUniform("mask", *view.currentMask());
                shader.setUniform("color1", normalised(sf::Color(colour[0], colour[1], colour[2])));
                shader.setUniform("color2", normalised(sf::Color(108, 70, 35)));
                shader.setUniform("color3", normalised(sf::Color(202, 165, 150)));
                target.draw(frame, &shader);
            }
        }
    }
    target.display();
    const char* binary = std::getenv("SK_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    EXPECT_TRUE(target.getTexture().copyToImage().saveToFile(std::string(binary) + "/render-fx-characters.png"));
}

} // namespace
