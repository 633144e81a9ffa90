/*
 * Routes each played battle event to its handler through a table keyed by the event's "t" member,
 * built once in the constructor. present reads the fighter id "f" and looks up that fighter's
 * model and displayed entry on the owning screen. It bundles these into a context, runs the
 * handler and clamps the returned pause to zero or more. pathFromJson turns a JSON list of cells
 * into a path stored last cell first.
 */
#include "client/battle/BattleEventPresenter.h"

#include "client/battle/BattleEventPresenterSupport.h"
#include "client/battle/BattleScreen.h"

#include <iostream>

namespace sk {

using namespace presenting;

// The keys are the event kinds as they arrive. A new kind needs both an entry here and a static
// handler, and a kind that is not listed is silently ignored by present.
BattleEventPresenter::BattleEventPresenter(BattleScreen* owner)
    : owner_(owner),
      handlers_{
          {"placement", &onPlacement},
          {"place", &onPlace},
          {"fight", &onFight},
          {"turn", &onTurn},
          {"move", &onMove},
          {"cast", &onCast},
          {"damage", &onDamage},
          {"heal", &onHeal},
          {"effect+", &onEffectAdded},
          {"effect-", &onEffectRemoved},
          {"stats", &onStats},
          {"combo", &onCombo},
          {"slide", &onSlide},
          {"swap", &onSwap},
          {"death", &onDeath},
          {"glyph+", &onGlyphAdded},
          {"glyph-", &onGlyphRemoved},
          {"glyph", &onGlyphTriggered},
          {"block+", &onBlockAdded},
          {"blockhit", &onBlockHit},
          {"block-", &onBlockRemoved},
          {"orb+", &onOrbsAdded},
          {"orb-", &onOrbRemoved},
          {"score", &onScore},
          {"shrink", &onShrink},
          {"emote", &onEmote},
          {"connection", &onConnection},
          {"timeout", &onTimeout},
          {"surrender", &onSurrender},
          {"end", &onEnd},
      }
{
}

float BattleEventPresenter::present(const json& event, bool fast)
{
    if (!event.is_object()) {
        return 0.0f;
    }
    try {
        // Events without "f" carry -1, and their handlers receive whatever the lookups return for
        // -1.
        const int fighterId = field::intOr(event, "f", -1);
        const std::string kind = field::textOr(event, "t", "");
        auto handler = handlers_.find(kind);
        if (handler == handlers_.end()) {
            return 0.0f;
        }
        const EventContext context{event, kind, fighterId, owner_->findModel(fighterId),
                                   owner_->displayed.findFighter(fighterId), fast};
        const float pause = handler->second(*this, context);
        // A handler that returns a negative pause is clamped to 0, so playback never waits a
        // negative time.
        return pause > 0.0f ? pause : 0.0f;
    } catch (const json::exception& failure) {
        // A member of another type than the one read: shown as far as it
        // went, and no pause.
        std::cout << "Evenement mal forme : " << failure.what() << std::endl;
        return 0.0f;
    }
}

std::vector<battle::Cell> pathFromJson(const json& path)
{
    std::vector<battle::Cell> cells;
    if (!path.is_array()) {
        return cells;
    }
    cells.reserve(path.size());
    // The list is walked backwards, so [[1,2],[3,4]] becomes (3,4) then (1,2), and the first step
    // sits at the back.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (!it->is_array() || it->size() < 2) {
            // A malformed entry throws a JSON type error; inside present this ends in the catch,
            // which gives no pause.
            battle::throwJsonTypeError(*it, "array");
        }
        cells.emplace_back(battle::jsonToInt((*it)[0]), battle::jsonToInt((*it)[1]));
    }
    return cells;
}

} // namespace sk
