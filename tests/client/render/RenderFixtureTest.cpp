// Draws small and shipped maps under the virtual display, checks the pixels
// whose colour is known in advance and saves screenshots to look at.
#include "client/render/IsometricRenderer.h"

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/content/TileSet.h"
#include "client/render/BattleFx.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/Camera.h"
#include "client/render/CellColorator.h"
#include "client/render/CharacterModelFactory.h"
#include "client/render/IsoProjection.h"
#include "client/render/OverlaySprite.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const sf::Color kClear(12, 34, 56);
const sf::Color kMagenta(255, 0, 255);

// Highlights one ground cell and the chasm, which must stay bare.
struct PaintEverything : sk::CellColorator {
    virtual ~PaintEverything() = default;
    sf::Color tintColor(const sk::MapCell&) override { return sf::Color::White; }
    sf::Color overlayColor(const sk::MapCell& cell) override
    {
        const bool chasm = cell.position.x <= 1 && cell.position.y <= 1;
        const bool marked = cell.position.x == 2 && cell.position.y == 4;
        return chasm || marked ? sf::Color(40, 220, 60, 100) : sf::Color(0, 0, 0, 0);
    }
    bool isHatched(const sk::MapCell& cell) override { return cell.position.x <= 1 && cell.position.y <= 1; }
};

class RenderFixtureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!rendertest::hasDisplay()) {
            GTEST_SKIP() << "needs a display";
        }
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(900, 600), "Skarnel", sf::Style::None);
    }

    // Draws one frame like the battle screen does and returns the picture.
    sf::Image frame(sk::IsometricRenderer& renderer, const sk::Map& map,
                    const std::vector<sk::BaseCharacterModel*>& models,
                    const sk::IsometricRenderer::EffectViews& effects = {})
    {
        window->clear(kClear);
        renderer.render(map, models, effects, 1.0f / 60.0f);
        sf::Image picture = rendertest::capture(*window);
        window->display();
        return picture;
    }

    void save(const sf::Image& picture, const std::string& name)
    {
        const std::filesystem::path path = rendertest::screenshotFolder() / name;
        EXPECT_TRUE(picture.saveToFile(path.string())) << path;
    }

    std::unique_ptr<sf::RenderWindow> window;
};

// A 7 x 6 map with every kind of tile: ground, tall and low obstacles, water,
// spring and lava, an empty chasm, a cell without a tile id (legacy grass)
// and, in the front corner, a tile id that the tileset does not know.
std::unique_ptr<sk::Map> fixtureMap()
{
    auto map = std::make_unique<sk::Map>(7, 6, 990);
    const char* rows[6][7] = {
        {"chasm", "chasm", "grass_flowers", "tree", "dirt", "water", "spring"},
        {"chasm", "chasm", "sand", "flagstone", "water", "water", "ash"},
        {"embers", "tall_grass", "grass", "tree", "pillar", "ice_rock", "crate"},
        {"low_wall", "stone", "flagstone", "dirt", "sand", "grass_flowers", "dirt"},
        {"lava", "lava", "", "ash", "snow", "embers", "tall_grass"},
        {"lava", "water", "grass_flowers", "flagstone", "dirt", "sand", "no_such_tile"},
    };
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 7; ++x) {
            if (*rows[y][x] != '\0') {
                map->setTile(x, y, rows[y][x]);
            }
        }
    }
    return map;
}

sf::Texture blockTexture()
{
    sf::Image image;
    image.create(40, 56, sf::Color(150, 110, 70));
    for (unsigned x = 0; x < 40; ++x) {
        image.setPixel(x, 0, sf::Color(90, 60, 40));
    }
    sf::Texture texture;
    texture.loadFromImage(image);
    return texture;
}

