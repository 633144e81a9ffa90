#pragma once

#include "BattleEngineLib/model/BattleMap.h"
#include "client/offline/FxGalleryEntries.h"
#include "client/offline/FxSandbox.h"
#include "client/offline/HudClearance.h"
#include "client/offline/LocalBattleScreen.h"
#include "client/ui/Label.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sk {

// A tool screen for checking spell visuals: each spell of the game data in a
// small local fight (its class as the caster, "Cible" and "Allié" near the map
// centre), aimed, cast and shown again on its own. Left/Right browse, R
// replays, F5 reads the game data and the effects catalogue again, Escape
// closes the window. Reads its files only under the working directory.
class FxGalleryScreen : public LocalBattleScreen {
public:
    enum class Phase { Aim = 0, Hover = 1, Cast = 2, EndCasterTurn = 3, EndOtherTurns = 4, Again = 5, Manual = 6 };
    enum class KeyCommand { Previous = 1, Next = 2, Replay = 3, Reload = 4, Close = 5 };
    using Entry = FxGalleryEntry;
    using Placement = FxPlacement;

    FxGalleryScreen(ui::Gui* gui, const std::string& spellId, int mapNumber);
    // Without a display (tests).
    FxGalleryScreen(ui::Gui* gui, const std::string& spellId, int mapNumber, Headless);
    ~FxGalleryScreen() override;

    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void onLocalAction() override;
    void onBattleEnded() override;
    // While the gallery aims a spell itself, the pointer leaves its aim alone.
    bool pointerLeadsHover() const override;
    void onEvent(const sf::Event& event) override;
    void toast(const sf::String& text, sf::Color colour, float seconds) override;

    void reload(bool notice);
    void buildEntries();
    void showSpell();
    void selectEntry(int index);
    void refreshInfo();
    // Places the information line for a view of that size, clear of the HUD and of the fighters' plates.
    void placeInfo(sf::Vector2f view);
    // Places the caption, clear of the fighters where the HUD leaves it room; with `moveMap` the map then moves
    // for them to stand clear of it and of the HUD, and tells whether it found such a place.
    bool placeCaption(sf::Vector2f view, bool moveMap);
    // The camera on the fighters of the placement shown.
    void centreOnPlacement(float zoom = kFramingZoom);
    // How near the camera shows the fighters of an entry, and how far it may step back for them to stand clear
    // of the HUD in a small window (fighters on a diagonal of the map stand one above the other, the tallest
    // group there is).
    static constexpr float kFramingZoom = 0.6f;
    static constexpr float kFarthestFramingZoom = 1.2f;
    // Where the plates of the fighters show in a view of that size.
    std::vector<sf::FloatRect> platesInWindow(sf::Vector2f view);
    void autoplayStep();
    void aimAt(battle::Cell cell);
    const battle::ClassDef* selectedClass() const;
    const battle::SpellDef* selectedSpell() const;
    bool findPlacement(const battle::ClassDef& classDef, const battle::SpellDef& spell, Placement& found,
                       std::string& error) const;
    std::unique_ptr<battle::BattleEngine> buildSandbox(const battle::ClassDef& classDef, const battle::SpellDef& spell,
                                                       const Placement& where, std::string& error) const;

    // Game data and effects are read only from the working directory's assets.
    const std::string baseFolder = "./";
    battle::BattleMap mapCopy;
    std::vector<Entry> entries;
    int selected = 0;
    int lastClass = -1;
    std::map<std::string, Placement> placementCache;
    Placement placement;
    bool recentre = true;
    Phase phase = Phase::Again;
    float timer = 0.f;
    // The keys pressed since the last update(), in order: update() carries them
    // out, never the event pump (a new spell rebuilds the models being drawn).
    std::vector<KeyCommand> keyCommands;
    // Beyond this many a frame, keys are dropped (held-down key repeat).
    static constexpr std::size_t kMaxKeyCommands = 32;
    ui::Label::Ptr infoLabel;

private:
    void construct(const std::string& spellId);
    // Index of the selected spell in its class (the entry's spell index).
    int selectedSpellIndex() const;
    // Why the entry shown cannot be shown or cast, as a toast; showing an entry takes it down.
    void refuse(const std::string& text, float seconds);
    // The last toast is a refusal, which may still be up.
    bool refusalUp_ = false;
    bool withDisplay_ = true;
    std::vector<float> platesKey_;
    // What the map was last framed for, and what the caption was last placed over.
    std::vector<float> framedFor_;
    HudKeepClear captionHud_;
    std::vector<float> captionPlates_;
    std::vector<sf::FloatRect> platesShown_;
};

// The map the gallery shows: the asked one when it exists, else the first of
// 1 to 100 that does, else the asked number.
int fxGalleryMap(int mapNumber);

} // namespace sk
