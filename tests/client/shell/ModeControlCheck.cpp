/*
 * Reports controls that a battle screen shows to the wrong mode. A widget counts as seen only when
 * it exists, shows itself and every parent shows. In player mode, the match title is a fault, and
 * so is the leave button while the display is in title mode. In every other mode, each player
 * button, the emote panel and each part of every spell slot is a fault. Each message names the
 * widget, its outer rectangle and the mode.
 */
#include "ModeControlCheck.h"

#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"

#include <string>
#include <utility>

namespace sktest {

namespace {

constexpr const char* kRule = "a mode's control shown to another mode";

// Gives the mode's name for fault messages; a value outside the three listed modes still yields a
// readable name.
const char* modeName(sk::BattleScreen::Mode mode)
{
    switch (mode) {
    case sk::BattleScreen::kPlayer: return "player";
    case sk::BattleScreen::kSpectator: return "spectator";
    case sk::BattleScreen::kAdministrator: return "administrator";
    default: return "unknown mode";
    }
}

bool seen(const ui::Widget::Ptr& widget) { return widget != nullptr && shows(*widget) && shownWithParents(*widget); }

} // namespace

std::vector<LayoutFault> modeControlFaults(sk::Screen* screen)
{
    std::vector<LayoutFault> faults;
    auto* battle = dynamic_cast<sk::BattleScreen*>(screen);
    if (battle == nullptr || battle->hud == nullptr) {
        return faults;
    }
    const BattleHud& hud = *battle->hud;
    const std::string mode = modeName(battle->mode);
    const auto fault = [&](const ui::Widget::Ptr& widget, const std::string& what) {
        faults.push_back({kRule, what + " " + named(*widget, outerRect(*widget)) + " to a " + mode});
    };

    // A player returns here, so the player-control checks below run only for the watching modes.
    if (battle->mode == sk::BattleScreen::kPlayer) {
        if (seen(hud.matchTitleLabel())) {
            fault(hud.matchTitleLabel(), "the match title of one who watches");
        }
        if (hud.titleMode() && seen(hud.leaveButton())) {
            fault(hud.leaveButton(), "the centred \"Quitter\" of one who watches");
        }
        return faults;
    }

    const std::pair<ui::Widget::Ptr, const char*> playerControls[] = {
        {hud.endTurnButton(), "\"Passer le tour\""}, {hud.emotesButton(), "\"Émotes\""},
        {hud.emotePanel(), "the emote panel"},       {hud.readyButton(), "\"Prêt !\""},
        {hud.surrenderButton(), "\"Abandonner\""},
    };
    for (const auto& [widget, what] : playerControls) {
        if (seen(widget)) {
            fault(widget, std::string("a player's ") + what);
        }
    }
    for (std::size_t i = 0; i < hud.spellSlots().size(); ++i) {
        const BattleHud::SpellSlot& slot = hud.spellSlots()[i];
        // Slots are numbered from one in the message: index 0 reads as "spell slot 1".
        const std::string what = "a player's spell slot " + std::to_string(i + 1);
        for (const ui::Widget::Ptr& widget : {ui::Widget::Ptr(slot.picture), ui::Widget::Ptr(slot.shortcut),
                                             ui::Widget::Ptr(slot.cost), ui::Widget::Ptr(slot.cooldown)}) {
            if (seen(widget)) {
                fault(widget, what);
            }
        }
    }
    return faults;
}

} // namespace sktest