TEST_F(RenderFixtureTest, fixtureMapShowsThePixelsItCanPredict)
{
    const std::unique_ptr<sk::Map> map = fixtureMap();
    sk::IsometricRenderer renderer(window.get());
    PaintEverything colorator;
    renderer.colorator = &colorator;
    sk::Camera camera;
    camera.centerOnMap(map->width, map->height);
    camera.applyTo(renderer);

    auto mage = sk::CharacterModelFactory::instance().create(map.get(), 1, 1, 3, 3);
    auto warrior = sk::CharacterModelFactory::instance().create(map.get(), 4, 2, 5, 3);
    mage->name = "Aline";
    mage->maxHp = 40;
    mage->hp = 31;
    mage->ap = 6;
    mage->mp = 3;
    mage->shield = 8;
    warrior->name = "Brutus";
    warrior->colorTeam = 2;
    warrior->hp = 52;
    warrior->maxHp = 60;

    const sf::Texture block = blockTexture();
    sk::OverlaySprite wall;
    wall.x = 2;
    wall.y = 5;
    wall.texture = &block;
    wall.originX = 20;
    wall.originY = 50;
    wall.hp = 1;
    wall.maxHp = 4;
    wall.barHeight = 62;
    renderer.setOverlays({wall});

    testing::internal::CaptureStdout();
    const sf::Image picture = frame(renderer, *map, {mage.get(), warrior.get()});
    const std::string log = testing::internal::GetCapturedStdout();
    save(picture, "fixture.png");

    // The unknown tile id: the magenta diamond on its cell, no message (the
    // message is for a known tile whose picture is missing).
    const sf::Vector2u unknown = rendertest::pixelOf(*window, sk::isoProject(6, 5));
    EXPECT_EQ(picture.getPixel(unknown.x, unknown.y), kMagenta);
    EXPECT_EQ(picture.getPixel(unknown.x - 40, unknown.y + 3), kMagenta);
    EXPECT_EQ(log.find("no_such_tile"), std::string::npos) << log;

    // The chasm draws nothing, neither tile nor highlight nor hatching: the
    // window's clear colour shows.
    const sf::Vector2u chasm = rendertest::pixelOf(*window, sk::isoProject(0, 0));
    EXPECT_EQ(picture.getPixel(chasm.x, chasm.y), kClear);
    EXPECT_EQ(picture.getPixel(chasm.x + 20, chasm.y + 5), kClear);

    // The wall's bar: 1 of 4 hit points, a red bar 13.5 pixels long in its
    // dark frame, above everything.
    const sf::Vector2u bar = rendertest::pixelOf(*window, {(2.0f - 5.0f) * 60.0f + 60.0f - 27.0f,
                                                           (2.0f + 5.0f) * 30.0f + 30.0f - 62.0f});
    EXPECT_EQ(picture.getPixel(bar.x + 4, bar.y + 3), sf::Color(230, 80, 60));
    EXPECT_EQ(picture.getPixel(bar.x + 12, bar.y + 6), sf::Color(230, 80, 60));
    const sf::Color frameColour = picture.getPixel(bar.x + 30, bar.y + 3);
    EXPECT_LT(frameColour.r, 70);
    EXPECT_LT(frameColour.g, 70);

    // The wall itself (no character behind it) is drawn opaque.
    const sf::Vector2u wallPixel = rendertest::pixelOf(*window, sk::isoProject(2, 5) + sf::Vector2f(0, -20));
    EXPECT_EQ(picture.getPixel(wallPixel.x, wallPixel.y), sf::Color(150, 110, 70));

    // A close look at the pond, the lava and the fighters' reflections.
    warrior->cellX = 4;
    warrior->cellY = 0;
    warrior->positionX = 4.0f;
    warrior->positionY = 0.0f;
    camera.setZoom(0.5f);
    camera.centerOn(4.5f, 0.5f);
    camera.applyTo(renderer);
    renderer.time = 1.3f;
    frame(renderer, *map, {mage.get(), warrior.get()});
    save(frame(renderer, *map, {mage.get(), warrior.get()}), "fixture-pond.png");
    camera.centerOn(0.5f, 4.5f);
    camera.applyTo(renderer);
    save(frame(renderer, *map, {mage.get(), warrior.get()}), "fixture-lava.png");
}

