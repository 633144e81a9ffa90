// The character sheets, frame lists, masks and plate pictures of the four
// classes: every one must exist, load and agree with the others, and building
// a view must log no missing file.

#include "client/render/CharacterModelFactory.h"
#include "client/render/CharacterView.h"
#include "client/render/TextureCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using sk::CharacterView;

// Parameterised by class id; the first test runs once for each id from 1 to 4.
class CharacterViewAssets : public testing::TestWithParam<int> {};

TEST_P(CharacterViewAssets, EverySheetFrameListAndMaskLoadsAndAgrees)
{
    auto model = sk::CharacterModelFactory::instance().create(nullptr, GetParam(), 1, 0, 0);
    ASSERT_NE(model, nullptr);
    // The loader reports missing files and textures on stdout, so the output of building the view
    // is captured and searched for both messages.
    testing::internal::CaptureStdout();
    auto view = std::make_unique<CharacterView>(*model);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("Echec de l'ouverture du fichier"), std::string::npos) << log;
    EXPECT_EQ(log.find("Texture introuvable"), std::string::npos) << log;

    const std::string folder = model->assetFolder();
    // For every facing and action: the frame list must not be empty, every frame rectangle must
    // lie inside its sheet picture, and the mask the view picks must be as large as the sheet.
    for (int facing = 0; facing < CharacterView::kFacings; ++facing) {
        for (int action = 0; action < CharacterView::kActions; ++action) {
            const std::string sheet = std::string(CharacterView::sheetPrefix(facing)) + "-" +
                                      CharacterView::sheetName(action);
            const auto& frames = view->frames(facing, action);
            ASSERT_FALSE(frames.empty()) << folder << sheet;
            // A picture with zero width is one that did not load.
            const sf::Texture& picture = sk::TextureCache::get(folder + sheet + ".png");
            const sf::Vector2u size = picture.getSize();
            ASSERT_GT(size.x, 0u) << folder << sheet << ".png";
            for (const sf::Sprite& frame : frames) {
                const sf::IntRect rect = frame.getTextureRect();
                EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.width > 0 && rect.height > 0 &&
                            rect.left + rect.width <= static_cast<int>(size.x) &&
                            rect.top + rect.height <= static_cast<int>(size.y))
                    << folder << sheet << ": a frame lies outside its sheet";
            }
            // currentMask chooses by facing and currentAction, so both are set to the pair being
            // checked.
            view->facing = facing;
            view->currentAction = action;
            const sf::Texture* mask = view->currentMask();
            ASSERT_NE(mask, nullptr);
            EXPECT_EQ(mask->getSize(), size) << folder << "mask/" << sheet << ".png has the sheet's size";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClass, CharacterViewAssets, testing::Values(1, 2, 3, 4));

TEST(CharacterViewAssetsPlate, BadgesAndFontLoad)
{
    auto model = sk::CharacterModelFactory::instance().create(nullptr, 1, 1, 0, 0);
    testing::internal::CaptureStdout();
    CharacterView view(*model);
    // The captured output is discarded; only the loaded badge textures matter here.
    testing::internal::GetCapturedStdout();
    for (const sf::Sprite* badge : {&view.lifeBadge, &view.apBadge, &view.mpBadge, &view.shieldBadge}) {
        ASSERT_NE(badge->getTexture(), nullptr);
        EXPECT_GT(badge->getTexture()->getSize().x, 0u);
    }
    // An empty family name marks a plate font that did not load.
    EXPECT_FALSE(sk::plateFont().getInfo().family.empty());
}

} // namespace
