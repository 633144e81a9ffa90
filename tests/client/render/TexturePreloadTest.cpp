#include "BattleEngineLib/data/AssetPath.h"
#include "client/render/CharacterView.h"
#include "client/render/CharacterViewMap.h"
#include "client/render/TextureCache.h"

#include "FxTestFiles.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sk::TextureCache;

// A shipped character sheet and mask: real generated pictures, decoded both
// ways.
const char* const kShippedPictures[] = {"assets/Mage/bottomright-static-sheet.png",
                                        "assets/Mage/mask/topright-die-sheet.png"};

class ModelInFolder : public sk::BaseCharacterModel {
public:
    explicit ModelInFolder(std::string folder) : BaseCharacterModel(nullptr, 1, 0, 0), folder_(std::move(folder)) {}
    int classId() const override { return 1; }
    std::string assetFolder() const override { return folder_; }

private:
    std::string folder_;
};

// Runs each test in a scratch working folder with its own "assets/" folder
// (preloading takes only pictures under assets/), in a subfolder named after
// the test and its run so that its paths are new to the process-wide cache.
class TexturePreloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        repository_ = std::filesystem::current_path();
        std::filesystem::current_path(scratch_.path());
        static int runs = 0;
        assets_ = std::string("./assets/") + testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                  std::to_string(runs++) + "/";
        std::filesystem::create_directories(assets_);
    }
    void TearDown() override { std::filesystem::current_path(repository_); }

    // What the graphics library logs while `action` runs.
    template <typename Action>
    static std::string logOf(Action action)
    {
        std::ostringstream log;
        std::streambuf* original = sf::err().rdbuf(log.rdbuf());
        action();
        sf::err().rdbuf(original);
        return log.str();
    }

    static sf::Image pixels(const sf::Texture& texture) { return texture.copyToImage(); }

    fxtest::ScratchFolder scratch_{"texture-preload"};
    std::filesystem::path repository_;
    std::string assets_;
};

TEST_F(TexturePreloadTest, PreloadedPicturesEqualSinglyLoadedOnes)
{
    std::vector<std::string> preloaded;
    std::vector<std::string> single;
    for (int i = 0; i < 2; ++i) {
        const std::string from = (repository_ / kShippedPictures[i]).string();
        ASSERT_TRUE(std::filesystem::exists(from)) << from;
        preloaded.push_back(assets_ + "preloaded-" + std::to_string(i) + ".png");
        single.push_back(assets_ + "single-" + std::to_string(i) + ".png");
        std::filesystem::copy_file(from, preloaded.back());
        std::filesystem::copy_file(from, single.back());
    }
    // A small picture with distinct pixels as well.
    sf::Image drawn;
    drawn.create(5, 3, sf::Color(10, 20, 30));
    drawn.setPixel(4, 2, sf::Color(250, 1, 2, 128));
    drawn.setPixel(0, 1, sf::Color(0, 255, 0, 0));
    preloaded.push_back(assets_ + "preloaded-drawn.png");
    single.push_back(assets_ + "single-drawn.png");
    ASSERT_TRUE(drawn.saveToFile(preloaded.back()));
    ASSERT_TRUE(drawn.saveToFile(single.back()));

    EXPECT_EQ(logOf([&] { TextureCache::instance().preload(preloaded); }), "");
    for (std::size_t i = 0; i < preloaded.size(); ++i) {
        SCOPED_TRACE(preloaded[i]);
        ASSERT_TRUE(TextureCache::instance().contains(preloaded[i]));
        const sf::Image fromPreload = pixels(TextureCache::get(preloaded[i]));
        const sf::Image fromSingle = pixels(TextureCache::get(single[i]));
        ASSERT_EQ(fromPreload.getSize(), fromSingle.getSize());
        ASSERT_GT(fromPreload.getSize().x, 0u);
        const std::size_t bytes = std::size_t{4} * fromPreload.getSize().x * fromPreload.getSize().y;
        EXPECT_TRUE(std::equal(fromPreload.getPixelsPtr(), fromPreload.getPixelsPtr() + bytes,
                               fromSingle.getPixelsPtr()));
    }
    const sf::Image drawnBack = pixels(TextureCache::get(preloaded.back()));
    EXPECT_EQ(drawnBack.getPixel(4, 2), sf::Color(250, 1, 2, 128));
    EXPECT_EQ(drawnBack.getPixel(0, 1), sf::Color(0, 255, 0, 0));
    EXPECT_EQ(drawnBack.getPixel(2, 2), sf::Color(10, 20, 30));
}

