#pragma once

#include "BattleEngineLib/model/Cell.h"
#include "BattleEngineLib/model/Fighter.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace sk {

class BaseCharacterModel;
class BattleScreen;

// Decides what the player sees and hears of each played battle event (log
// lines, floating texts, toasts, sounds, effects, character animations) and
// how long the playback pauses after it. One handler per event kind, in one
// table; the screen applies the event to its displayed state first.
class BattleEventPresenter {
public:
    struct EventContext {
        const nlohmann::json& event;
        std::string kind;
        int fighterId = -1;
        BaseCharacterModel* model = nullptr;
        const battle::Fighter* fighter = nullptr;
        bool fast = false;
    };
    using Handler = float (*)(BattleEventPresenter&, const EventContext&);

    explicit BattleEventPresenter(BattleScreen* owner);

    // The pause in seconds (0 or more). An unknown kind, or an event whose
    // members are not of the types read, shows nothing and gives 0; nothing
    // thrown by a handler leaves this function.
    float present(const nlohmann::json& event, bool fast);

    const std::map<std::string, Handler>& handlers() const { return handlers_; }
    BattleScreen& owner() const { return *owner_; }

    // 5.106's kinds.
    static float onPlacement(BattleEventPresenter& self, const EventContext& context);
    static float onPlace(BattleEventPresenter& self, const EventContext& context);
    static float onFight(BattleEventPresenter& self, const EventContext& context);
    static float onTurn(BattleEventPresenter& self, const EventContext& context);
    static float onMove(BattleEventPresenter& self, const EventContext& context);
    static float onCast(BattleEventPresenter& self, const EventContext& context);
    static float onDamage(BattleEventPresenter& self, const EventContext& context);
    static float onHeal(BattleEventPresenter& self, const EventContext& context);
    static float onEffectAdded(BattleEventPresenter& self, const EventContext& context);
    static float onEffectRemoved(BattleEventPresenter& self, const EventContext& context);
    static float onStats(BattleEventPresenter& self, const EventContext& context);
    static float onCombo(BattleEventPresenter& self, const EventContext& context);
    static float onSlide(BattleEventPresenter& self, const EventContext& context);
    static float onSwap(BattleEventPresenter& self, const EventContext& context);
    static float onDeath(BattleEventPresenter& self, const EventContext& context);
    // Glyphs, walls, orbs, zone, ring and the match around the fight.
    static float onGlyphAdded(BattleEventPresenter& self, const EventContext& context);
    static float onGlyphRemoved(BattleEventPresenter& self, const EventContext& context);
    static float onGlyphTriggered(BattleEventPresenter& self, const EventContext& context);
    static float onBlockAdded(BattleEventPresenter& self, const EventContext& context);
    static float onBlockHit(BattleEventPresenter& self, const EventContext& context);
    static float onBlockRemoved(BattleEventPresenter& self, const EventContext& context);
    static float onOrbsAdded(BattleEventPresenter& self, const EventContext& context);
    static float onOrbRemoved(BattleEventPresenter& self, const EventContext& context);
    static float onScore(BattleEventPresenter& self, const EventContext& context);
    static float onShrink(BattleEventPresenter& self, const EventContext& context);
    static float onEmote(BattleEventPresenter& self, const EventContext& context);
    static float onConnection(BattleEventPresenter& self, const EventContext& context);
    static float onTimeout(BattleEventPresenter& self, const EventContext& context);
    static float onSurrender(BattleEventPresenter& self, const EventContext& context);
    static float onEnd(BattleEventPresenter& self, const EventContext& context);

private:
    BattleScreen* owner_;
    std::map<std::string, Handler> handlers_;
};

// The cells of a JSON list of [x, y] pairs, last cell first (a model takes
// its next step from the back of its path).
std::vector<battle::Cell> pathFromJson(const nlohmann::json& path);

} // namespace sk
