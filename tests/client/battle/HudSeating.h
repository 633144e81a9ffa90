#pragma once

// The seats a heads-up display is seen from, and the crowded fights the layout tests seat it in.

#include "BattleEngineLib/engine/EffectTestSupport.h"

#include "client/battle/BattleHud.h"
#include "client/ui/String.h"

#include <string>
#include <vector>

namespace hudtest {

// A player during the fight (spell bar, buttons, surrender) and during placement ("Prêt !"), a spectator (title
// mode) and an offline player ("Quitter") in the fight and in placement.
enum class Seat { Fighting, Placing, Watching, Offline, OfflinePlacing };

struct Seating {
    Seat seat;
    const char* name;
};

constexpr Seating kSeatings[] = {{Seat::Fighting, "fighting"},
                                 {Seat::Placing, "placing"},
                                 {Seat::Watching, "watching"},
                                 {Seat::Offline, "offline"},
                                 {Seat::OfflinePlacing, "offline placing"}};

inline bool placing(Seat seat)
{
    return seat == Seat::Placing || seat == Seat::OfflinePlacing;
}

inline bool canSurrender(Seat seat)
{
    return seat == Seat::Fighting || seat == Seat::Placing;
}

inline const sk::battle::GameData& fourSpells()
{
    using namespace effecttest;
    static const GameData data = dataWith({spellOf("frappe", {}), spellOf("eclair", {}), spellOf("soin", {}),
                                           spellOf("rempart", {})});
    return data;
}

// Fighter 0 carries a shield and a list of effects, so that the fighter panel hangs well down the window. With
// `teammates`, each team has two fighters with long names, so that four cards fill the turn order.
inline sk::battle::BattleState crowdedFight(int effects, bool teammates = false)
{
    using namespace effecttest;
    Fighter me = fighter(0, 1, Cell(1, 1));
    me.name = "Ysolde";
    me.shield = 20;
    me.effects.push_back(shieldOf(1, 20));
    for (int i = 0; i < effects; ++i)
        me.effects.push_back(stateOf(2 + i, "Brûlure " + std::to_string(i + 1)));
    Fighter enemy = fighter(1, 2, Cell(4, 4));
    enemy.name = "Bram";
    if (!teammates)
        return fightState({me, enemy}, {0, 1});
    me.name = "Ysolde-Éléonore";
    enemy.name = "Bartholomé Croc";
    Fighter friend_ = fighter(2, 1, Cell(1, 2));
    friend_.name = "Maximilienne Aurore";
    friend_.shield = 15;
    friend_.effects = me.effects;
    Fighter foe = fighter(3, 2, Cell(4, 5));
    foe.name = "Guillemette Durand";
    foe.connected = false;
    return fightState({me, enemy, friend_, foe}, {0, 1, 2, 3});
}

// Seats the display in a window of w x h and shows it `fight` (in placement for the placing seats), as the
// battle screen does on its first frames: a layout, then an update.
inline void takeSeat(BattleHud& hud, Seat seat, unsigned w, unsigned h, const sk::battle::BattleState& fight)
{
    hud.setSurrenderEnabled(canSurrender(seat));
    if (seat == Seat::Watching)
        hud.setMatchTitle("Bleus contre rouges");
    if (seat == Seat::Offline || seat == Seat::OfflinePlacing)
        hud.showLeaveButton("Quitter");
    hud.layout(w, h);
    sk::battle::BattleState state = fight;
    if (placing(seat))
        state.phase = sk::battle::Phase::PLACEMENT;
    const bool watching = seat == Seat::Watching;
    hud.update(state, fourSpells(), watching ? -1 : 0, -1, -1, !watching, 20.f);
}

// The seat with everything a fighting player can open at once: the emote panel, a long hint and a toast.
inline void seat(BattleHud& hud, Seat seat, unsigned w, unsigned h, const sk::battle::BattleState& fight)
{
    takeSeat(hud, seat, w, h, fight);
    if (seat == Seat::Fighting)
        hud.emotesButton()->onPress.emit();
    hud.setHint(ui::fromUtf8("Sort frappe : aucune case ciblable d'ici, la portée du sort est en bleu (Échap pour "
                             "annuler)"));
    hud.showToast(ui::fromUtf8("Combo Foudre ciblée : Joueur inflige +3 dégâts"), sf::Color::White, 2.f);
}

} // namespace hudtest
