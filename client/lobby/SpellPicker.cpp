/*
 * Shows one class's spells as clickable slots and keeps the player's chosen subset, sized to the
 * class's default loadout, in selection. setClass loads a class and sanitizes the wanted spells.
 * relayout places the widgets for the List or Compact layout at the current width, and refresh
 * restyles the slots and rewrites the summary from the selection. toggle turns a click into a
 * selection change, keeps the indices sorted and then calls onChange.
 */
#include "client/lobby/SpellPicker.h"

#include "BattleEngineLib/rules/Loadouts.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/TextFunctions.h"
#include "client/ui/Texture.h"

#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

const sf::Color kChosenText(255, 240, 200);
const sf::Color kOtherText(150, 150, 150);
const sf::Color kComplete(255, 215, 0);
const sf::Color kIncomplete(255, 120, 100);
const sf::Color kToolTipBackground(20, 20, 30, 235);
const sf::Color kGold(255, 215, 0);

constexpr float kCompactIcon = 48.f;
constexpr float kCompactStep = 56.f;
// Below this width left of the summary, the compact hints take their short form.
constexpr float kNarrowSummary = 220.f;
// Below this width left of it, the summary goes under the icons, which shrink to
// fit the strip: a narrow panel must not cut spells off.
constexpr float kStackedSummary = 100.f;
constexpr float kStackedSummaryHeight = 42.f;

// Rounds to the nearest whole size: scale 1.25 on base 13 gives 16.
unsigned scaledSize(float scale, float base) { return static_cast<unsigned>(std::lround(scale * base)); }

// `text` as it fits `width` at `size`, cut with "..." when it does not.
sf::String elideToWidth(const sf::String& text, const sf::Font& font, unsigned size, float width) {
    // Drops one character at a time from the end until the text plus "..." fits. When nothing
    // fits, the result is "..." alone.
    sf::Text measure(text, font, size);
    if (measure.getLocalBounds().width <= width) {
        return text;
    }
    const sf::String dots("...");
    std::size_t length = text.getSize();
    while (length > 0) {
        --length;
        measure.setString(text.substring(0, length) + dots);
        if (measure.getLocalBounds().width <= width) {
            break;
        }
    }
    return text.substring(0, length) + dots;
}

} // namespace

// Only 100..150 percent is honoured; anything else, such as 90 or 200, gives 1. Example: 125 gives
// 1.25.
float textScaleFactor(int textScalePercent) {
    if (textScalePercent < 100 || textScalePercent > 150) {
        return 1.f;
    }
    return static_cast<float>(textScalePercent) / 100.f;
}

// A textScale equal to kSettingsTextScale reads the scale from the settings singleton instead of
// the value passed.
SpellPicker::SpellPicker(const sf::Font& font, Layout layout, int textScale, GameDataStore& store)
    : group(ui::Group::create({"100%", "100%"})), font_(font), layout_(layout), scale_(textScaleFactor(textScale == kSettingsTextScale ? ClientSettings::instance().textScale : textScale)),
      store_(store) {
    // Each slot's widgets are created once. setClass later only shows, hides and fills them, so
    // the handlers bound to slot i stay valid.
    for (int i = 0; i < kSlotCount; ++i) {
        auto icon = ui::Picture::create();
        icon->onClick.connect([this, i] { toggle(i); });
        group->add(icon);
        icons_[static_cast<std::size_t>(i)] = icon;

        auto label = ui::Label::create();
        label->setInheritedFont(font_);
        label->setTextSize(15);
        label->getRenderer()->setTextOutlineColor(sf::Color::Black);
        label->getRenderer()->setTextOutlineThickness(1.f);
        label->setVisible(layout_ == Layout::List);
        label->onClick.connect([this, i] { toggle(i); });
        group->add(label);
        labels_[static_cast<std::size_t>(i)] = label;
    }
    summary_ = ui::Label::create();
    summary_->setInheritedFont(font_);
    summary_->setTextSize(layout_ == Layout::List ? 17 : 14);
    summary_->getRenderer()->setTextOutlineColor(sf::Color::Black);
    summary_->getRenderer()->setTextOutlineThickness(1.f);
    group->add(summary_);
}

SpellPicker::~SpellPicker() {
    // The widgets may outlive the picker in the owner's container: their handlers
    // must not call back into it.
    for (auto& icon : icons_) {
        icon->onClick.disconnectAll();
    }
    for (auto& label : labels_) {
        label->onClick.disconnectAll();
    }
}

