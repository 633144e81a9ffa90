#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/Cell.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sk {

// Where the effects gallery puts its three fighters to show one spell, and the
// cell it casts at.
struct FxPlacement {
    battle::Cell caster;
    battle::Cell target;
    battle::Cell ally;
    battle::Cell castCell;

    friend bool operator==(const FxPlacement&, const FxPlacement&) = default;
};

// The small fights of the effects gallery: a caster of the spell's class, a
// target "Cible" and an ally "Allié" near the centre of the map, played on
// until the caster may cast the spell at the placement's cast cell. No window
// is involved, so the search can be checked for every spell without one.
class FxSandbox {
public:
    FxSandbox(const battle::GameData& data, const battle::BattleMap& map) : data_(data), map_(map) {}

    // The candidate order: nearer the map centre first (single-precision
    // squared distances); equals keep their row order under a stable sort.
    static bool closerToCentre(battle::Cell a, battle::Cell b, float cx, float cy);

    // Fills `placement` with the first one whose sandbox can cast the spell;
    // else false with `error` set to the reason (the refusal of the last try).
    bool findPlacement(const battle::ClassDef& classDef, int spellIndex, FxPlacement& placement,
                       std::string& error, std::int64_t now) const;

    // A fight on the placement in which fighter 0 may cast the spell at the
    // cast cell now; null with `error` set when there is none.
    std::unique_ptr<battle::BattleEngine> buildSandbox(const battle::ClassDef& classDef, int spellIndex,
                                                       const FxPlacement& placement, std::string& error,
                                                       std::int64_t now) const;

private:
    const battle::GameData& data_;
    const battle::BattleMap& map_;
};

} // namespace sk
