/*
 * Builds the French texts the HUD shows about fighters, their effects and spells, and loads icon
 * textures. describeFighter gathers a fighter's name, class, points, effective stats, passive,
 * talents and effects, calling describeEffect for each listed effect, which in turn takes its
 * duration from durationText. describeSpell formats one spell's cost, range, limits and
 * description. All are static and read only what they are passed, except iconTexture, which keeps
 * a cache of its own.
 */
#include "client/battle/BattleHud.h"

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Fighter.h"
#include "client/shell/TextFunctions.h"

#include <exception>
#include <map>

using sk::toSfString;

namespace {

// Gives the short label shown after a stat modifier's value; a value matching no listed enumerator
// falls out of the switch and gets the empty string.
const char* statLabel(sk::battle::Stat stat)
{
    using sk::battle::Stat;
    switch (stat) {
    case Stat::MAX_HP: return "PV max";
    case Stat::AP: return "PA";
    case Stat::MP: return "PM";
    case Stat::INITIATIVE: return "Initiative";
    case Stat::POWER: return "% puissance";
    case Stat::RESISTANCE: return "% résistance";
    case Stat::RANGE: return "Portée";
    case Stat::HEAL_BONUS: return "% soins";
    case Stat::LOCK: return "Tacle";
    case Stat::DODGE: return "Fuite";
    case Stat::EROSION: return "% érosion";
    }
    return "";
}

// Asks the state for the stat with its effects applied, not the fighter's base figure, passing the
// enumerator as its integer.
int stat(const sk::battle::BattleState& state, const sk::battle::GameData& data, const sk::battle::Fighter& fighter,
         sk::battle::Stat which)
{
    return state.effectiveStat(data, fighter, static_cast<int>(which));
}

} // namespace

// A positive count reads "1 tour" or "3 tours"; zero or a negative count reads "ce tour".
sf::String BattleHud::durationText(const sk::battle::ActiveEffect& effect)
{
    if (effect.turns > 0)
        return toSfString(effect.turns) + toSfString(effect.turns == 1 ? " tour" : " tours");
    return toSfString("ce tour");
}

// Each kind picks the number it shows: a shield its value, damage or healing over time its
// per-turn minimum, a stat modifier its signed value and label; any other kind shows only name and
// duration.
sf::String BattleHud::describeEffect(const sk::battle::ActiveEffect& effect)
{
    using sk::battle::EffectType;
    const sf::String name = toSfString(effect.name);
    const sf::String duration = toSfString(" (") + durationText(effect) + toSfString(")");
    switch (effect.kind) {
    case EffectType::SHIELD:
        return name + toSfString(" : bouclier ") + toSfString(effect.value) + duration;
    case EffectType::DOT:
        return name + toSfString(" : ") + toSfString(effect.min) + toSfString(" dégâts/tour") + duration;
    case EffectType::HOT:
        return name + toSfString(" : +") + toSfString(effect.min) + toSfString(" PV/tour") + duration;
    case EffectType::STAT_MOD:
        // Only positive values get a written "+"; a negative one carries its own minus and zero
        // shows bare, so a value of 2 on PA reads "+2 PA".
        return name + toSfString(" : ") + toSfString(effect.value > 0 ? "+" : "") + toSfString(effect.value) +
               toSfString(" ") + toSfString(statLabel(effect.stat)) + duration;
    default:
        return name + duration;
    }
}

