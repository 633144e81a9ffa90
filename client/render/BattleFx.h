#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"
#include "BattleEngineLib/model/Fighter.h"
#include "client/render/AbstractSpellView.h"
#include "client/render/EffectsCatalogue.h"
#include "client/render/SpellView.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Plays the visual side of a fight that is not the map or the characters:
// cast, projectile and impact sprites, lasting status marks on fighters,
// glyph sprites, tick and glyph-trigger flashes, named event flashes, pings,
// and impact sounds held back until the projectile lands. Every visual is an
// entry of the effects catalogue played by a SpellView. Main thread only.
class BattleFx {
public:
    using EffectSpec = sk::EffectSpec;

    // One live visual.
    struct Instance {
        std::unique_ptr<SpellView> view;
        const EffectSpec* spec = nullptr;
        // Neither advanced nor drawn until it has run out.
        float startDelay = 0.0f;
        bool timed = false;
        float remaining = 0.0f;
        int fighter = -1;
        std::string statusKey;
        int glyphUid = -1;
        bool projectile = false;
        sf::Vector2f from;
        sf::Vector2f to;
        float flightTime = 0.0f;
        float elapsed = 0.0f;
        // Map pixels.
        float arc = 0.0f;
    };

    struct PendingSound {
        float seconds = 0.0f;
        std::string path;
    };

    // (fighter id, out position in float cells) -> whether the fighter has one.
    using PositionResolver = std::function<bool(int, sf::Vector2f&)>;
    using SoundPlayer = std::function<void(const std::string&)>;

    BattleFx();
    ~BattleFx();

    BattleFx(const BattleFx&) = delete;
    BattleFx& operator=(const BattleFx&) = delete;

    void setPositionResolver(PositionResolver resolver) { resolver_ = std::move(resolver); }
    void setSoundPlayer(SoundPlayer player) { soundPlayer_ = std::move(player); }
    // The game data whose spells are looked up; null (the default) means the
    // process-wide game data.
    void setGameData(const sk::battle::GameData* data) { gameData_ = data; }

    // Reads the catalogue; on success clears the player, takes the catalogue
    // and preloads every sheet. On failure nothing changes and `error` (when
    // given) says why.
    bool loadCatalogue(const std::string& path, std::string* error, const std::string& baseFolder);
    // Drops every instance, status key, glyph and pending sound; the
    // catalogue, events and callbacks stay.
    void clear();

    // Live visuals at most. No fight comes near it; a server flooding pings
    // or events would otherwise grow the list faster than visuals end.
    static constexpr std::size_t kMaxInstances = 1024;

    // A new instance of the named effect at a float cell position, or null
    // when the name is unknown, its sheet has no frames or kMaxInstances are
    // live. The pointer is valid until the next change of the instance list.
    Instance* spawn(const std::string& name, sf::Vector2f position, float startDelay);

    // Plays a cast; answers the impact delay in seconds (0 when fast).
    float spellCast(const sk::battle::BattleMap& map, const sk::battle::SpellDef& spell, int casterId,
                    sk::battle::Cell from, sk::battle::Cell to, bool fast);
    void effectAdded(int fighterId, const sk::battle::ActiveEffect& effect);
    void effectRemoved(int uid);
    void fighterRemoved(int fighterId);
    void glyphAdded(int glyphUid, const std::string& spellId, const std::vector<sk::battle::Cell>& cells);
    void glyphRemoved(int glyphUid);
    void glyphTriggered(int glyphUid, int fighterId);
    void tick(int fighterId, const std::string& spellId);
    void playEvent(const std::string& eventName, int fighterId);
    void resync(const sk::battle::BattleState& state);

    void update(float dt);
    // Appends the views of the instances whose start delay has run out.
    void collectViews(std::vector<sk::AbstractSpellView<sf::Sprite*>*>& views) const;

    const std::map<std::string, EffectSpec>& catalogue() const { return catalogue_; }
    const std::map<std::string, std::string>& events() const { return events_; }
    const std::vector<Instance>& instances() const { return instances_; }
    const std::vector<PendingSound>& pendingSounds() const { return pendingSounds_; }
    // The effect uids that hold a status key (empty when none).
    std::set<int> statusUids(const std::string& key) const;

private:
    const sk::battle::GameData& gameData() const;
    const sk::battle::SpellDef* findSpell(const std::string& id) const;
    bool fighterPosition(int fighterId, sf::Vector2f& position) const;
    bool hasInstanceWithKey(const std::string& key) const;
    void removeInstances(const std::function<bool(const Instance&)>& drop);

    PositionResolver resolver_;
    SoundPlayer soundPlayer_;
    const sk::battle::GameData* gameData_ = nullptr;
    std::map<std::string, EffectSpec> catalogue_;
    std::map<std::string, std::string> events_;
    std::vector<Instance> instances_;
    std::map<std::string, std::set<int>> statusKeys_;
    std::map<int, std::string> effectKeys_;
    std::map<int, std::string> glyphs_;
    std::vector<PendingSound> pendingSounds_;
};

// Whether one of the spell's top-level effects is a DASH.
bool spellHasDashEffect(const sk::battle::SpellDef& spell);
