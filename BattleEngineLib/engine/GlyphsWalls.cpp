/*
 * Lays glyphs and wall blocks from spell effects, damages and removes blocks, and fires the glyphs
 * a fighter stands in. Each glyph and each block takes a fresh uid from takeUid, and the blocks of
 * one cast share a group uid taken before them. State changes first and its event follows:
 * glyphAdded after the push, one blocksAdded for the whole set, and blockHit before any removal.
 * triggerGlyphs walks a copy of the glyph list, because the effects it applies can change that
 * list.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>

namespace sk::battle {

namespace {

const std::string& nameOrSpellName(const EffectDef& effect, const SpellDef& spell)
{
    // An effect with an empty name takes its spell's name.
    return effect.name.empty() ? spell.name : effect.name;
}

}  // namespace

void BattleEngine::layGlyph(const Fighter& caster, const SpellDef& spell, const EffectDef& effect, Cell target)
{
    Glyph glyph;
    glyph.uid = takeUid();
    glyph.caster = caster.id;
    glyph.team = caster.team;
    glyph.spell = spell.id;
    glyph.name = nameOrSpellName(effect, spell);
    // The glyph's own shape, clipped to the map only: it may cover obstacles.
    glyph.cells = zoneCells(map, caster.cell, target, AreaDef{effect.glyph.shape, effect.glyph.size});
    glyph.turns = effect.duration;
    glyph.targets = effect.targets;
    glyph.effects = effect.glyph.effects;
    state.glyphs.push_back(std::move(glyph));
    pushEvent(events::glyphAdded(state.glyphs.back()));
}

void BattleEngine::placeWalls(const Fighter& caster, const SpellDef& spell, const EffectDef& effect, Cell target)
{
    // The group takes a uid even when no block goes up.
    const std::int32_t group = takeUid();
    // One block is raised for each cell returned, and all of them share the group uid.
    const std::vector<Cell> cells = freeShapeCells(state, map, caster.cell, target, spell.zone);
    std::vector<Block> raised;
    raised.reserve(cells.size());
    for (const Cell& cell : cells) {
        Block block;
        block.uid = takeUid();
        block.group = group;
        block.caster = caster.id;
        block.team = caster.team;
        block.spell = spell.id;
        block.name = nameOrSpellName(effect, spell);
        block.cell = cell;
        block.hp = effect.wall.hp;
        block.maxHp = effect.wall.hp;
        block.turns = effect.duration;
        block.move = effect.wall.move;
        block.sight = effect.wall.sight;
        // The state keeps a copy, and the moved-from original goes into the list sent with the
        // event.
        state.blocks.push_back(block);
        raised.push_back(std::move(block));
    }
    // When no cell is returned, no event is sent, though the group uid is already spent.
    if (!raised.empty()) {
        pushEvent(events::blocksAdded(caster.id, raised));
    }
}

void BattleEngine::damageBlock(int uid, int amount, int sourceFighterId, const std::string& kind)
{
    Block* block = state.findBlock(uid);
    // Unknown uids and amounts of zero or less do nothing.
    if (block == nullptr || amount <= 0) {
        return;
    }
    // Hit points never fall below 0, while the event reports the amount as given. For example, 10
    // hp hit for 25 become 0 and the event says 25.
    block->hp = std::max(0, block->hp - std::min(block->hp, amount));
    pushEvent(events::blockHit(*block, sourceFighterId, kind, amount));
    // A block left below 1 hp is removed with a destroyed event.
    if (block->hp < 1) {
        removeBlocks([uid](const Block& candidate) { return hasBlockUid(uid, candidate); },
                     std::string(events::kDestroyed));
    }
}

void BattleEngine::removeBlocks(const std::function<bool(const Block&)>& predicate, const std::string& reason)
{
    std::vector<Block>& blocks = state.blocks;
    std::size_t kept = 0;
    // The loop compacts in place, keeping the order of the kept blocks, and sends one removal
    // event per matching block in list order.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (predicate(blocks[i])) {
            pushEvent(events::blockRemoved(blocks[i], reason));
            continue;
        }
        if (kept != i) {
            blocks[kept] = std::move(blocks[i]);
        }
        ++kept;
    }
    // The vector shrinks to the kept blocks once the loop is done.
    blocks.resize(kept);
}

void BattleEngine::triggerGlyphs(Fighter& fighter)
{
    // A copy, so that glyphs removed meanwhile (their caster killed by a
    // sub-effect) do not disturb the walk.
    const std::vector<Glyph> glyphs = state.glyphs;
    for (const Glyph& glyph : glyphs) {
        // A glyph fires only when the fighter's current cell is one of its cells.
        if (std::find(glyph.cells.begin(), glyph.cells.end(), fighter.cell) == glyph.cells.end()) {
            continue;
        }
        Fighter* caster = state.findFighter(glyph.caster);
        // A glyph whose caster is no longer found does nothing.
        if (caster == nullptr) {
            continue;
        }
        for (const EffectDef& effect : glyph.effects) {
            // Once the fighter dies, every remaining effect of every glyph is skipped.
            if (!fighter.alive) {
                return;
            }
            // The glyph's target rule is checked against its caster for each effect, so one glyph
            // can hit allies with some effects and foes with others.
            if (!admitsTarget(effect.targets, *caster, fighter)) {
                continue;
            }
            pushEvent(events::glyphTriggered(glyph.uid, fighter.id));
            applyEffectToTarget(*caster, glyph.spell, effect, fighter, fighter.cell);
        }
    }
}

bool BattleEngine::hasBlockUid(int uid, const Block& block)
{
    return block.uid == uid;
}

}  // namespace sk::battle