TEST_F(TexturePreloadTest, CachedPathsAreNotReloadedAndRepeatsLoadOnce)
{
    const std::string cached = assets_ + "cached.png";
    const std::string fresh = assets_ + "fresh.png";
    fxtest::writePicture(cached, 12, 7);
    sf::Texture& before = TextureCache::get(cached);
    fxtest::writePicture(cached, 3, 3);
    fxtest::writePicture(fresh, 6, 2);

    TextureCache::instance().preload({cached, fresh, fresh, cached});
    EXPECT_EQ(&TextureCache::get(cached), &before);
    EXPECT_EQ(before.getSize(), sf::Vector2u(12, 7)) << "kept, not read again";

    sf::Texture& loaded = TextureCache::get(fresh);
    EXPECT_EQ(loaded.getSize(), sf::Vector2u(6, 2));
    fxtest::writePicture(fresh, 9, 9);
    TextureCache::instance().preload({fresh});
    EXPECT_EQ(&TextureCache::get(fresh), &loaded);
    EXPECT_EQ(loaded.getSize(), sf::Vector2u(6, 2));
}

TEST_F(TexturePreloadTest, FailedPicturesLogAsTheSingleLoadAndStayCachedEmpty)
{
    struct Case {
        const char* name;
        const char* content; // null: no file at all
    };
    const Case cases[] = {{"missing", nullptr}, {"corrupt", "not a picture"}, {"empty", ""}};
    std::vector<std::string> preloaded;
    std::string expected;
    for (const Case& c : cases) {
        const std::string single = assets_ + "single-" + c.name + ".png";
        preloaded.push_back(assets_ + "preloaded-" + c.name + ".png");
        if (c.content != nullptr) {
            fxtest::writeText(single, c.content);
            fxtest::writeText(preloaded.back(), c.content);
        }
        std::string line = logOf([&] { TextureCache::get(single); });
        ASSERT_NE(line, "") << c.name;
        // The same line with the other file name.
        line.replace(line.find(single), single.size(), preloaded.back());
        expected += line;
    }
    // A good picture among them changes nothing.
    const std::string good = assets_ + "good.png";
    fxtest::writePicture(good, 4, 4);
    preloaded.insert(preloaded.begin() + 1, good);

    EXPECT_EQ(logOf([&] { TextureCache::instance().preload(preloaded); }), expected) << "each once, in list order";
    EXPECT_EQ(TextureCache::get(good).getSize(), sf::Vector2u(4, 4));
    for (const std::string& path : preloaded) {
        if (path == good) {
            continue;
        }
        ASSERT_TRUE(TextureCache::instance().contains(path)) << path;
        fxtest::writePicture(path, 4, 4);
        EXPECT_EQ(logOf([&] { EXPECT_EQ(TextureCache::get(path).getSize(), sf::Vector2u(0, 0)) << path; }), "")
            << "not retried";
    }
}

// The decoder keeps its failure reason in one place for all threads, and
// workers probing other files overwrite it all the time ("Not a PNG" while a
// JPEG or a corrupt file is tried as a PNG first). Many failures of different
// reasons among good pictures of several formats, over several rounds, give a
// reason read at the wrong moment every chance to show.
TEST_F(TexturePreloadTest, EachFailureAmongManyPicturesNamesItsOwnReason)
{
    struct Kind {
        const char* name;
        enum { Missing, Text, Picture, CutPicture } what;
        const char* content; // the text, or the picture's extension
    };
    const Kind kinds[] = {
        {"missing", Kind::Missing, nullptr},
        {"corrupt", Kind::Text, "not a picture"},
        {"good-png", Kind::Picture, ".png"},
        {"empty", Kind::Text, ""},
        {"good-jpg", Kind::Picture, ".jpg"},
        {"cut-png", Kind::CutPicture, ".png"},
        {"good-bmp", Kind::Picture, ".bmp"},
    };
    const auto make = [](const Kind& kind, const std::string& base) {
        const std::string path = base + (kind.what == Kind::Picture ? kind.content : ".png");
        if (kind.what == Kind::Text) {
            fxtest::writeText(path, kind.content);
        } else if (kind.what != Kind::Missing) {
            fxtest::writePicture(path, 64, 64, sf::Color(40, 80, 120));
        }
        if (kind.what == Kind::CutPicture) {
            // A valid signature and header, then the data stops.
            std::filesystem::resize_file(path, 40);
        }
        return path;
    };
    // What the single load logs for each kind, with the file name left out.
    std::vector<std::string> lines;
    for (const Kind& kind : kinds) {
        const std::string single = make(kind, assets_ + "single-" + kind.name);
        std::string line = logOf([&] { TextureCache::get(single); });
        EXPECT_EQ(line.empty(), kind.what == Kind::Picture) << kind.name;
        const std::size_t at = line.find(single);
        if (at != std::string::npos) {
            line.erase(at, single.size());
        }
        lines.push_back(line);
    }
    ASSERT_NE(lines[0], lines[1]) << "the kinds of failure must differ to be told apart";

    for (int round = 0; round < 8; ++round) {
        std::vector<std::string> paths;
        std::string expected;
        for (int i = 0; i < 60; ++i) {
            const std::size_t k = static_cast<std::size_t>(i + round) % std::size(kinds);
            paths.push_back(make(kinds[k], assets_ + std::to_string(round) + "-" + std::to_string(i)));
            if (!lines[k].empty()) {
                expected += std::string(lines[k]).insert(lines[k].find("\"") + 1, paths.back());
            }
        }
        ASSERT_EQ(logOf([&] { TextureCache::instance().preload(paths); }), expected) << "round " << round;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const bool good = lines[(i + static_cast<std::size_t>(round)) % std::size(kinds)].empty();
            EXPECT_EQ(TextureCache::get(paths[i]).getSize(), good ? sf::Vector2u(64, 64) : sf::Vector2u(0, 0))
                << paths[i];
        }
    }
}

