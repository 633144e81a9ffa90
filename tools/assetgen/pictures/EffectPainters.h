/*
 * Declares the painters that effectSheets pairs with sheet names, one function per sheet.
 * paintEffectSheet calls the chosen painter once for every frame listed in that sheet's atlas
 * layout, each time with a fresh canvas the size of the frame and an EffectFrame whose t and phase
 * are worked out from the frame's index and the layout's frame count. Up to four threads may run
 * one painter at the same moment, each on a different frame. A painter must therefore build its
 * picture from its two arguments alone and keep no state from one call to the next, or the sheet
 * would change with thread timing.
 */
#pragma once

// The painters of the effect flipbooks, one per atlas, grouped by theme in
// the Effect*.cpp files. Each paints one frame on a transparent canvas of the
// frame's size.

#include "pictures/EffectPaint.h"

namespace assetgen::pictures {

// Fire (EffectFire.cpp)
void paintFireCast(Canvas& canvas, const EffectFrame& frame);
void paintFireball(Canvas& canvas, const EffectFrame& frame);
void paintFireExplosion(Canvas& canvas, const EffectFrame& frame);
void paintBurnStatus(Canvas& canvas, const EffectFrame& frame);
void paintBurnTick(Canvas& canvas, const EffectFrame& frame);
void paintFireGlyph(Canvas& canvas, const EffectFrame& frame);
void paintFireGlyphTrigger(Canvas& canvas, const EffectFrame& frame);
// Declared with the fire painters, but effectSheets registers it as "glyph_draw" among the
// impacts, not with the glyphs.
void paintGlyphDraw(Canvas& canvas, const EffectFrame& frame);

// Frost (EffectFrost.cpp)
void paintFrostCast(Canvas& canvas, const EffectFrame& frame);
void paintFrostBolt(Canvas& canvas, const EffectFrame& frame);
void paintFrostImpact(Canvas& canvas, const EffectFrame& frame);
void paintFrostStatus(Canvas& canvas, const EffectFrame& frame);

// Arcane and lightning (EffectArcane.cpp)
void paintArcaneCast(Canvas& canvas, const EffectFrame& frame);
void paintArcaneOrb(Canvas& canvas, const EffectFrame& frame);
void paintDispelBurst(Canvas& canvas, const EffectFrame& frame);
void paintTeleportOut(Canvas& canvas, const EffectFrame& frame);
void paintTeleportIn(Canvas& canvas, const EffectFrame& frame);
// effectSheets lists this "teleport" sheet with the fight events, apart from "teleport_out"
// (casts) and "teleport_in" (impacts).
void paintTeleport(Canvas& canvas, const EffectFrame& frame);
void paintLightningBolt(Canvas& canvas, const EffectFrame& frame);
void paintLightningImpact(Canvas& canvas, const EffectFrame& frame);
void paintShockwave(Canvas& canvas, const EffectFrame& frame);

// Bows and arrows (EffectArchery.cpp)
void paintBowDraw(Canvas& canvas, const EffectFrame& frame);
void paintBowSky(Canvas& canvas, const EffectFrame& frame);
void paintArrow(Canvas& canvas, const EffectFrame& frame);
void paintArrowMarked(Canvas& canvas, const EffectFrame& frame);
void paintArrowHeavy(Canvas& canvas, const EffectFrame& frame);
void paintArrowPoison(Canvas& canvas, const EffectFrame& frame);
void paintArrowImpact(Canvas& canvas, const EffectFrame& frame);
void paintMarkImpact(Canvas& canvas, const EffectFrame& frame);
void paintPoisonImpact(Canvas& canvas, const EffectFrame& frame);
// effectSheets registers "arrow_rain" among the impacts, while the arrow painters above it are
// registered as projectiles.
void paintArrowRain(Canvas& canvas, const EffectFrame& frame);
void paintPushImpact(Canvas& canvas, const EffectFrame& frame);
// Registered as "mark_status" with the lasting marks; the status painters from every theme are
// grouped together there.
void paintMarkStatus(Canvas& canvas, const EffectFrame& frame);

// Thorns and poison (EffectNature.cpp)
void paintThornCast(Canvas& canvas, const EffectFrame& frame);
void paintThornGrow(Canvas& canvas, const EffectFrame& frame);
void paintThornGlyph(Canvas& canvas, const EffectFrame& frame);
void paintThornSnap(Canvas& canvas, const EffectFrame& frame);
void paintPoisonStatus(Canvas& canvas, const EffectFrame& frame);
// Registered as "poison_tick" under the periodic flashes in effectSheets, alongside the burn and
// heal ticks.
void paintPoisonTick(Canvas& canvas, const EffectFrame& frame);

// Holy light, shields and heals (EffectHoly.cpp)
void paintHolyCast(Canvas& canvas, const EffectFrame& frame);
void paintShieldUp(Canvas& canvas, const EffectFrame& frame);
void paintShieldStatus(Canvas& canvas, const EffectFrame& frame);
void paintHealBurst(Canvas& canvas, const EffectFrame& frame);
void paintHealTick(Canvas& canvas, const EffectFrame& frame);
void paintRegenStatus(Canvas& canvas, const EffectFrame& frame);
void paintCleanse(Canvas& canvas, const EffectFrame& frame);
void paintAnchor(Canvas& canvas, const EffectFrame& frame);
void paintAnchorStatus(Canvas& canvas, const EffectFrame& frame);
// Declared with the holy painters, but registered as "shield_bash" among the impacts.
void paintShieldBash(Canvas& canvas, const EffectFrame& frame);

// Blades, chains and war cries (EffectMartial.cpp)
void paintChainThrow(Canvas& canvas, const EffectFrame& frame);
// "chain" is registered as a projectile, "chain_throw" as a cast and "chain_hook" as an impact, so
// one throw uses three sheets.
void paintChain(Canvas& canvas, const EffectFrame& frame);
void paintChainHook(Canvas& canvas, const EffectFrame& frame);
void paintSlash(Canvas& canvas, const EffectFrame& frame);
void paintHeavyHit(Canvas& canvas, const EffectFrame& frame);
void paintWhirlwind(Canvas& canvas, const EffectFrame& frame);
void paintBloodSlash(Canvas& canvas, const EffectFrame& frame);
void paintDeepCut(Canvas& canvas, const EffectFrame& frame);
void paintBleedStatus(Canvas& canvas, const EffectFrame& frame);
void paintWarCry(Canvas& canvas, const EffectFrame& frame);
void paintPowerStatus(Canvas& canvas, const EffectFrame& frame);

// Dust, stone and walls (EffectEarth.cpp)
void paintDustDash(Canvas& canvas, const EffectFrame& frame);
void paintWallRise(Canvas& canvas, const EffectFrame& frame);
void paintGroundCrack(Canvas& canvas, const EffectFrame& frame);
void paintStoneBreak(Canvas& canvas, const EffectFrame& frame);

// Fight events and dazes (EffectEvents.cpp)
void paintSparkles(Canvas& canvas, const EffectFrame& frame);
void paintCollision(Canvas& canvas, const EffectFrame& frame);
void paintCombo(Canvas& canvas, const EffectFrame& frame);
// Registered as "combo_mark" with the lasting marks, not with "combo" and the other fight events.
void paintComboMark(Canvas& canvas, const EffectFrame& frame);
void paintDeath(Canvas& canvas, const EffectFrame& frame);
void paintLifesteal(Canvas& canvas, const EffectFrame& frame);
void paintPush(Canvas& canvas, const EffectFrame& frame);
void paintPull(Canvas& canvas, const EffectFrame& frame);
void paintStunStatus(Canvas& canvas, const EffectFrame& frame);
void paintStaggerStatus(Canvas& canvas, const EffectFrame& frame);

// Pings on the map (PingPictures.cpp)
void paintPingRing(Canvas& canvas, const EffectFrame& frame);
// The ping painters come last in effectSheets; their sheet names all begin with "ping_".
void paintPingArrow(Canvas& canvas, const EffectFrame& frame);
void paintPingAttackArrow(Canvas& canvas, const EffectFrame& frame);
void paintPingRetreatArrow(Canvas& canvas, const EffectFrame& frame);
void paintPingDangerArrow(Canvas& canvas, const EffectFrame& frame);

} // namespace assetgen::pictures