const battle::ClassDef* SpellPicker::shownClass() const {
    // The class is looked up again by id on every call rather than held as a pointer, so it
    // follows the store's current data. An id the data no longer has reads as no class.
    if (!classId_) {
        return nullptr;
    }
    return store_.data().findClass(*classId_);
}

std::size_t SpellPicker::loadoutSize() const {
    const battle::ClassDef* classDef = shownClass();
    return classDef != nullptr ? battle::defaultLoadout(*classDef).size() : 0;
}

sf::String SpellPicker::spellText(const battle::SpellDef& spell) {
    // Example: a 3 PA spell with range 1-4 and cooldown 2 reads "Name - 3 PA, portée 1-4, relance
    // 2", with its description on the next line. A SELF launch pattern omits the range, and a zero
    // cooldown omits the cooldown.
    std::string text = spell.name + " - " + std::to_string(spell.ap) + " PA";
    if (spell.launch != battle::LaunchPattern::SELF) {
        text += ", portée " + std::to_string(spell.rangeMin) + "-" + std::to_string(spell.rangeMax);
    }
    if (spell.cooldown > 0) {
        text += ", relance " + std::to_string(spell.cooldown);
    }
    text += "\n" + spell.description;
    return toSfString(text);
}

void SpellPicker::setClass(const battle::ClassDef* classDef, const std::vector<std::int32_t>& wanted) {
    classId_.reset();
    selection.clear();
    if (classDef != nullptr) {
        classId_ = classDef->id;
        // The saved list goes through sanitizeLoadout, so the picker holds what that function
        // returns, not the raw list.
        selection = battle::sanitizeLoadout(*classDef, wanted);
    }
    const int spellCount = classDef != nullptr ? static_cast<int>(classDef->spells.size()) : 0;
    // Compact always has tooltips, and List has them only at a larger text scale. In List,
    // relayout's fitRowTexts then decides for each row.
    const bool withToolTips = layout_ == Layout::Compact || scale_ > 1.f;
    for (int i = 0; i < kSlotCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const bool shown = i < spellCount;
        icons_[slot]->setVisible(shown);
        labels_[slot]->setVisible(shown && layout_ == Layout::List);
        if (!shown) {
            continue;
        }
        const battle::SpellDef& spell = classDef->spells[slot];
        ui::Texture texture;
        if (!spell.icon.empty() && texture.loadFromFile(spell.icon)) {
            texture.setSmooth(true);
            icons_[slot]->setTexture(texture);
        }
        fullTexts_[slot] = spellText(spell);
        labels_[slot]->setText(fullTexts_[slot]);
        setRowToolTip(slot, withToolTips);
    }
    relayout();
    refresh();
}

void SpellPicker::setRowToolTip(std::size_t slot, bool wanted) {
    if (!wanted) {
        icons_[slot]->setToolTip(nullptr);
        return;
    }
    auto tip = ui::Label::create(fullTexts_[slot]);
    tip->setInheritedFont(font_);
    tip->setTextSize(scaledSize(scale_, 13.f));
    tip->setMaximumTextWidth(360.f);
    tip->getRenderer()->setBackgroundColor(kToolTipBackground);
    tip->getRenderer()->setTextColor(sf::Color::White);
    tip->getRenderer()->setBorders(ui::Borders(1.f));
    tip->getRenderer()->setBorderColor(kGold);
    tip->getRenderer()->setPadding(ui::Padding(6.f));
    icons_[slot]->setToolTip(tip);
}

// Splits each full text at its first line break into the stats line and the description, and
// elides each to the width. A row gets a tooltip when anything was cut or dropped, or when the
// text is scaled, so the full text stays reachable.
void SpellPicker::fitRowTexts(unsigned textSize, float textWidth, bool twoLines) {
    const battle::ClassDef* classDef = shownClass();
    const int spellCount = classDef != nullptr ? static_cast<int>(classDef->spells.size()) : 0;
    for (int i = 0; i < kSlotCount && i < spellCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const sf::String& full = fullTexts_[slot];
        const std::size_t lineBreak = full.find("\n");
        const sf::String head = lineBreak == sf::String::InvalidPos ? full : full.substring(0, lineBreak);
        const sf::String tail = lineBreak == sf::String::InvalidPos ? sf::String() : full.substring(lineBreak + 1);
        sf::String shown = elideToWidth(head, font_, textSize, textWidth);
        bool cut = shown != head;
        if (twoLines && !tail.isEmpty()) {
            const sf::String second = elideToWidth(tail, font_, textSize, textWidth);
            cut = cut || second != tail;
            shown += "\n" + second;
        } else if (!tail.isEmpty()) {
            cut = true;
        }
        labels_[slot]->setText(shown);
        setRowToolTip(slot, cut || scale_ > 1.f);
    }
}

