/*
 * Spawns and animates the battle's effect sprites from a catalogue of named effects: spell casts,
 * status marks, glyphs, ticks and named events each pick a catalogue entry and place a SpellView
 * instance at a cell or fighter position. update moves, animates and drops the instances, and
 * collectViews hands the ones that have started to the drawer. statusKeys_ and effectKeys_ tie
 * "fighter:spell" keys to effect uids, so that one lasting mark per key stays while any uid holds
 * it. glyphs_ remembers each glyph's spell for its trigger. Fighter positions come from the
 * resolver callback and sounds go to the player callback.
 */
#include "client/render/BattleFx.h"

#include "BattleEngineLib/data/AssetPath.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "client/render/AtlasCache.h"
#include "client/render/IsoProjection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using sk::battle::Cell;

namespace {

// A projectile stays hidden this long, and the impact waits for it as well.
constexpr float kProjectileLaunchDelay = 0.2f;
// Impact delay when the spell neither dashes nor launches a projectile, or when the projectile
// fails to spawn.
constexpr float kDefaultImpactDelay = 0.3f;
constexpr float kMinimumFlight = 0.1f;
// At mid-flight 4e(1-e) is 1, so a projectile with arc 1 rises 60 pixels at its peak.
constexpr float kArcPixelsPerUnit = 60.0f;

sf::Vector2f cellPosition(Cell cell) { return {static_cast<float>(cell.x), static_cast<float>(cell.y)}; }

// Fighter 7 and "fire" give "7:fire"; fighterRemoved finds the keys by the prefix "7:", which
// "17:fire" does not start with.
std::string markKey(int fighterId, const std::string& suffix) { return std::to_string(fighterId) + ":" + suffix; }

// A lasting visual stays until its owner removes it and plays in a loop.
void makeLasting(BattleFx::Instance& instance)
{
    instance.timed = false;
    instance.view->loop = true;
}

} // namespace

bool spellHasDashEffect(const sk::battle::SpellDef& spell)
{
    return std::any_of(spell.effects.begin(), spell.effects.end(),
                       [](const sk::battle::EffectDef& effect) { return effect.type == sk::battle::EffectType::DASH; });
}

BattleFx::BattleFx() = default;

BattleFx::~BattleFx() = default;

const sk::battle::GameData& BattleFx::gameData() const
{
    // Without game data of its own, it falls back to the data the store has loaded.
    return gameData_ != nullptr ? *gameData_ : sk::GameDataStore::instance().ensureLoaded();
}

const sk::battle::SpellDef* BattleFx::findSpell(const std::string& id) const { return gameData().findSpell(id); }

bool BattleFx::fighterPosition(int fighterId, sf::Vector2f& position) const
{
    // False when no resolver is set or the resolver fails; the position is then unusable.
    return resolver_ && resolver_(fighterId, position);
}

bool BattleFx::loadCatalogue(const std::string& path, std::string* error, const std::string& baseFolder)
{
    sk::EffectsCatalogue read;
    std::string message;
    // A catalogue that fails to read leaves the current catalogue and instances as they were.
    if (!sk::readEffectsCatalogue(path, baseFolder, read, message)) {
        if (error != nullptr) {
            *error = message;
        }
        return false;
    }
    // Instances point into catalogue_ through their spec, so they must be cleared before the
    // catalogue is replaced.
    clear();
    catalogue_ = std::move(read.effects);
    events_ = std::move(read.events);
    for (const auto& [name, spec] : catalogue_) {
        if (!spec.sheet.empty()) {
            // Loads each sheet now, so a missing sheet is read and reported at load time rather
            // than on first use.
            sk::AtlasCache::hasFrames(spec.sheet);
        }
    }
    return true;
}

void BattleFx::clear()
{
    instances_.clear();
    statusKeys_.clear();
    effectKeys_.clear();
    glyphs_.clear();
    pendingSounds_.clear();
}

