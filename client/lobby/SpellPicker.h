#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "client/ui/Group.h"
#include "client/ui/Label.h"
#include "client/ui/Picture.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/String.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sk {

// The factor applied to the sizes of texts that follow the player's text size:
// the percent over 100 between 100 and 150, else 1.
float textScaleFactor(int textScalePercent);

// The chooser of the spells one character carries: as many as the class's default
// loadout among the first eight spells of the class. The owner adds `group` to its
// container, places it, sets `onChange` and reads `selection` (spell indices).
//
// Only the class id is kept: a "GD" line replaces the game data whole, so the
// class is looked up again in the store each time it is needed.
class SpellPicker {
public:
    enum class Layout { List = 0, Compact = 1 };

    static constexpr int kSlotCount = 8;

    // Stands for the text size of the process-wide settings.
    static constexpr int kSettingsTextScale = -1;

    // `textScale` is a text size in percent ("textScale" of the settings).
    SpellPicker(const sf::Font& font, Layout layout, int textScale = kSettingsTextScale,
                GameDataStore& store = GameDataStore::instance());
    SpellPicker(const SpellPicker&) = delete;
    SpellPicker& operator=(const SpellPicker&) = delete;
    ~SpellPicker();

    // Shows the spells of a class of the store (or none) with `wanted` selected
    // when it is a usable loadout, else the default loadout. Does not call onChange.
    void setClass(const battle::ClassDef* classDef, const std::vector<std::int32_t>& wanted);
    void setSlotSize(float width, float slotSize);
    void setLocked(bool locked);
    bool isLocked() const { return locked_; }
    bool isComplete() const;
    float height() const;
    int visibleSlotCount() const;
    // What a click on slot `index` does.
    void toggle(int index);

    // The class shown, or none (also once a game-data replacement dropped it).
    const battle::ClassDef* shownClass() const;
    std::optional<int> shownClassId() const { return classId_; }

    const ui::Picture::Ptr& slotIcon(int slot) const { return icons_[static_cast<std::size_t>(slot)]; }
    const ui::Label::Ptr& slotLabel(int slot) const { return labels_[static_cast<std::size_t>(slot)]; }
    const ui::Label::Ptr& summaryLabel() const { return summary_; }

    // "Name - 3 PA, portée 1-5, relance 2" and the description on a second line.
    static sf::String spellText(const battle::SpellDef& spell);

    std::function<void()> onChange;
    ui::Group::Ptr group;
    std::vector<std::int32_t> selection;

private:
    std::size_t loadoutSize() const;
    // The compact strip too narrow for the summary beside it.
    bool stacked() const;
    float compactIcon() const;
    void relayout();
    void refresh();
    // The list rows' texts cut to their width and height; the whole text then
    // goes in the icon's tooltip.
    void fitRowTexts(unsigned textSize, float textWidth, bool twoLines);
    void setRowToolTip(std::size_t slot, bool wanted);
    // Whether the list's summary line holds `text` on one line.
    bool fitsSummary(const std::string& text) const;

    const sf::Font& font_;
    Layout layout_;
    float scale_;
    GameDataStore& store_;
    std::array<ui::Picture::Ptr, kSlotCount> icons_;
    std::array<ui::Label::Ptr, kSlotCount> labels_;
    std::array<sf::String, kSlotCount> fullTexts_;
    ui::Label::Ptr summary_;
    std::optional<int> classId_;
    bool locked_ = false;
    float width_ = 500.f;
    float slotSize_ = 82.f;
};

} // namespace sk
