// The effects gallery as the program draws it, at the window and text sizes players use: its caption leaves the
// fighters' plates readable, and the texts drawn on the map beside a target (the aimed cast's preview, a ping's
// caption) lie inside the window and off every panel of the HUD and off the caption.

#include "client/battle/BattleHud.h"
#include "client/battle/OptionsPanel.h"
#include "client/offline/FxGalleryScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/ui/Gui.h"
#include "client/ui/UiTestSupport.h"
#include "FramingSupport.h"
#include "support/LayoutRects.h"
#include "support/ScratchSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using framing::Area;
using framing::Look;
using framing::Size;
using framing::lookName;
using framing::playerLooks;
using sktest::describe;
using sktest::inside;
using sktest::overlap;

class FxGalleryFraming : public framing::FramingTest {
protected:
    // Gives the gallery the HUD a window of that look shows and the camera it frames its fighters with, then lets
    // it place its caption.
    void show(sk::FxGalleryScreen& gallery, const Look& look)
    {
        ClientSettings::instance().textScale = look.textScale;
        gui.removeAllWidgets();
        gui.setSize({static_cast<float>(look.size.w), static_cast<float>(look.size.h)});
        gallery.hud = std::make_unique<BattleHud>(&gui, framing::programFont());
        gallery.hud->setSurrenderEnabled(false);
        for (int frame = 0; frame < 2; ++frame) {
            gallery.hud->layout(look.size.w, look.size.h);
            gallery.hud->update(gallery.displayed, gallery.gameData(), gallery.myFighterId, gallery.hoveredFighterId,
                                gallery.selectedSlot, true, 0.f);
        }
        gallery.hud->layout(look.size.w, look.size.h);
        gui.add(gallery.infoLabel);
        gallery.centreOnPlacement();
        gallery.placeInfo({static_cast<float>(look.size.w), static_cast<float>(look.size.h)});
    }

    ui::Gui gui;
};

// Plays the shown spell's autoplay up to its cast: the spell is aimed at the cast cell and its preview is up.
void aimShownSpell(sk::FxGalleryScreen& gallery)
{
    for (int frame = 0; frame < 400 && gallery.phase != sk::FxGalleryScreen::Phase::Cast; ++frame) {
        gallery.update(0.05f);
    }
}

TEST_F(FxGalleryFraming, theCaptionLeavesEveryFighterAndPlateInSight)
{
    sk::FxGalleryScreen gallery(nullptr, "", 4, sk::FxGalleryScreen::Headless{});
    gallery.infoLabel->setInheritedFont(framing::programFont());
    ASSERT_FALSE(gallery.entries.empty());
    for (const Look& look : playerLooks()) {
        SCOPED_TRACE(lookName(look));
        show(gallery, look);
        const sf::FloatRect caption = sktest::rectOf(*gallery.infoLabel);
        EXPECT_TRUE(inside(caption, {0.f, 0.f, static_cast<float>(look.size.w), static_cast<float>(look.size.h)}))
            << describe(caption);
        for (const sk::battle::Fighter& fighter : gallery.displayed.fighters) {
            ASSERT_EQ(gallery.models.count(fighter.id), 1u);
            const sf::FloatRect plate = framing::toWindow(
                gallery.camera, look.size,
                framing::plateOnMap(*gallery.models.at(fighter.id), static_cast<float>(look.textScale) / 100.f));
            EXPECT_FALSE(overlap(caption, plate))
                << "the caption " << describe(caption) << " over the plate of " << fighter.name << " "
                << describe(plate);
            // Nor the fighter himself, standing on his cell under his plate.
            const sf::FloatRect whole =
                framing::toWindow(gallery.camera, look.size, framing::fighterOnMap(*gallery.models.at(fighter.id)));
            EXPECT_FALSE(overlap(caption, whole))
                << "the caption " << describe(caption) << " over " << fighter.name << " " << describe(whole);
        }
    }
}