BattleFx::Instance* BattleFx::spawn(const std::string& name, sf::Vector2f position, float startDelay)
{
    auto found = catalogue_.find(name);
    // An unknown name, an entry without a sheet or a full instance list spawns nothing; the
    // callers treat a null result as "no visual".
    if (found == catalogue_.end() || found->second.sheet.empty() || instances_.size() >= kMaxInstances) {
        return nullptr;
    }
    const EffectSpec& spec = found->second;
    // The cell is the rounded position: (2.6, 3.4) gives (3, 3).
    auto view = std::make_unique<SpellView>(static_cast<int>(std::lround(position.x)),
                                            static_cast<int>(std::lround(position.y)));
    if (!view->setAnimation(spec.sheet)) {
        return nullptr;
    }
    view->positionX = position.x;
    view->positionY = position.y;
    view->heightOffset = spec.offsetY;
    view->scale = spec.scale;
    view->anchorX = spec.anchorX;
    view->anchorY = spec.anchorY;
    view->color = spec.color;
    view->topLayer = spec.topLayer;
    view->additive = spec.additive;
    // An fps of zero or less falls back to 24.
    view->fps = spec.fps > 0.0f ? spec.fps : 24.0f;
    view->loop = spec.loop;

    Instance& instance = instances_.emplace_back();
    instance.view = std::move(view);
    instance.spec = &spec;
    instance.startDelay = startDelay;
    // Only looping entries with a positive duration are timed; a non-looping one ends once its
    // animation has played out.
    instance.timed = spec.loop && spec.duration > 0.0f;
    instance.remaining = spec.duration;
    return &instance;
}

float BattleFx::spellCast(const sk::battle::BattleMap& map, const sk::battle::SpellDef& spell, int /*casterId*/,
                          Cell from, Cell to, bool fast)
{
    // A fast cast shows nothing, queues no sound and lets the impact come at once.
    if (fast) {
        return 0.0f;
    }
    const sk::battle::SpellVisual& visual = spell.visual;
    std::string impact = visual.impact;
    // A spell with only an fx picture gets an "@" + fx catalogue entry made from that picture,
    // added once and reused by later casts.
    if (impact.empty() && !spell.fx.empty()) {
        impact = "@" + spell.fx;
        if (catalogue_.find(impact) == catalogue_.end()) {
            EffectSpec legacy;
            // Game data may only name pictures under the assets folder.
            legacy.sheet = sk::battle::assetPathOrNone(spell.fx);
            legacy.fps = 16.0f;
            catalogue_.emplace(impact, legacy);
        }
    }

    if (!visual.cast.empty()) {
        spawn(visual.cast, cellPosition(from), 0.0f);
    }

    float delay = kDefaultImpactDelay;
    if (spellHasDashEffect(spell)) {
        // Distance counts diagonal steps as one: a dash over 4 cells waits (4 - 1) / 10 + 0.3 =
        // 0.6 s, and one over 0 or 1 cell waits 0.3 s.
        const int distance = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        delay = static_cast<float>(std::max(distance - 1, 0)) / 10.0f + kDefaultImpactDelay;
    } else if (!visual.projectile.effect.empty() && from != to) {
        const float dx = static_cast<float>(to.x - from.x);
        const float dy = static_cast<float>(to.y - from.y);
        // Flight time is straight-line distance over speed: from (0, 0) to (3, 4) at speed 10 it
        // is 0.5 s, and at least 0.1 s.
        const float flight = std::max(std::sqrt(dx * dx + dy * dy) / std::max(visual.projectile.speed, 1.0f),
                                      kMinimumFlight);
        if (Instance* projectile = spawn(visual.projectile.effect, cellPosition(from), kProjectileLaunchDelay)) {
            projectile->projectile = true;
            projectile->from = cellPosition(from);
            projectile->to = cellPosition(to);
            projectile->flightTime = flight;
            projectile->arc = visual.projectile.arc * kArcPixelsPerUnit;
            projectile->view->loop = true;
            // The impact waits for the launch delay plus the flight (0.7 s in that example); when
            // the projectile fails to spawn, the delay stays at the default.
            delay = flight + kProjectileLaunchDelay;
        }
    }

    if (!impact.empty()) {
        // "cells" puts an impact on every zone cell, "caster" puts one on the caster, and any
        // other value puts one on the target cell.
        if (visual.impactOn == "cells") {
            for (const Cell& cell : sk::battle::zoneCells(map, from, to, spell.zone)) {
                spawn(impact, cellPosition(cell), delay);
            }
        } else if (visual.impactOn == "caster") {
            spawn(impact, cellPosition(from), delay);
        } else {
            spawn(impact, cellPosition(to), delay);
        }
    }

    // The sound is queued with the impact delay and played by update once that delay runs out.
    if (!visual.impactSound.empty() && sk::battle::isAssetPath(visual.impactSound)) {
        pendingSounds_.push_back({delay, visual.impactSound});
    }
    return delay;
}

bool BattleFx::hasInstanceWithKey(const std::string& key) const
{
    return std::any_of(instances_.begin(), instances_.end(),
                       [&key](const Instance& instance) { return instance.statusKey == key; });
}