int distance(sf::Color a, sf::Color b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(RenderFixtureTest, wallsInFrontOfACharacterOpenAroundItButNotElsewhere)
{
    // Nothing but the chasm, so every pixel not drawn is the clear colour.
    sk::Map map(6, 6, 992);
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            map.setTile(x, y, "chasm");
        }
    }
    const sf::Color wallColour(200, 50, 50);
    sf::Image image;
    image.create(60, 200, wallColour);
    sf::Texture texture;
    texture.loadFromImage(image);
    sk::OverlaySprite wall;
    wall.x = 3;
    wall.y = 3;
    wall.texture = &texture;
    wall.originX = 30;
    wall.originY = 190;

    auto hidden = sk::CharacterModelFactory::instance().create(&map, 2, 1, 2, 2);
    // A character in front of the wall (a later diagonal, off to the side)
    // opens nothing in it.
    auto front = sk::CharacterModelFactory::instance().create(&map, 3, 2, 5, 3);
    sk::IsometricRenderer renderer(window.get());
    renderer.setOverlays({wall});

    const sf::Vector2f holeCentre = sk::isoProject(2, 2) - sf::Vector2f(0, 30);
    const sf::Vector2f wallBase = sk::isoProject(3, 3) - sf::Vector2f(0, 5);

    const sf::Image open = frame(renderer, map, {hidden.get(), front.get()});
    save(open, "seethrough.png");
    const sf::Vector2u hole = rendertest::pixelOf(*window, holeCentre);
    const sf::Color seen = open.getPixel(hole.x, hole.y);
    // The character behind (or the clear colour around it) shows through.
    EXPECT_GT(distance(seen, wallColour), 80) << "the wall is not opened";
    const sf::Vector2u base = rendertest::pixelOf(*window, wallBase);
    EXPECT_EQ(open.getPixel(base.x, base.y), wallColour);

    renderer.seeThroughEnabled = false;
    const sf::Image closed = frame(renderer, map, {hidden.get(), front.get()});
    EXPECT_EQ(closed.getPixel(hole.x, hole.y), wallColour);

    // Only the character in front: the wall stays whole.
    renderer.seeThroughEnabled = true;
    const sf::Image whole = frame(renderer, map, {front.get()});
    EXPECT_EQ(whole.getPixel(hole.x, hole.y), wallColour);
}

// The shipped tournament maps with two fighters a side (and a few effects when
// the catalogue is there): the first pictures of the game a player sees.
TEST_F(RenderFixtureTest, shippedTournamentMapsWithFourFighters)
{
    window = std::make_unique<sf::RenderWindow>(sf::VideoMode(1280, 720), "Skarnel", sf::Style::None);
    BattleFx fx;
    const bool effects = fx.loadCatalogue("./assets/spellsprites/effects.json", nullptr, "./");
    const char* names[4] = {"Aline", "Bastien", "Cyrielle", "Dorian"};
    int drawn = 0;
    for (int id = 1; id <= 8; ++id) {
        const std::unique_ptr<sk::Map> map = sk::MapLibrary::instance().load(id);
        if (!map || !map->tournament) {
            continue;
        }
        std::vector<sk::battle::Cell> starts[2];
        for (const sk::MapCell& cell : map->cells) {
            if (cell.team == 1 || cell.team == 2) {
                starts[cell.team - 1].push_back(cell.position);
            }
        }
        ASSERT_GE(starts[0].size(), 2u) << "map " << id;
        ASSERT_GE(starts[1].size(), 2u) << "map " << id;

        std::vector<std::unique_ptr<sk::BaseCharacterModel>> owned;
        std::vector<sk::BaseCharacterModel*> models;
        for (int i = 0; i < 4; ++i) {
            const sk::battle::Cell cell = starts[i % 2][static_cast<std::size_t>(i / 2)];
            auto model = sk::CharacterModelFactory::instance().create(map.get(), i + 1, i % 2 + 1, cell.x, cell.y);
            model->colorTeam = i % 2 + 1;
            model->name = names[i];
            model->maxHp = 50;
            model->hp = 50 - 9 * i;
            model->ap = 6;
            model->mp = 3;
            model->shield = i == 2 ? 12 : 0;
            models.push_back(model.get());
            owned.push_back(std::move(model));
        }
        if (effects) {
            fx.clear();
            int placed = 0;
            for (const auto& [name, spec] : fx.catalogue()) {
                if (placed == 4) {
                    break;
                }
                const sk::BaseCharacterModel& near = *models[static_cast<std::size_t>(placed)];
                if (BattleFx::Instance* instance =
                        fx.spawn(name, {static_cast<float>(near.cellX), static_cast<float>(near.cellY)}, 0.0f)) {
                    instance->view->loop = true;
                    ++placed;
                }
            }
            fx.update(0.3f);
        }
        sk::IsometricRenderer renderer(window.get());
        sk::Camera camera;
        camera.fitMap(map->width, map->height, window->getSize(), 1.0f);
        camera.applyTo(renderer);
        renderer.time = 2.0f;
        std::vector<sk::AbstractSpellView<sf::Sprite*>*> views;
        fx.collectViews(views);
        frame(renderer, *map, models, views);
        const sf::Image picture = frame(renderer, *map, models, views);
        save(picture, "map" + std::to_string(id) + ".png");
        ++drawn;
        // The views go before their models.
        fx.clear();
    }
    EXPECT_GE(drawn, 5);
}

} // namespace