void SpellPicker::setSlotSize(float width, float slotSize) {
    // refresh chooses the summary's hint by width, so only a width change needs it; a slot-size
    // change is handled by relayout alone.
    const bool widthChanged = width != width_;
    width_ = width;
    slotSize_ = slotSize;
    relayout();
    if (widthChanged) {
        refresh();
    }
}

void SpellPicker::setLocked(bool locked) {
    locked_ = locked;
    refresh();
}

// Complete means exactly the loadout's count; toggle adds a spell only while the selection is
// below that count.
bool SpellPicker::isComplete() const {
    return shownClass() != nullptr && selection.size() == loadoutSize();
}

float SpellPicker::height() const {
    if (layout_ == Layout::Compact) {
        // Compact is one icon row 48 high, or, when stacked, the shrunken icons with the summary
        // beneath them. List is one row per shown slot plus 30 for the summary.
        return stacked() ? compactIcon() + 4.f + kStackedSummaryHeight : kCompactIcon;
    }
    return static_cast<float>(visibleSlotCount()) * slotSize_ + 30.f;
}

bool SpellPicker::stacked() const {
    const float n = static_cast<float>(visibleSlotCount());
    // Example with 6 visible spells: the icons take 6*56+10 = 346, so a width of 420 leaves 74,
    // which is under 100, and the strip stacks. At 460 the summary stays beside the icons.
    return layout_ == Layout::Compact && width_ - (n * kCompactStep + 10.f) < kStackedSummary;
}

float SpellPicker::compactIcon() const {
    if (!stacked()) {
        return kCompactIcon;
    }
    // Each icon gets an equal share of the width, capped at the usual step, minus the usual
    // 8-pixel gap, and never below 16. Example: width 300 over 6 slots gives a step of 50 and an
    // icon of 42.
    const float step = std::min(kCompactStep, width_ / static_cast<float>(visibleSlotCount()));
    return std::max(step - (kCompactStep - kCompactIcon), 16.f);
}

int SpellPicker::visibleSlotCount() const {
    const battle::ClassDef* classDef = shownClass();
    if (classDef == nullptr) {
        return 6;
    }
    return std::min(static_cast<int>(classDef->spells.size()), kSlotCount);
}

void SpellPicker::relayout() {
    const float n = static_cast<float>(visibleSlotCount());
    if (layout_ == Layout::List) {
        // Icons are 8 smaller than the row and at most 72. The text takes the rest of the width,
        // never less than 60.
        const float side = std::min(slotSize_ - 8.f, 72.f);
        const float textWidth = std::max(width_ - side - 12.f, 60.f);
        // The largest text with which both lines fit the row; a row too short
        // for two lines shows the first one only.
        const float textHeight = slotSize_ - 4.f;
        unsigned rowText = scaledSize(scale_, slotSize_ < 70.f ? 12.f : 14.f);
        bool twoLines = false;
        // Counts down from the scaled starting size to 10. If no size fits two lines, the row
        // shows one line at the smaller of the scaled 12 and 0.6 of the row height, with the
        // height term floored at 10.
        for (; rowText >= 10; --rowText) {
            if (2.f * font_.getLineSpacing(rowText) + 2.f <= textHeight) {
                twoLines = true;
                break;
            }
        }
        if (!twoLines) {
            rowText = std::min(scaledSize(scale_, 12.f), static_cast<unsigned>(std::max(textHeight * 0.6f, 10.f)));
        }
        for (int i = 0; i < kSlotCount; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            const float top = static_cast<float>(i) * slotSize_;
            icons_[slot]->setSize(side, side);
            icons_[slot]->setPosition(0.f, top);
            labels_[slot]->setPosition(side + 12.f, top);
            labels_[slot]->setSize(textWidth, textHeight);
            labels_[slot]->setTextSize(rowText);
        }
        // Cut short of the label's width: its outline takes a pixel each side,
        // and the label lays a line out to its last glyph's advance, which
        // runs a little past the ink that the cut measures.
        fitRowTexts(rowText, textWidth - 6.f, twoLines);
        summary_->setPosition(0.f, n * slotSize_ + 2.f);
        summary_->setSize(width_, 26.f);
        group->setSize(width_, n * slotSize_ + 30.f);
        return;
    }
    // Compact places the icons in one row, each step keeping the usual 8-pixel gap even after a
    // shrunken icon.
    const float icon = compactIcon();
    for (int i = 0; i < kSlotCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        icons_[slot]->setSize(icon, icon);
        icons_[slot]->setPosition(static_cast<float>(i) * (icon + kCompactStep - kCompactIcon), 0.f);
    }
    if (stacked()) {
        summary_->setPosition(0.f, icon + 4.f);
        summary_->setSize(width_, kStackedSummaryHeight);
        group->setSize(width_, height());
        return;
    }
    const float left = n * kCompactStep + 10.f;
    summary_->setPosition(left, 4.f);
    // Within the row: its two lines end where the icons do.
    summary_->setSize(std::max(width_ - left, 100.f), kCompactIcon - 4.f);
    group->setSize(width_, kCompactIcon);
}