sf::String BattleHud::describeFighter(const sk::battle::BattleState& state, const sk::battle::GameData& gameData,
                                      const sk::battle::Fighter& fighter)
{
    using sk::battle::Stat;
    const sk::battle::ClassDef* classDef = gameData.findClass(fighter.classId);
    sf::String text = toSfString(fighter.name);
    // The class name is added only when the class id is found in the game data.
    if (classDef != nullptr)
        text += toSfString(" (") + toSfString(classDef->name) + toSfString(")");
    text += toSfString("\nPV ") + toSfString(fighter.hp) + toSfString("/") + toSfString(fighter.maxHp);
    if (fighter.shield > 0)
        text += toSfString("\nBouclier ") + toSfString(fighter.shield) +
                toSfString(" : absorbe les dégâts en premier");
    text += toSfString("\nPA ") + toSfString(fighter.ap) + toSfString("   PM ") + toSfString(fighter.mp);
    // The bank is divided by 1000 and shown in seconds, truncated: 95500 reads "Réserve 95 s". The
    // cap at 2^30 keeps the cast to int in range for any 64-bit bank.
    if (fighter.bank > 0)
        text += toSfString("   Réserve ") + toSfString(static_cast<int>(std::min<std::int64_t>(fighter.bank / 1000, 1 << 30))) +
                toSfString(" s");
    text += toSfString("\nPuissance ") + toSfString(stat(state, gameData, fighter, Stat::POWER)) +
            toSfString("%   Résistance ") + toSfString(stat(state, gameData, fighter, Stat::RESISTANCE)) +
            toSfString("%");
    text += toSfString("\nTacle ") + toSfString(stat(state, gameData, fighter, Stat::LOCK)) +
            toSfString("   Fuite ") + toSfString(stat(state, gameData, fighter, Stat::DODGE)) +
            toSfString("   Portée +") + toSfString(stat(state, gameData, fighter, Stat::RANGE));
    // The passive line needs both a known class and a passive whose type is not NONE.
    if (classDef != nullptr && classDef->passive.type != sk::battle::PassiveType::NONE)
        text += toSfString("\nPassif : ") + toSfString(classDef->passive.name);
    if (!fighter.talents.empty()) {
        text += toSfString("\nTalents : ");
        for (std::size_t i = 0; i < fighter.talents.size(); ++i) {
            if (i > 0)
                text += toSfString(", ");
            const sk::battle::TalentDef* talent = gameData.findTalent(fighter.talents[i]);
            // A talent id missing from the game data is shown as the raw id.
            text += toSfString(talent != nullptr ? talent->name : fighter.talents[i]);
        }
    }
    // A state from the server may carry any number of effects: list a screenful and count the rest.
    const std::size_t listed = std::min(fighter.effects.size(), kMaxListedEffects);
    for (std::size_t i = 0; i < listed; ++i)
        text += toSfString("\n- ") + describeEffect(fighter.effects[i]);
    // With 11 effects, 8 are listed and a last line reads "+3 autres effets".
    if (fighter.effects.size() > listed)
        text += toSfString("\n- +") + toSfString(static_cast<int>(fighter.effects.size() - listed)) +
                toSfString(" autres effets");
    if (!fighter.connected)
        text += toSfString("\n(déconnecté)");
    return text;
}

sf::String BattleHud::describeSpell(const sk::battle::SpellDef& spell)
{
    using sk::battle::LaunchPattern;
    sf::String text = toSfString(spell.name) + toSfString("\n");
    text += toSfString(spell.ap) + toSfString(" PA");
    // A self-cast spell shows no range; any other shows its minimum and maximum range.
    if (spell.launch == LaunchPattern::SELF) {
        text += toSfString(" - sur soi");
    } else {
        text += toSfString(" - portée ") + toSfString(spell.rangeMin) + toSfString("-") + toSfString(spell.rangeMax);
        if (spell.rangeModifiable)
            text += toSfString(" (modifiable)");
    }
    if (spell.launch == LaunchPattern::LINE)
        text += toSfString(" - en ligne");
    if (!spell.lineOfSight)
        text += toSfString(" - sans ligne de vue");
    // The cooldown and casts-per-turn lines appear only for values above zero.
    if (spell.cooldown > 0)
        text += toSfString("\nRelance : ") + toSfString(spell.cooldown) + toSfString(" tour(s)");
    if (spell.castsPerTurn > 0)
        text += toSfString("\n") + toSfString(spell.castsPerTurn) + toSfString(" lancer(s) par tour");
    text += toSfString("\n\n") + toSfString(spell.description);
    return text;
}

ui::Texture& BattleHud::iconTexture(const std::string& path)
{
    // Process-wide and never emptied: a path is read at most once per run, even when it fails.
    static std::map<std::string, ui::Texture> cache;
    // Entries are never erased and map nodes do not move, so a reference returned here stays valid
    // for the rest of the run.
    auto found = cache.find(path);
    if (found != cache.end())
        return found->second;
    ui::Texture texture;
    try {
        texture.loadFromFile(path);
    } catch (const std::exception&) {
        // A throwing load is replaced by a default texture, and that empty texture is what gets
        // cached for the path.
        texture = ui::Texture();
    }
    return cache.emplace(path, texture).first->second;
}
