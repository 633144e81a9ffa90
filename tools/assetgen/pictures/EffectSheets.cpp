/*
 * Builds the effect flipbook atlases. effectSheets maps each sheet name to its painter.
 * paintEffectSheet reads the frame rectangles from a text layout, paints each frame on its own
 * canvas across a few threads, and then copies every frame to its rectangle on one sheet-sized
 * canvas. registerEffectPictures turns each sheet into a PNG target of the asset registry, whose
 * builder reads the layout file with the same name.
 */
#include "AssetRegistry.h"
#include "pictures/EffectAssets.h"
#include "pictures/EffectAtlasLayout.h"
#include "pictures/EffectPainters.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace assetgen {

namespace pictures {

// The table is built on first call and kept for the life of the program; its order sets the order
// of registration, and each name is used both for the PNG file and for its layout text.
const std::vector<EffectSheet>& effectSheets() {
    static const std::vector<EffectSheet> sheets = {
        // casts
        {"arcane_cast", paintArcaneCast},
        {"frost_cast", paintFrostCast},
        {"fire_cast", paintFireCast},
        {"teleport_out", paintTeleportOut},
        {"bow_draw", paintBowDraw},
        {"bow_sky", paintBowSky},
        {"thorn_cast", paintThornCast},
        {"holy_cast", paintHolyCast},
        {"chain_throw", paintChainThrow},
        {"dust_dash", paintDustDash},
        // projectiles
        {"lightning_bolt", paintLightningBolt},
        {"frost_bolt", paintFrostBolt},
        {"fireball", paintFireball},
        {"arcane_orb", paintArcaneOrb},
        {"arrow", paintArrow},
        {"arrow_marked", paintArrowMarked},
        {"arrow_heavy", paintArrowHeavy},
        {"arrow_poison", paintArrowPoison},
        {"chain", paintChain},
        // impacts
        {"lightning_impact", paintLightningImpact},
        {"frost_impact", paintFrostImpact},
        {"fire_explosion", paintFireExplosion},
        {"teleport_in", paintTeleportIn},
        {"glyph_draw", paintGlyphDraw},
        {"shockwave", paintShockwave},
        {"dispel_burst", paintDispelBurst},
        {"arrow_impact", paintArrowImpact},
        {"mark_impact", paintMarkImpact},
        {"poison_impact", paintPoisonImpact},
        {"arrow_rain", paintArrowRain},
        {"push_impact", paintPushImpact},
        {"thorn_grow", paintThornGrow},
        {"shield_bash", paintShieldBash},
        {"shield_up", paintShieldUp},
        {"heal_burst", paintHealBurst},
        {"wall_rise", paintWallRise},
        {"chain_hook", paintChainHook},
        {"cleanse", paintCleanse},
        {"anchor", paintAnchor},
        {"slash", paintSlash},
        {"heavy_hit", paintHeavyHit},
        {"whirlwind", paintWhirlwind},
        {"blood_slash", paintBloodSlash},
        {"ground_crack", paintGroundCrack},
        {"war_cry", paintWarCry},
        {"deep_cut", paintDeepCut},
        {"stone_break", paintStoneBreak},
        // lasting marks
        {"frost_status", paintFrostStatus},
        {"burn_status", paintBurnStatus},
        {"mark_status", paintMarkStatus},
        {"poison_status", paintPoisonStatus},
        {"stun_status", paintStunStatus},
        {"shield_status", paintShieldStatus},
        {"regen_status", paintRegenStatus},
        {"anchor_status", paintAnchorStatus},
        {"stagger_status", paintStaggerStatus},
        {"power_status", paintPowerStatus},
        {"bleed_status", paintBleedStatus},
        {"combo_mark", paintComboMark},
        // periodic flashes
        {"burn_tick", paintBurnTick},
        {"poison_tick", paintPoisonTick},
        {"heal_tick", paintHealTick},
        // glyphs
        {"fire_glyph", paintFireGlyph},
        {"thorn_glyph", paintThornGlyph},
        {"fire_glyph_trigger", paintFireGlyphTrigger},
        {"thorn_snap", paintThornSnap},
        // fight events
        {"sparkles", paintSparkles},
        {"collision", paintCollision},
        {"combo", paintCombo},
        {"death", paintDeath},
        {"lifesteal", paintLifesteal},
        {"push", paintPush},
        {"pull", paintPull},
        {"teleport", paintTeleport},
        // pings
        {"ping_ring", paintPingRing},
        {"ping_arrow", paintPingArrow},
        {"ping_attack_arrow", paintPingAttackArrow},
        {"ping_retreat_arrow", paintPingRetreatArrow},
        {"ping_danger_arrow", paintPingDangerArrow},
    };
    return sheets;
}

// Returns nullptr when the layout cannot be read, leaving readAtlasLayout's message in `error`;
// otherwise returns the whole sheet at the layout's size.
std::unique_ptr<Canvas> paintEffectSheet(const EffectSheet& sheet, const std::filesystem::path& atlasText,
                                         std::string& error) {
    AtlasLayout layout;
    if (!readAtlasLayout(atlasText, layout, error)) {
        return nullptr;
    }
    const int count = static_cast<int>(layout.frames.size());
    std::vector<std::unique_ptr<Canvas>> frames(layout.frames.size());
    // Frames are independent pictures, so they are painted side by side; the
    // result does not depend on which thread paints which frame.
    std::atomic<int> next{0};
    auto work = [&] {
        // Each pass takes the next unclaimed index with an atomic increment, so every frame is
        // painted exactly once whichever thread gets it, and a thread stops as soon as the counter
        // passes the end.
        for (int i = next++; i < count; i = next++) {
            const AtlasFrame& rect = layout.frames[static_cast<std::size_t>(i)];
            EffectFrame frame;
            frame.index = i;
            frame.count = count;
            frame.width = static_cast<float>(rect.width);
            frame.height = static_cast<float>(rect.height);
            // With 8 frames, frame 0 gets t = 0.0625 and phase 0, while frame 7 gets t = 0.9375
            // and phase 0.875.
            frame.t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            frame.phase = static_cast<float>(i) / static_cast<float>(count);
            auto canvas = std::make_unique<Canvas>(static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height));
            sheet.paint(*canvas, frame);
            // Each slot is written by only one thread, so no lock is needed; the slots are read
            // only after every helper has been joined.
            frames[static_cast<std::size_t>(i)] = std::move(canvas);
        }
    };
    // hardware_concurrency may report 0, which the clamp turns into 1 and so no helpers; the upper
    // bound of 4 allows at most three helpers besides the calling thread.
    const int helpers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4) - 1;
    std::vector<std::thread> threads;
    // No more helpers than frames beyond the first: 2 frames start at most one helper, and 0 or 1
    // frames start none.
    for (int i = 0; i < std::min(helpers, count - 1); ++i) {
        threads.emplace_back(work);
    }
    // The calling thread paints too, so with no helpers every frame is painted here in index
    // order.
    work();
    for (auto& thread : threads) {
        thread.join();
    }

    auto result = std::make_unique<Canvas>(static_cast<unsigned>(layout.width), static_cast<unsigned>(layout.height));
    for (int i = 0; i < count; ++i) {
        const AtlasFrame& rect = layout.frames[static_cast<std::size_t>(i)];
        // Frames are placed at their layout rectangles in index order, so if two rectangles
        // overlapped, the later frame would land on top.
        result->composite(*frames[static_cast<std::size_t>(i)], rect.left, rect.top, 1.f, Blend::Replace);
    }
    return result;
}

} // namespace pictures

// For every sheet, adds a target "<effectSheetFolder><name>.png" whose builder paints from
// "<effectAtlasFolder><name>.txt".
void registerEffectPictures(AssetRegistry& registry) {
    for (const pictures::EffectSheet& sheet : pictures::effectSheets()) {
        registry.add(std::string(pictures::effectSheetFolder) + sheet.name + ".png",
                     [&sheet](const std::filesystem::path& target, std::string& error) {
                         const std::filesystem::path atlas =
                             std::string(pictures::effectAtlasFolder) + sheet.name + ".txt";
                         const auto canvas = pictures::paintEffectSheet(sheet, atlas, error);
                         // The short circuit skips savePng when painting failed, so `error` then
                         // holds the layout reader's message.
                         return canvas != nullptr && canvas->savePng(target, error);
                     });
    }
}

} // namespace assetgen