TEST_F(TexturePreloadTest, PathsOutsideAssetsAreRefused)
{
    // Named after the run too: the single load at the end caches it.
    const std::string outside = "./outside-" + assets_.substr(9, assets_.size() - 10) + ".png";
    fxtest::writePicture(outside, 2, 2);
    fxtest::writePicture("./other/inside.png", 2, 2);
    fxtest::writePicture(assets_ + "kept.png", 2, 2);
    const std::string absolute = (std::filesystem::current_path() / assets_ / "kept.png").lexically_normal().string();
    const std::string refused[] = {
        outside,  outside.substr(2), "./other/inside.png", "./assets/.." + outside.substr(1),
        absolute, "./assets",        "./assets/",          "",
    };
    for (const std::string& path : refused) {
        EXPECT_FALSE(TextureCache::isAssetPath(path)) << path;
        EXPECT_EQ(logOf([&] { TextureCache::instance().preload({path}); }), "") << path;
        EXPECT_FALSE(TextureCache::instance().contains(path)) << path;
    }
    // "./assets/<test>/" written without its "./" and with a detour inside.
    const std::string taken[] = {assets_ + "kept.png", assets_.substr(2) + "sub/../kept.png"};
    for (const std::string& path : taken) {
        EXPECT_TRUE(TextureCache::isAssetPath(path)) << path;
    }
    // A refused path is still read by the single load, as before.
    EXPECT_EQ(TextureCache::get(outside).getSize(), sf::Vector2u(2, 2));
}

// The cache reads ahead exactly the paths the game data loaders would open,
// once a detour inside the folder is resolved.
TEST(TextureCacheAssetRule, MatchesTheGameDataRuleOnPathsWithoutDetours)
{
    const std::string paths[] = {"assets/a.png",  "./assets/Mage/x.png", "assets/a:b.png", "C:assets/a.png",
                                 "assets\\a.png", "assets\\..\\a.png", "/assets/a.png",  "assets",
                                 "assetsx/a.png", std::string("assets/a\0.png", 13)};
    for (const std::string& path : paths) {
        EXPECT_EQ(TextureCache::isAssetPath(path), sk::battle::isAssetPath(path)) << path;
    }
    EXPECT_FALSE(TextureCache::isAssetPath("assets/a:b.png"));
    EXPECT_TRUE(TextureCache::isAssetPath("./assets/x/../a.png"));
}

TEST_F(TexturePreloadTest, ViewPicturesAreReadAheadForModelsWithoutAView)
{
    for (const std::string& path : sk::CharacterView::picturePaths(assets_)) {
        fxtest::writePicture(path, 8, 8);
    }
    const std::vector<std::string> paths = sk::CharacterView::picturePaths(assets_);
    EXPECT_EQ(paths.size(), 24u) << "12 sheets and their 12 masks, each once";

    ModelInFolder model(assets_);
    sk::CharacterViewMap views;
    views.preloadPictures({nullptr, &model, &model});
    for (const std::string& path : paths) {
        EXPECT_TRUE(TextureCache::instance().contains(path)) << path;
    }
    // The view finds the very textures that were read ahead. It is built from
    // the repository, where the plate font and badges it also loads (once
    // for the whole process) are found.
    std::filesystem::current_path(repository_);
    sk::CharacterView& view = views.viewFor(model);
    for (int facing = 0; facing < sk::CharacterView::kFacings; ++facing) {
        view.facing = facing;
        for (int action = 0; action < sk::CharacterView::kActions; ++action) {
            view.currentAction = action;
            EXPECT_EQ(view.currentMask(), &TextureCache::get(sk::CharacterView::maskPath(assets_, facing, action)));
        }
    }
}

} // namespace
