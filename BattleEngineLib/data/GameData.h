#pragma once

#include "BattleEngineLib/data/GameDataEnums.h"
#include "BattleEngineLib/data/StatNames.h"
#include "BattleEngineLib/model/Stat.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sk::battle {

struct Fighter;
struct UnlockProgress;

// An RGB colour, three channels (red, green, blue).
using Rgb = std::array<std::int32_t, 3>;

// The read-only content of the game. Every record is a plain value: copies are
// deep, nothing is shared between them. Lists keep document order and every
// lookup returns the first match. Equality compares every member (texts byte
// for byte).

struct GameRules {
    int turnSeconds = 40;
    int placementSeconds = 30;
    // Turn of a fighter neither connected nor piloted; no time reserve added.
    int disconnectedTurnSeconds = 5;
    int timeBankSeconds = 30;
    int suddenDeathRound = 15;
    // Percent of base MAX_HP per round of sudden death so far.
    int suddenDeathPercentPerRound = 5;
    int maxRounds = 30;
    // Effective resistance is clamped to [-maxResistance, +maxResistance].
    int maxResistance = 50;
    int collisionDamagePerCell = 6;
    int collisionDamageToHit = 3;
    // Share of a tackle's loss taken from action points.
    double tackleApFactor = 0.5;

    friend bool operator==(const GameRules&, const GameRules&) = default;
};

struct OrbDef {
    std::string id;
    std::string name;
    std::string icon;
    int heal = 0;
    int ap = 0;
    int shield = 0;
    int turns = 0;

    friend bool operator==(const OrbDef&, const OrbDef&) = default;
};

struct OrbBonusRules {
    int firstRound = 3;
    int every = 3;
    std::vector<OrbDef> orbs;

    friend bool operator==(const OrbBonusRules&, const OrbBonusRules&) = default;
};

struct UnlockCondition {
    // Empty: no achievement needed.
    std::string achievement;
    int wins = 0;
    // Best-player titles.
    int mvp = 0;
    // Solved puzzles.
    int puzzles = 0;

    friend bool operator==(const UnlockCondition&, const UnlockCondition&) = default;
};

struct AppearanceDef {
    std::string id;
    std::string name;
    float armorLight = 1.0f;
    float armorSaturation = 1.0f;
    // Not clamped.
    Rgb hair{108, 70, 35};
    UnlockCondition unlock;

    // Appearance rules (defined with them, in content/).
    static void tint(const AppearanceDef* appearance, const Rgb& base, Rgb& out);
    bool isUnlocked(const UnlockProgress& progress) const;
    std::string unlockText() const;

    friend bool operator==(const AppearanceDef&, const AppearanceDef&) = default;
};

struct PassiveDef {
    PassiveType type = PassiveType::NONE;
    // Also the name of the effect that ON_CAST_POWER adds.
    std::string name;
    std::string description;
    int threshold = 0;
    int bonus = 0;
    int threshold2 = 0;
    int bonus2 = 0;
    int distance = 0;
    int maxStacks = 0;
    Stat stat = Stat::RESISTANCE;

    friend bool operator==(const PassiveDef&, const PassiveDef&) = default;
};

struct AreaDef {
    Shape shape = Shape::SINGLE;
    int size = 0;

    friend bool operator==(const AreaDef&, const AreaDef&) = default;
};

// No combo when `state` is empty.
struct ComboDef {
    std::string state;
    int percent = 0;
    std::string name;
    bool consumes = false;

    friend bool operator==(const ComboDef&, const ComboDef&) = default;
};

struct EffectDef;

struct GlyphDef {
    Shape shape = Shape::SINGLE;
    int size = 0;
    // Applied to a fighter that starts its turn on the glyph.
    std::vector<EffectDef> effects;

    friend bool operator==(const GlyphDef&, const GlyphDef&) = default;
};

struct WallDef {
    int hp = 0;
    bool move = true;
    bool sight = true;

    friend bool operator==(const WallDef&, const WallDef&) = default;
};

// A spell effect; also a talent's effect and a glyph's sub-effect.
struct EffectDef {
    EffectType type = EffectType::DAMAGE;
    TargetFilter targets = TargetFilter::ENEMIES;
    // Lower bound of the rolled value; PUSH and PULL: number of cells.
    int min = 0;
    int max = 0;
    int duration = 0;
    Stat stat = Stat::POWER;
    // LIFESTEAL share of the damage dealt.
    int percent = 0;
    bool allowSwap = false;
    bool refresh = true;
    DispelPolarity dispel = DispelPolarity::NEGATIVE;
    std::string state;
    bool negative = false;
    std::string name;
    ComboDef combo;
    GlyphDef glyph;
    WallDef wall;