void SpellPicker::refresh() {
    if (shownClass() == nullptr) {
        summary_->setText("");
        return;
    }
    const std::size_t wanted = loadoutSize();
    for (int i = 0; i < kSlotCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // selection holds slot indices. Chosen slots are opaque with light text; the others are
        // faded to 0.35 with grey text.
        const bool chosen = std::find(selection.begin(), selection.end(), i) != selection.end();
        icons_[slot]->setOpacity(chosen ? 1.f : 0.35f);
        labels_[slot]->getRenderer()->setTextColor(chosen ? kChosenText : kOtherText);
    }
    const bool complete = selection.size() == wanted;
    std::string text = "Sorts emportés : " + std::to_string(selection.size()) + "/" + std::to_string(wanted);
    if (!locked_) {
        if (layout_ == Layout::List) {
            // The long hint at the largest size that holds it on the line, else
            // the short one, smaller.
            const std::string longHint =
                complete ? " - cliquez sur un sort pour le retirer" : " - cliquez sur un sort pour l'ajouter";
            const std::string shortHint = complete ? " - clic : retirer un sort" : " - clic : ajouter un sort";
            std::string chosen;
            for (const unsigned size : {17u, 15u}) {
                summary_->setTextSize(size);
                // Both states are measured with the adding wording, so the size chosen depends on
                // the count text, not on whether the loadout is complete.
                if (fitsSummary(text + " - cliquez sur un sort pour l'ajouter")) {
                    chosen = text + longHint;
                    break;
                }
            }
            // Runs only when neither long size fitted. At 12 the short hint is taken even if it
            // overflows.
            for (const unsigned size : {15u, 13u, 12u}) {
                if (!chosen.empty()) {
                    break;
                }
                summary_->setTextSize(size);
                if (fitsSummary(text + shortHint) || size == 12u) {
                    chosen = text + shortHint;
                }
            }
            text = chosen;
        } else {
            const float room = width_ - (static_cast<float>(visibleSlotCount()) * kCompactStep + 10.f);
            if (room < kNarrowSummary) {
                text += complete ? "\nClic : retirer un sort." : "\nClic : ajouter un sort.";
            } else {
                text += complete ? "\nClic : retirer un sort. Survol : description." : "\nCliquez sur un sort pour l'ajouter.";
            }
        }
    }
    summary_->setText(toSfString(text));
    summary_->getRenderer()->setTextColor(complete ? kComplete : kIncomplete);
}

bool SpellPicker::fitsSummary(const std::string& text) const {
    const sf::Text measure(toSfString(text), font_, summary_->getTextSize());
    return measure.getLocalBounds().width <= width_ - 4.f;
}

void SpellPicker::toggle(int index) {
    // A locked picker, or one with no class, ignores clicks entirely and does not call onChange.
    if (locked_ || shownClass() == nullptr) {
        return;
    }
    // Only the slots shown can be clicked: a spell past the eighth, or one that a
    // new game data no longer has, is never chosen.
    if (index < 0 || index >= visibleSlotCount()) {
        return;
    }
    // A chosen slot is removed. An unchosen slot is added only while the loadout has room, so on a
    // full loadout a click can only remove.
    const auto found = std::find(selection.begin(), selection.end(), index);
    if (found != selection.end()) {
        selection.erase(found);
    } else if (selection.size() < loadoutSize()) {
        selection.push_back(index);
    }
    // Kept sorted, so the selection lists slots in slot order whatever the order of the clicks.
    std::sort(selection.begin(), selection.end());
    refresh();
    // Called after every click that passes the checks above, including one on a full loadout that
    // changed nothing.
    if (onChange) {
        onChange();
    }
}

} // namespace sk
