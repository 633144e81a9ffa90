/*
 * Turns a parsed JSON document into a GameData value, reading rules, orb bonuses, appearances,
 * classes and talents in that order. Each record parser fills a default-built struct from optional
 * members, uses the library's checked accessors for the required ones, and then checks the rules
 * that bind several fields together. Every refusal is raised as an exception. GameData::parse
 * catches it and turns it into an error text, so a document is taken whole or not at all. Effects
 * nest through glyphs, and a depth counter passed down through parseEffect and readEffects bounds
 * that recursion.
 */
#include "BattleEngineLib/data/GameDataReader.h"

#include "BattleEngineLib/content/JsonText.h"
#include "BattleEngineLib/data/AssetPath.h"
#include "BattleEngineLib/data/JsonNumbers.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace sk::battle {

namespace {

using Json = nlohmann::json;

// Every validation error in this file goes through here; GameData::parse catches the exception and
// prefixes its message.
[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

// The member at `key`, or null when absent. Callers only pass objects.
const Json* member(const Json& object, const char* key)
{
    // An absent key gives null, which every read* helper turns into its fallback.
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

int readInt(const Json& object, const char* key, int fallback)
{
    const Json* value = member(object, key);
    return value ? jsonToInt(*value) : fallback;
}

double readDouble(const Json& object, const char* key, double fallback)
{
    const Json* value = member(object, key);
    return value ? jsonToDouble(*value) : fallback;
}

float readFloat(const Json& object, const char* key, float fallback)
{
    const Json* value = member(object, key);
    return value ? jsonToFloat(*value) : fallback;
}

bool readBool(const Json& object, const char* key, bool fallback)
{
    const Json* value = member(object, key);
    // A present value of another type makes the library throw its type error, which rejects the
    // document; the same holds for readText below.
    return value ? value->get<bool>() : fallback;
}

std::string readText(const Json& object, const char* key, const std::string& fallback = {})
{
    const Json* value = member(object, key);
    return value ? value->get<std::string>() : fallback;
}

// A file path from the document: kept only when it stays inside the assets
// folder, otherwise dropped so that it is refused like a missing file.
std::string readAssetPath(const Json& object, const char* key) { return assetPathOrNone(readText(object, key)); }

// A missing key makes at() throw, so the record and the whole document are refused.
std::string requiredText(const Json& object, const char* key) { return object.at(key).get<std::string>(); }

const Json& requireObject(const Json& value)
{
    if (!value.is_object()) {
        throwJsonTypeError(value, "object");
    }
    return value;
}

// An optional object member; a present value of another type is an error.
const Json* objectMember(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    return value ? &requireObject(*value) : nullptr;
}

// Calls `read` on each object of the list at `key`. An absent key (when not
// required) and a null both count as an empty list.
template <typename Read>
void forEachInList(const Json& object, const char* key, bool required, Read&& read)
{
    // A required list uses at() and so must be present, but even then a null value counts as an
    // empty list.
    const Json* list = required ? &object.at(key) : member(object, key);
    if (!list || list->is_null()) {
        return;
    }
    if (!list->is_array()) {
        throwJsonTypeError(*list, "array");
    }
    for (const Json& element : *list) {
        // Each element must be an object; a number or text in the list rejects the document.
        read(requireObject(element));
    }
}

// Members are visited in the library's key order (byte order of the names).
void readStats(const Json& stats, StatArray& out, const std::string& owner)
{
    // Stat names that are not listed keep their existing value, which is zero for the
    // value-initialized arrays of classes and talents.
    for (const auto& [name, value] : requireObject(stats).items()) {
        int index = 0;
        if (!statFromName(name, index)) {
            fail(owner + " : caractéristique inconnue " + name);
        }
        out[static_cast<std::size_t>(index)] = jsonToInt(value);
    }
}

template <typename Enum>
Enum parseEnum(const Json& object, const char* key, Enum fallback, std::span<const EnumName> table)
{
    // The value goes through its 32-bit integer, which is how parseEnumField and the tables store
    // every enumeration.
    return static_cast<Enum>(parseEnumField(object, key, static_cast<std::int32_t>(fallback), table));
}

Stat parseStat(const Json& object, const char* key, Stat fallback)
{
    return static_cast<Stat>(parseStatField(object, key, statIndex(fallback)));
}

void readEffects(const Json& object, int depth, std::vector<EffectDef>& out)
{
    forEachInList(object, "effects", false, [&](const Json& effect) { out.push_back(parseEffect(effect, depth)); });
}

ComboDef parseCombo(const Json& object)
{
    ComboDef combo;
    // The state is required inside a combo object; the name falls back to the state when absent.
    combo.state = requiredText(object, "state");
    combo.percent = readInt(object, "percent", 0);
    combo.name = readText(object, "name", combo.state);
    combo.consumes = readBool(object, "consumes", false);
    return combo;
}

SpellVisual parseVisual(const Json& object)
{
    SpellVisual visual;
    visual.cast = readText(object, "cast");
    // A projectile that is not an object is ignored and the defaults are kept, unlike objectMember
    // members, which reject the document.
    if (const Json* projectile = member(object, "projectile"); projectile && projectile->is_object()) {
        visual.projectile.effect = readText(*projectile, "effect");
        visual.projectile.speed = readFloat(*projectile, "speed", 12.0f);
        visual.projectile.arc = readFloat(*projectile, "arc", 0.0f);
    }
    visual.impact = readText(object, "impact");
    visual.impactOn = readText(object, "impactOn", "target");
    visual.status = readText(object, "status");
    visual.tick = readText(object, "tick");
    visual.glyph = readText(object, "glyph");
    visual.glyphTrigger = readText(object, "glyphTrigger");
    // Of the cue fields, only impactSound and block pass the asset-path check; the rest are kept
    // as written.
    visual.impactSound = readAssetPath(object, "impactSound");
    visual.block = readAssetPath(object, "block");
    visual.blockBreak = readText(object, "blockBreak");
    return visual;
}

OrbDef parseOrb(const Json& object)
{
    OrbDef orb;
    orb.id = requiredText(object, "id");
    orb.name = readText(object, "name", orb.id);
    orb.icon = readAssetPath(object, "icon");
    orb.heal = readInt(object, "heal", 0);
    orb.ap = readInt(object, "ap", 0);
    orb.shield = readInt(object, "shield", 0);
    orb.turns = readInt(object, "turns", 0);
    return orb;
}

AppearanceDef parseAppearance(const Json& object)
{
    AppearanceDef appearance;
    appearance.id = requiredText(object, "id");
    appearance.name = readText(object, "name", appearance.id);
    appearance.armorLight = readFloat(object, "armorLight", 1.0f);
    appearance.armorSaturation = readFloat(object, "armorSaturation", 1.0f);
    // Hair is replaced only by an array of exactly three values; any other form keeps the default
    // colour without an error.
    if (const Json* hair = member(object, "hair"); hair && hair->is_array() && hair->size() == 3) {
        for (std::size_t i = 0; i < 3; ++i) {
            appearance.hair[i] = jsonToInt((*hair)[i]);
        }
    }
    if (const Json* unlock = objectMember(object, "unlock")) {
        appearance.unlock.achievement = readText(*unlock, "achievement");
        appearance.unlock.wins = readInt(*unlock, "wins", 0);
        appearance.unlock.mvp = readInt(*unlock, "mvp", 0);
        appearance.unlock.puzzles = readInt(*unlock, "puzzles", 0);
    }
    return appearance;
}

ClassDef parseClass(const Json& object)
{
    ClassDef classDef;
    // The class id is required; a missing one throws from at().
    classDef.id = jsonToInt(object.at("id"));
    classDef.key = readText(object, "key");
    classDef.name = readText(object, "name");
    classDef.description = readText(object, "description");
    classDef.graphicsPath = readAssetPath(object, "graphicsPath");
    classDef.icon = readAssetPath(object, "icon");
    classDef.preview = readAssetPath(object, "preview");
    // Stats are required for a class and optional for a talent; the class name only labels the
    // error message.
    readStats(object.at("stats"), classDef.stats, "classe " + classDef.name);
    if (const Json* passive = objectMember(object, "passive")) {
        classDef.passive = parsePassive(*passive);
    }
    // A class must have a "spells" key, though a null or empty list is accepted.
    forEachInList(object, "spells", true, [&](const Json& spell) { classDef.spells.push_back(parseSpell(spell)); });
    // Checked after the stats are read, so a class with no MAX_HP entry, which is left at 0, is
    // refused.
    if (classDef.stats[statIndex(Stat::MAX_HP)] <= 0) {
        fail("classe " + classDef.name + " : MAX_HP doit être positif");
    }
    return classDef;
}

TalentDef parseTalent(const Json& object)
{
    TalentDef talent;
    talent.id = requiredText(object, "id");
    talent.name = readText(object, "name", talent.id);
    talent.description = readText(object, "description");
    if (const Json* stats = member(object, "stats")) {
        readStats(*stats, talent.stats, "talent " + talent.id);
    }
    readEffects(object, 0, talent.effects);
    return talent;
}

}  // namespace

std::int32_t parseEnumField(const Json& object, const char* key, std::int32_t fallback,
                            std::span<const EnumName> table)
{
    const Json* value = member(object, key);
    if (!value) {
        return fallback;
    }
    // A present value must be text, and matching is exact and case-sensitive: "launch":"circle"
    // fails because the table holds "CIRCLE".
    const std::string text = value->get<std::string>();
    for (const EnumName& row : table) {
        if (row.text == text) {
            return row.value;
        }
    }
    // fail never returns, so no return is needed after the loop.
    fail(std::string("valeur inconnue pour \"") + key + "\" : " + text);
}

int parseStatField(const Json& object, const char* key, int fallback)
{
    const Json* value = member(object, key);
    if (!value) {
        return fallback;
    }
    const std::string text = value->get<std::string>();
    int index = fallback;
    if (!statFromName(text, index)) {
        fail("caractéristique inconnue : " + text);
    }
    return index;
}

Shape parseShapeField(const Json& object, const char* key) { return parseEnum(object, key, Shape::SINGLE, kShapeNames); }

PassiveDef parsePassive(const Json& object)
{
    PassiveDef passive;
    passive.type = parseEnum(object, "type", PassiveType::NONE, kPassiveTypeNames);
    passive.name = readText(object, "name");
    passive.description = readText(object, "description");
    passive.threshold = readInt(object, "threshold", 0);
    passive.bonus = readInt(object, "bonus", 0);
    passive.threshold2 = readInt(object, "threshold2", 0);
    passive.bonus2 = readInt(object, "bonus2", 0);
    passive.distance = readInt(object, "distance", 0);
    passive.maxStacks = readInt(object, "maxStacks", 0);
    passive.stat = parseStat(object, "stat", Stat::RESISTANCE);
    return passive;
}

SpellDef parseSpell(const Json& object)
{
    SpellDef spell;
    spell.id = requiredText(object, "id");
    spell.name = readText(object, "name", spell.id);
    spell.description = readText(object, "description");
    spell.icon = readAssetPath(object, "icon");
    spell.ap = readInt(object, "ap", 3);
    // Range is read as a two-element array [min, max]; anything else makes at() throw.
    if (const Json* range = member(object, "range")) {
        spell.rangeMin = jsonToInt(range->at(0));
        spell.rangeMax = jsonToInt(range->at(1));
    }
    spell.rangeModifiable = readBool(object, "rangeModifiable", false);
    spell.lineOfSight = readBool(object, "lineOfSight", true);
    spell.launch = parseEnum(object, "launch", LaunchPattern::CIRCLE, kLaunchPatternNames);
    spell.target = parseEnum(object, "target", SpellTarget::ANY, kSpellTargetNames);
    spell.castsPerTurn = readInt(object, "castsPerTurn", 0);
    spell.castsPerTarget = readInt(object, "castsPerTarget", 0);
    spell.cooldown = readInt(object, "cooldown", 0);
    spell.initialCooldown = readInt(object, "initialCooldown", 0);
    if (const Json* zone = objectMember(object, "zone")) {
        spell.zone.shape = parseShapeField(*zone, "shape");
        spell.zone.size = readInt(*zone, "size", 0);
    }
    readEffects(object, 0, spell.effects);
    spell.fx = readText(object, "fx");
    spell.sound = readAssetPath(object, "sound");
    // The "magical" default applies only to spells read here; a default-built SpellDef keeps an
    // empty animation.
    spell.animation = readText(object, "animation", "magical");
    if (const Json* visual = member(object, "visual"); visual && visual->is_object()) {
        spell.visual = parseVisual(*visual);
    }
    // Forced before the range check below, so a SELF spell written with range [4, 2] still loads,
    // as [0, 0].
    if (spell.launch == LaunchPattern::SELF) {
        spell.rangeMin = 0;
        spell.rangeMax = 0;
    }
    // Example: range [4, 2] on a CIRCLE spell is refused here.
    if (spell.rangeMax < spell.rangeMin) {
        fail("sort " + spell.id + " : portée max < portée min");
    }
    return spell;
}

EffectDef parseEffect(const Json& object, int depth)
{
    EffectDef effect;
    effect.type = parseEnum(object, "type", EffectType::DAMAGE, kEffectTypeNames);
    effect.targets = parseEnum(object, "targets", TargetFilter::ENEMIES, kTargetFilterNames);
    effect.dispel = parseEnum(object, "dispel", DispelPolarity::NEGATIVE, kDispelPolarityNames);
    effect.min = readInt(object, "min", 0);
    // max defaults to min, so {"min": 5} gives a fixed value of 5.
    effect.max = readInt(object, "max", effect.min);
    effect.duration = readInt(object, "duration", 0);
    effect.stat = parseStat(object, "stat", Stat::POWER);
    effect.percent = readInt(object, "percent", 0);
    effect.allowSwap = readBool(object, "allowSwap", false);
    effect.refresh = readBool(object, "refresh", true);
    effect.state = readText(object, "state");
    effect.negative = readBool(object, "negative", false);
    effect.name = readText(object, "name");
    if (const Json* combo = objectMember(object, "combo")) {
        effect.combo = parseCombo(*combo);
        // A combo is accepted only on direct-damage effects, and it must name a state and give a
        // bonus of at least 1 percent.
        if (effect.type != EffectType::DAMAGE && effect.type != EffectType::LIFESTEAL) {
            fail("combinaison sur un effet sans dégâts directs");
        }
        if (effect.combo.state.empty() || effect.combo.percent < 1) {
            fail("combinaison sans état ou sans bonus");
        }
    }
    if (const Json* glyph = objectMember(object, "glyph")) {
        effect.glyph.shape = parseShapeField(*glyph, "shape");
        effect.glyph.size = readInt(*glyph, "size", 0);
        // Deeper nesting has no use in play and would let a hostile document
        // exhaust the stack here and in every copy of the data.
        if (depth >= kMaxGlyphDepth) {
            // At the depth limit a glyph may still exist, but any sub-effect rejects the document
            // before readEffects would recurse further.
            if (const Json* effects = member(*glyph, "effects"); effects && !effects->empty()) {
                fail("sous-effets de glyphe imbriqués sur plus de 16 niveaux");
            }
        }
        readEffects(*glyph, depth + 1, effect.glyph.effects);
    }
    if (const Json* wall = objectMember(object, "wall")) {
        effect.wall.hp = readInt(*wall, "hp", 0);
        effect.wall.move = readBool(*wall, "move", true);
        effect.wall.sight = readBool(*wall, "sight", true);
    }
    // This applies to every WALL effect, even one without a "wall" object; its hp then stays 0, so
    // it is refused.
    if (effect.type == EffectType::WALL
        && (effect.wall.hp <= 0 || effect.duration <= 0 || (!effect.wall.move && !effect.wall.sight))) {
        fail("mur sans PV, sans durée ou qui ne bloque rien");
    }
    // Checked last, after a max that defaulted to min, so only an explicit smaller max fails.
    if (effect.max < effect.min) {
        fail("effet avec max < min");
    }
    return effect;
}

GameData parseGameDataDocument(const Json& root)
{
    // The root must be an object before any member lookup.
    requireObject(root);
    GameData data;
    data.version = readInt(root, "version", 1);
    if (const Json* rules = objectMember(root, "rules")) {
        GameRules& r = data.rules;
        r.turnSeconds = readInt(*rules, "turnSeconds", r.turnSeconds);
        r.placementSeconds = readInt(*rules, "placementSeconds", r.placementSeconds);
        r.disconnectedTurnSeconds = readInt(*rules, "disconnectedTurnSeconds", r.disconnectedTurnSeconds);
        // Only the time reserve is clamped, to at least 0; the other rules are taken as written.
        r.timeBankSeconds = std::max(0, readInt(*rules, "timeBankSeconds", r.timeBankSeconds));
        r.suddenDeathRound = readInt(*rules, "suddenDeathRound", r.suddenDeathRound);
        r.suddenDeathPercentPerRound = readInt(*rules, "suddenDeathPercentPerRound", r.suddenDeathPercentPerRound);
        r.maxRounds = readInt(*rules, "maxRounds", r.maxRounds);
        r.maxResistance = readInt(*rules, "maxResistance", r.maxResistance);
        r.collisionDamagePerCell = readInt(*rules, "collisionDamagePerCell", r.collisionDamagePerCell);
        r.collisionDamageToHit = readInt(*rules, "collisionDamageToHit", r.collisionDamageToHit);
        r.tackleApFactor = readDouble(*rules, "tackleApFactor", r.tackleApFactor);
    }
    if (const Json* bonuses = objectMember(root, "bonuses")) {
        // Both are raised to at least 1, so "every": 0 becomes 1; without a "bonuses" object, the
        // struct defaults of 3 and 3 apply.
        data.bonuses.firstRound = std::max(1, readInt(*bonuses, "firstRound", 3));
        data.bonuses.every = std::max(1, readInt(*bonuses, "every", 3));
        forEachInList(*bonuses, "orbs", false, [&](const Json& orb) { data.bonuses.orbs.push_back(parseOrb(orb)); });
    }
    forEachInList(root, "appearances", false,
                  [&](const Json& appearance) { data.appearances.push_back(parseAppearance(appearance)); });
    // Classes are the only required list at the top level.
    forEachInList(root, "classes", true, [&](const Json& classDef) { data.classes.push_back(parseClass(classDef)); });
    forEachInList(root, "talents", false, [&](const Json& object) {
        TalentDef talent = parseTalent(object);
        // Talents are the only list checked for duplicate ids; duplicates elsewhere are kept, and
        // lookups return the first.
        if (data.findTalent(talent.id)) {
            fail("talent en double : " + talent.id);
        }
        data.talents.push_back(std::move(talent));
    });
    return data;
}

bool GameData::parse(const std::string& text, std::string& error)
{
    try {
        // Any syntax error throws here and is reported through the same catch blocks as the
        // validation errors.
        const Json root = sk::parseJsonTextOrThrow(text, true);
        // Everything is built into a separate value, so a failure anywhere leaves this object
        // untouched.
        GameData fresh = parseGameDataDocument(root);
        // The full text is kept with the data it produced.
        fresh.sourceText = text;
        *this = std::move(fresh);
        return true;
    } catch (const std::exception& e) {
        error = std::string("Données de jeu invalides : ") + e.what();
    } catch (...) {
        error = "Données de jeu invalides : erreur inconnue";
    }
    return false;
}

bool GameData::loadFile(const std::string& path, std::string& error)
{
    std::string text;
    try {
        // Binary mode keeps the bytes exactly as stored, with no newline translation.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "Fichier introuvable : " + path;
            return false;
        }
        // Reads the whole file into text before any parsing starts.
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        error = "Fichier introuvable : " + path;
        return false;
    }
    return parse(text, error);
}

}  // namespace sk::battle