    // Combo rules (defined with them, in rules/): appends the states that this
    // effect and its glyph sub-effects apply.
    void collectStates(std::vector<std::string>& states) const;

    friend bool operator==(const EffectDef&, const EffectDef&) = default;
};

struct ProjectileVisual {
    std::string effect;
    float speed = 12.0f;
    float arc = 0.0f;

    friend bool operator==(const ProjectileVisual&, const ProjectileVisual&) = default;
};

// Cue and sound names played by the client; empty means none.
struct SpellVisual {
    std::string cast;
    ProjectileVisual projectile;
    std::string impact;
    std::string impactOn = "target";
    std::string status;
    std::string tick;
    std::string glyph;
    std::string glyphTrigger;
    std::string impactSound;
    std::string block;
    std::string blockBreak;

    friend bool operator==(const SpellVisual&, const SpellVisual&) = default;
};

struct SpellDef {
    std::string id;
    std::string name;
    std::string description;
    std::string icon;
    int ap = 3;
    int rangeMin = 1;
    int rangeMax = 1;
    bool rangeModifiable = false;
    bool lineOfSight = true;
    LaunchPattern launch = LaunchPattern::CIRCLE;
    SpellTarget target = SpellTarget::ANY;
    // 0 or less: no limit.
    int castsPerTurn = 0;
    int castsPerTarget = 0;
    int cooldown = 0;
    int initialCooldown = 0;
    AreaDef zone;
    std::vector<EffectDef> effects;
    std::string fx;
    std::string sound;
    // Empty by default; a spell read from the document gets "magical".
    std::string animation;
    SpellVisual visual;

    // Spell rules (defined with them, in rules/).
    bool hasDirectDamage() const;

    friend bool operator==(const SpellDef&, const SpellDef&) = default;
};

struct ClassDef {
    int id = 0;
    std::string key;
    std::string name;
    std::string description;
    std::string graphicsPath;
    std::string icon;
    std::string preview;
    StatArray stats{};
    PassiveDef passive;
    // A fighter's loadout refers to these by index.
    std::vector<SpellDef> spells;

    friend bool operator==(const ClassDef&, const ClassDef&) = default;
};

struct TalentDef {
    std::string id;
    std::string name;
    std::string description;
    // Added to the base stats of a fighter that takes the talent.
    StatArray stats{};
    // Applied to the fighter when the fight starts.
    std::vector<EffectDef> effects;

    friend bool operator==(const TalentDef&, const TalentDef&) = default;
};

// Pointers returned by the lookups stay valid until this object is destroyed
// or assigned; code that keeps a record across a game-data replacement keeps
// its id and looks it up again.
struct GameData {
    int version = 1;
    GameRules rules;
    OrbBonusRules bonuses;
    std::vector<AppearanceDef> appearances;
    std::vector<ClassDef> classes;
    std::vector<TalentDef> talents;
    // The whole document text the data was read from.
    std::string sourceText;

    const ClassDef* findClass(int id) const;
    // Searches the classes in order, each class's spells in order.
    const SpellDef* findSpell(std::string_view id) const;
    const TalentDef* findTalent(std::string_view id) const;
    const OrbDef* findOrb(std::string_view id) const;
    const AppearanceDef* findAppearance(std::string_view id) const;

    // Reads the document at `path` (raw bytes). True when this data was
    // replaced; otherwise false, `error` set and this data unchanged.
    bool loadFile(const std::string& path, std::string& error);
    // Reads a game-data document (comments allowed). True when this data was
    // replaced; otherwise false, `error` set ("Données de jeu invalides : ...")
    // and this data unchanged. Never throws.
    bool parse(const std::string& text, std::string& error);

    // Spell rules (defined with them, in rules/): the spell in a fighter's
    // loadout slot, or null.
    const SpellDef* spellForSlot(const Fighter& fighter, int slot) const;
    // Appearance rules (defined with them, in content/): ids of the
    // appearances the progress unlocks, in game-data order.
    std::vector<std::string> unlockedAppearances(const UnlockProgress& progress) const;

    friend bool operator==(const GameData&, const GameData&) = default;
};

}  // namespace sk::battle