void BattleFx::effectAdded(int fighterId, const sk::battle::ActiveEffect& effect)
{
    std::string name;
    std::string key;
    // Every negative state shares the single combo mark of its fighter; other effects are keyed by
    // their spell, so two effects of one spell on one fighter show one mark.
    if (effect.kind == sk::battle::EffectType::STATE && !effect.positive) {
        name = "combo_mark";
        key = markKey(fighterId, "__mark");
    } else {
        const sk::battle::SpellDef* spell = findSpell(effect.spell);
        if (spell == nullptr || spell->visual.status.empty()) {
            return;
        }
        name = spell->visual.status;
        key = markKey(fighterId, effect.spell);
    }

    // A uid recorded under another key first leaves it, so no key keeps a
    // uid that no longer holds it.
    if (auto known = effectKeys_.find(effect.uid); known != effectKeys_.end() && known->second != key) {
        // If this uid was the last holder of its old key, that key's mark goes too.
        effectRemoved(effect.uid);
    }
    effectKeys_[effect.uid] = key;
    statusKeys_[key].insert(effect.uid);

    // One mark per key. The test is on the live marks rather than on the
    // key's earlier uids: a mark whose spawn failed (no position yet, missing
    // sheet) must not keep every later effect of the key from showing one.
    if (hasInstanceWithKey(key)) {
        return;
    }
    sf::Vector2f position;
    // Without a position the uid is still recorded, so a later effect of the same key can spawn
    // the missing mark.
    if (!fighterPosition(fighterId, position)) {
        return;
    }
    if (Instance* mark = spawn(name, position, 0.0f)) {
        mark->fighter = fighterId;
        mark->statusKey = key;
        makeLasting(*mark);
    }
}

void BattleFx::effectRemoved(int uid)
{
    auto known = effectKeys_.find(uid);
    if (known == effectKeys_.end()) {
        return;
    }
    const std::string key = known->second;
    effectKeys_.erase(known);
    auto holders = statusKeys_.find(key);
    if (holders != statusKeys_.end()) {
        holders->second.erase(uid);
        // Other uids still hold the key, so its mark stays.
        if (!holders->second.empty()) {
            return;
        }
        statusKeys_.erase(holders);
    }
    // The last holder is gone: every mark of the key is removed.
    removeInstances([&key](const Instance& instance) { return instance.statusKey == key; });
}

void BattleFx::fighterRemoved(int fighterId)
{
    const std::string prefix = std::to_string(fighterId) + ":";
    for (auto it = statusKeys_.begin(); it != statusKeys_.end();) {
        it = it->first.starts_with(prefix) ? statusKeys_.erase(it) : std::next(it);
    }
    for (auto it = effectKeys_.begin(); it != effectKeys_.end();) {
        it = it->second.starts_with(prefix) ? effectKeys_.erase(it) : std::next(it);
    }
    // Also drops any instance that follows this fighter, whatever key it carries.
    removeInstances([fighterId](const Instance& instance) { return instance.fighter == fighterId; });
}

void BattleFx::glyphAdded(int glyphUid, const std::string& spellId, const std::vector<Cell>& cells)
{
    // The spell is recorded even without a glyph picture, so glyphTriggered can still find its
    // trigger effect.
    glyphs_[glyphUid] = spellId;
    const sk::battle::SpellDef* spell = findSpell(spellId);
    if (spell == nullptr || spell->visual.glyph.empty()) {
        return;
    }
    for (const Cell& cell : cells) {
        // One lasting sprite per cell, tagged with the glyph's uid so that glyphRemoved can find
        // them all.
        if (Instance* sprite = spawn(spell->visual.glyph, cellPosition(cell), 0.0f)) {
            sprite->glyphUid = glyphUid;
            makeLasting(*sprite);
        }
    }
}

void BattleFx::glyphRemoved(int glyphUid)
{
    glyphs_.erase(glyphUid);
    removeInstances([glyphUid](const Instance& instance) { return instance.glyphUid == glyphUid; });
}

void BattleFx::glyphTriggered(int glyphUid, int fighterId)
{
    auto glyph = glyphs_.find(glyphUid);
    if (glyph == glyphs_.end()) {
        return;
    }
    const sk::battle::SpellDef* spell = findSpell(glyph->second);
    sf::Vector2f position;
    if (spell == nullptr || spell->visual.glyphTrigger.empty() || !fighterPosition(fighterId, position)) {
        return;
    }
    spawn(spell->visual.glyphTrigger, position, 0.0f);
}

void BattleFx::tick(int fighterId, const std::string& spellId)
{
    const sk::battle::SpellDef* spell = findSpell(spellId);
    sf::Vector2f position;
    if (spell == nullptr || spell->visual.tick.empty() || !fighterPosition(fighterId, position)) {
        return;
    }
    spawn(spell->visual.tick, position, 0.0f);
}

