/*
 * Builds the tournament talent chooser: a summary button the owner places, and a hidden child
 * window added to the GUI with one button-and-description row per talent in the store, plus a
 * Valider button. Clicks on talent buttons go through toggle, which edits `selection` and then
 * calls onChange; the owner's setters filter through battle::validTalents and stay silent. Every
 * change ends in refresh, which recolours the summary button, the header and each talent button
 * from `selection`, `allowedCount` and the lock. The destructor removes the window and disconnects
 * every signal it connected.
 */
#include "client/lobby/TalentPicker.h"

#include "BattleEngineLib/rules/Loadouts.h"
#include "client/shell/MakeLabel.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>

namespace sk {

namespace {

const sf::Color kGold(255, 215, 0);
const sf::Color kWindowBackground(20, 20, 30, 245);
const sf::Color kMissingText(140, 20, 10);
const sf::Color kMissingBackground(255, 160, 120, 230);
const sf::Color kFullText(40, 30, 0);
const sf::Color kFullBackground(255, 215, 0, 220);
const sf::Color kHeaderMissing(255, 140, 110);
const sf::Color kChosen(255, 215, 0);
const sf::Color kChosenHover(255, 225, 80);
const sf::Color kOther(235, 235, 235);
const sf::Color kOtherHover(255, 255, 255);

// Vertical pitch of one talent row; the window height and the Valider position are derived from
// it.
constexpr float kRow = 46.f;

} // namespace

TalentPicker::TalentPicker(ui::Gui* gui, const sf::Font& font, GameDataStore& store)
    : gui_(gui), font_(font), store_(store) {
    // The rows are built once from this data; nothing here rebuilds them later.
    const auto& talents = store_.ensureLoaded().talents;
    const float count = static_cast<float>(talents.size());

    button = ui::Button::create();
    button->setInheritedFont(font_);
    button->setTextSize(17);
    button->setVisible(false);
    button->onPress.connect([this] { onSummaryClicked(); });

    window_ = ui::ChildWindow::create("Talents de tournoi", true);
    window_->setInheritedFont(font_);
    window_->setTitleTextSize(16);
    // With 5 talents the window is 5*46+152 = 382 tall: the last row's button spans 274 to 312,
    // and Valider sits at 326 to 366.
    window_->setSize(620.f, count * kRow + 152.f);
    window_->getRenderer()->setBackgroundColor(kWindowBackground);
    window_->getRenderer()->setBorders(ui::Borders(2.f));
    window_->getRenderer()->setBorderColor(kGold);
    window_->onClose.connect([this] { onCloseClicked(); });

    auto explanation = makeLabel(font_,
                                 toSfString("Un talent gagné par match joué dans le tournoi. Ils se choisissent avant "
                                            "chaque match, pour le combat qui vient."),
                                 14, sf::Color(220, 220, 220));
    explanation->setMaximumTextWidth(590.f);
    explanation->setPosition(14.f, 10.f);
    window_->add(explanation);

    header_ = ui::Label::create();
    header_->setInheritedFont(font_);
    header_->setTextSize(16);
    header_->setPosition(14.f, 56.f);
    window_->add(header_);

    for (std::size_t i = 0; i < talents.size(); ++i) {
        const float top = static_cast<float>(i) * kRow;
        // The id is copied so the press handler keeps its own string rather than a reference into
        // the talents vector.
        const std::string id = talents[i].id;
        auto talentButton = ui::Button::create(toSfString(talents[i].name));
        talentButton->setInheritedFont(font_);
        talentButton->setTextSize(15);
        talentButton->setSize(170.f, 38.f);
        talentButton->setPosition(14.f, top + 90.f);
        talentButton->onPress.connect([this, id] { onTalentClicked(id); });
        window_->add(talentButton);
        // talentButtons_ and talentIds_ grow together; refresh relies on index i naming the same
        // talent in both.
        talentButtons_.push_back(talentButton);
        talentIds_.push_back(id);

        auto description = makeLabel(font_, toSfString(talents[i].description), 13, sf::Color(230, 230, 230));
        description->setMaximumTextWidth(406.f);
        description->setPosition(198.f, top + 94.f);
        window_->add(description);
    }

    validate_ = ui::Button::create("Valider");
    validate_->setInheritedFont(font_);
    validate_->setTextSize(16);
    validate_->setSize(160.f, 40.f);
    validate_->setPosition(230.f, count * kRow + 96.f);
    // Valider only hides the window, like the close button; each click has already updated the
    // selection.
    validate_->onPress.connect([this] { onCloseClicked(); });
    window_->add(validate_);

    window_->setVisible(false);
    gui_->add(window_);
    // Runs with allowedCount 0, so the summary button stays hidden until the owner sets a count.
    refresh();
}

TalentPicker::~TalentPicker() {
    gui_->remove(window_);
    // The button may stay in the owner's container a while: its press must not
    // reach a destroyed picker.
    button->onPress.disconnectAll();
    window_->onClose.disconnectAll();
    validate_->onPress.disconnectAll();
    for (auto& talentButton : talentButtons_) {
        talentButton->onPress.disconnectAll();
    }
}

void TalentPicker::setAllowedCount(int n) {
    allowedCount = std::max(n, 0);
    // Re-filtering makes a lowered count trim the existing picks.
    selection = battle::validTalents(store_.data(), selection, allowedCount);
    refresh();
}

void TalentPicker::setSelection(const std::vector<std::string>& ids) {
    selection = battle::validTalents(store_.data(), ids, allowedCount);
    refresh();
}

void TalentPicker::setLocked(bool locked) {
    locked_ = locked;
    if (locked_) {
        // toggle also refuses while locked, so the window is hidden and any press that still
        // reaches a talent button does nothing.
        window_->setVisible(false);
    }
    refresh();
}

void TalentPicker::toggle(const std::string& id) {
    if (locked_) {
        return;
    }
    // A chosen id is removed. An unchosen one is added only if there is room and the current data
    // knows it. Otherwise nothing changes, but refresh and onChange still run: with 2 allowed and
    // {a, b} chosen, clicking c leaves {a, b}.
    const auto found = std::find(selection.begin(), selection.end(), id);
    if (found != selection.end()) {
        selection.erase(found);
    } else if (static_cast<int>(selection.size()) < allowedCount && store_.data().findTalent(id) != nullptr) {
        selection.push_back(id);
    }
    refresh();
    if (onChange) {
        onChange();
    }
}

void TalentPicker::onSummaryClicked() {
    // With no talents allowed the summary button is hidden anyway.
    if (locked_ || allowedCount <= 0) {
        return;
    }
    const sf::Vector2f view = gui_->getView().getSize();
    const sf::Vector2f size = window_->getSize();
    // Centred in the GUI view, with the top clamped to 10. A 620x382 window in a 1280x720 view
    // lands at (330, 169); an 800-tall one would compute -40 and is put at 10.
    window_->setPosition((view.x - size.x) / 2.f, std::max((view.y - size.y) / 2.f, 10.f));
    window_->setVisible(true);
    window_->moveToFront();
}

void TalentPicker::onCloseClicked() { window_->setVisible(false); }

void TalentPicker::refresh() {
    const int n = static_cast<int>(selection.size());
    const int a = allowedCount;
    // Fewer picks than allowed switches every colour below to its warning variant.
    const bool missing = n < a;
    button->setVisible(a > 0);
    button->setEnabled(!locked_);
    // For 1 of 2 picks, unlocked, this reads "Talents (1/2) : à choisir"; when locked there is no
    // suffix.
    std::string text = "Talents (" + std::to_string(n) + "/" + std::to_string(a) + ")";
    if (!locked_) {
        text += missing ? " : à choisir" : " : modifier";
    }
    button->setText(toSfString(text));
    button->getRenderer()->setTextColor(missing ? kMissingText : kFullText);
    button->getRenderer()->setTextColorHover(missing ? kMissingText : kFullText);
    button->getRenderer()->setBackgroundColor(missing ? kMissingBackground : kFullBackground);
    header_->setText(toSfString("Talents choisis : " + std::to_string(n) + "/" + std::to_string(a)));
    header_->getRenderer()->setTextColor(missing ? kHeaderMissing : kGold);
    for (std::size_t i = 0; i < talentButtons_.size(); ++i) {
        // Each talent button is gold when its id is anywhere in the selection.
        const bool chosen = std::find(selection.begin(), selection.end(), talentIds_[i]) != selection.end();
        talentButtons_[i]->getRenderer()->setBackgroundColor(chosen ? kChosen : kOther);
        talentButtons_[i]->getRenderer()->setBackgroundColorHover(chosen ? kChosenHover : kOtherHover);
    }
}

} // namespace sk