// As the program opens the gallery, and opens it again after a change of window: the caption is placed a first time
// before the HUD has shown its fighter panel, then frame after frame. The map moves once, so that every fighter and
// plate shows clear of the HUD's panels and of the caption, and then stays where the player pans it.
TEST_F(FxGalleryFraming, theFightersAndPlatesOpenClearOfTheHudAndTheMapThenStaysWherePanned)
{
    sk::FxGalleryScreen gallery(nullptr, "", 4, sk::FxGalleryScreen::Headless{});
    gallery.infoLabel->setInheritedFont(framing::programFont());
    ASSERT_FALSE(gallery.entries.empty());
    const Look looks[] = {{{1024, 768}, 100}, {{1024, 768}, 130}, {{1280, 720}, 100},
                          {{1280, 720}, 130}, {{1920, 1080}, 100}, {{1920, 1080}, 130}};
    // Every entry: the placements differ, and a spell launched along diagonals only has its fighters on a diagonal
    // of the map, one above the other in the window.
    for (int entry = 0; entry < static_cast<int>(gallery.entries.size()); ++entry) {
        gallery.selectEntry(entry);
        SCOPED_TRACE(gallery.entries[static_cast<std::size_t>(entry)].spellId);
        for (const Look& look : looks) {
            SCOPED_TRACE(lookName(look));
            const sf::Vector2f view(static_cast<float>(look.size.w), static_cast<float>(look.size.h));
            ClientSettings::instance().textScale = look.textScale;
            gui.removeAllWidgets();
            gui.setSize(view);
            gallery.hud = std::make_unique<BattleHud>(&gui, framing::programFont());
            gallery.hud->setSurrenderEnabled(false);
            gallery.hud->layout(look.size.w, look.size.h);
            gui.add(gallery.infoLabel);
            gallery.centreOnPlacement();
            // The first frame: the HUD is laid out, its fighter panel not filled yet.
            gallery.placeInfo(view);
            const auto frame = [&] {
                gallery.hud->update(gallery.displayed, gallery.gameData(), gallery.myFighterId,
                                    gallery.hoveredFighterId, gallery.selectedSlot, true, 0.f);
                gallery.hud->layout(look.size.w, look.size.h);
                gallery.placeInfo(view);
            };
            for (int i = 0; i < 3; ++i) {
                frame();
            }
            const sf::FloatRect window(0.f, 0.f, view.x, view.y);
            const std::vector<Area> panels = framing::panelsOverTheMap(*gallery.hud, gallery.infoLabel);
            for (const sk::battle::Fighter& fighter : gallery.displayed.fighters) {
                ASSERT_EQ(gallery.models.count(fighter.id), 1u);
                sk::BaseCharacterModel& model = *gallery.models.at(fighter.id);
                const sf::FloatRect shown[] = {
                    framing::toWindow(gallery.camera, look.size, framing::fighterOnMap(model)),
                    framing::toWindow(gallery.camera, look.size,
                                      framing::plateOnMap(model, static_cast<float>(look.textScale) / 100.f))};
                for (const sf::FloatRect& rect : shown) {
                    EXPECT_TRUE(inside(rect, window)) << fighter.name << " " << describe(rect) << " leaves the window";
                    for (const Area& area : panels) {
                        EXPECT_FALSE(overlap(rect, area.rect))
                            << fighter.name << " " << describe(rect) << " under " << area.name << " "
                            << describe(area.rect);
                    }
                }
            }
            // The player pans: the map stays there, frame after frame.
            gallery.camera.center += sf::Vector2f(-260.f, 140.f);
            gallery.camera.target = gallery.camera.center;
            const sf::Vector2f panned = gallery.camera.center;
            for (int i = 0; i < 3; ++i) {
                frame();
            }
            EXPECT_EQ(gallery.camera.center, panned) << "the map moved away from where the player panned it";
        }
    }
}

// Every spell aimed as the autoplay aims it, with a ping on each fighter: the preview's labels and the pings'
// captions lie inside the window and off the HUD.
TEST_F(FxGalleryFraming, textsBesideATargetStayInTheWindowAndOffTheHud)
{
    sk::FxGalleryScreen gallery(nullptr, "", 4, sk::FxGalleryScreen::Headless{});
    ASSERT_FALSE(gallery.entries.empty());
    std::size_t previewed = 0;
    for (std::size_t i = 0; i < gallery.entries.size(); ++i) {
        SCOPED_TRACE(gallery.entries[i].spellId);
        gallery.selectEntry(static_cast<int>(i));
        if (gallery.engine == nullptr) {
            continue;
        }
        aimShownSpell(gallery);
        gallery.pingMarks.clear();
        for (const sk::battle::Fighter& fighter : gallery.displayed.fighters) {
            gallery.pingMarks.push_back({fighter.cell.x, fighter.cell.y, fighter.id % 4, 0.f});
        }
        for (const Look& look : playerLooks()) {
            SCOPED_TRACE(lookName(look));
            show(gallery, look);
            const sf::FloatRect window(0.f, 0.f, static_cast<float>(look.size.w), static_cast<float>(look.size.h));
            const std::vector<Area> panels = framing::panelsOverTheMap(*gallery.hud, gallery.infoLabel);
            for (const sk::MapText& text : gallery.mapTextsInWindow({look.size.w, look.size.h})) {
                if (text.kind == sk::MapText::Kind::Plate) {
                    continue;
                }
                previewed += text.kind == sk::MapText::Kind::CastPreview ? 1 : 0;
                const auto utf8 = text.text.toUtf8();
                const std::string what = "\"" + std::string(utf8.begin(), utf8.end()) + "\" " + describe(text.rect);
                EXPECT_TRUE(inside(text.rect, window)) << what << " leaves the window";
                for (const Area& area : panels) {
                    EXPECT_FALSE(overlap(text.rect, area.rect)) << what << " under " << area.name << " "
                                                                << describe(area.rect);
                }
            }
        }
    }
    EXPECT_GT(previewed, gallery.entries.size()) << "the spells' previews were measured";
}

} // namespace