void BattleFx::playEvent(const std::string& eventName, int fighterId)
{
    auto effect = events_.find(eventName);
    sf::Vector2f position;
    if (effect == events_.end() || !fighterPosition(fighterId, position)) {
        return;
    }
    spawn(effect->second, position, 0.0f);
}

void BattleFx::resync(const sk::battle::BattleState& state)
{
    // Resync drops in-flight casts and queued sounds too, then rebuilds the marks of living
    // fighters and the glyph sprites from the state.
    clear();
    for (const sk::battle::Fighter& fighter : state.fighters) {
        if (!fighter.alive) {
            continue;
        }
        for (const sk::battle::ActiveEffect& effect : fighter.effects) {
            effectAdded(fighter.id, effect);
        }
    }
    for (const sk::battle::Glyph& glyph : state.glyphs) {
        glyphAdded(glyph.uid, glyph.spell, glyph.cells);
    }
}

void BattleFx::update(float dt)
{
    for (auto it = pendingSounds_.begin(); it != pendingSounds_.end();) {
        it->seconds -= dt;
        if (it->seconds > 0.0f) {
            ++it;
            continue;
        }
        // The path is copied before erase invalidates the entry; without a player the sound is
        // dropped silently.
        const std::string path = it->path;
        it = pendingSounds_.erase(it);
        if (soundPlayer_) {
            soundPlayer_(path);
        }
    }

    for (Instance& instance : instances_) {
        float step = dt;
        if (instance.startDelay > 0.0f) {
            const float oldDelay = instance.startDelay;
            instance.startDelay -= dt;
            if (instance.startDelay > 0.0f) {
                continue;
            }
            instance.startDelay = 0.0f;
            // Only the part of the frame after the delay runs: a delay of 0.01 s with dt 0.016 s
            // animates 0.006 s.
            step = dt - oldDelay;
        }
        SpellView& view = *instance.view;
        view.update(step);

        sf::Vector2f position;
        // Fighter-bound instances follow the fighter every frame; with no position available they
        // stay where they were.
        if (instance.fighter >= 0 && fighterPosition(instance.fighter, position)) {
            view.positionX = position.x;
            view.positionY = position.y;
        }

        if (instance.projectile) {
            instance.elapsed += step;
            const float e = std::min(instance.elapsed / instance.flightTime, 1.0f);
            view.positionX = instance.from.x + (instance.to.x - instance.from.x) * e;
            view.positionY = instance.from.y + (instance.to.y - instance.from.y) * e;
            // The offset drops by arc * 4e(1 - e): zero at both ends and the full arc at e = 0.5.
            view.heightOffset = instance.spec->offsetY - instance.arc * 4.0f * e * (1.0f - e);
            if (instance.spec->rotate) {
                const sf::Vector2f p0 = sk::isoProject(instance.from.x, instance.from.y);
                const sf::Vector2f p1 = sk::isoProject(instance.to.x, instance.to.y);
                // The angle follows the slope of the projected path, whose arc term changes by (1
                // - 2e) * 4 * arc; at mid-flight it is level. The result is in degrees.
                view.rotation = std::atan2(p1.y - p0.y - (1.0f - 2.0f * e) * instance.arc * 4.0f, p1.x - p0.x) *
                                180.0f / 3.1415927f;
            }
        }
        if (instance.timed) {
            instance.remaining -= step;
        }
    }

    removeInstances([](const Instance& instance) {
        // An instance that has not started is never removed.
        if (instance.startDelay > 0.0f) {
            return false;
        }
        const bool landed = instance.projectile && instance.elapsed >= instance.flightTime;
        const bool timeUp = instance.timed && instance.remaining <= 0.0f;
        // Marks and glyph sprites loop and stay until their own removal; only free-standing
        // effects end when their animation finishes.
        const bool playedOut = instance.fighter < 0 && instance.glyphUid < 0 && instance.view->isFinished();
        return landed || timeUp || playedOut;
    });
}

void BattleFx::removeInstances(const std::function<bool(const Instance&)>& drop)
{
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(), drop), instances_.end());
}

void BattleFx::collectViews(std::vector<sk::AbstractSpellView<sf::Sprite*>*>& views) const
{
    for (const Instance& instance : instances_) {
        // Instances still waiting out their start delay are not drawn.
        if (instance.startDelay <= 0.0f) {
            views.push_back(instance.view.get());
        }
    }
}

std::set<int> BattleFx::statusUids(const std::string& key) const
{
    auto found = statusKeys_.find(key);
    // Returns a copy, or an empty set for an unknown key.
    return found == statusKeys_.end() ? std::set<int>() : found->second;
}
