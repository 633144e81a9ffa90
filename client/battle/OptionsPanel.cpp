/*
 * Builds the options overlay at fixed pixel positions and keeps its controls and ClientSettings in
 * step in both directions. A check box change or a text-size click goes through apply. apply
 * writes the controls into the settings, passes sound and colour-blind mode to the audio manager
 * and the palette, and saves. It then shows any save failure, moves the close button under it,
 * calls sync and finally onChange. sync works the other way, writing the settings into the
 * controls with the syncing flag set, so any checked or unchecked signals that setChecked raises
 * do not loop back into apply.
 */
#include "client/battle/OptionsPanel.h"

#include "client/battle/BattleHud.h"
#include "client/shell/AudioManager.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/Palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sk {

namespace {

const sf::Color kLight(240, 240, 240);
const sf::Color kGold(255, 215, 0);
const sf::Color kGrey(190, 190, 200);
const sf::Color kFailure(255, 160, 120);

} // namespace

// As in the help panel, font_ is a reference that must outlive this panel; the title and the close
// button use it, and every other text uses ownFont_.
OptionsPanel::OptionsPanel(ui::Gui* gui, const sf::Font& font) : gui_(gui), font_(font)
{
    ownFont_.loadFromFile("./assets/font/OpenSans-Regular.ttf");
    panel_ = ui::Panel::create({kWidth, kHeight});
    panel_->getRenderer()->setBackgroundColor(sf::Color(15, 15, 25, 245));
    panel_->getRenderer()->setBorders(2);
    panel_->getRenderer()->setBorderColor(sf::Color(255, 215, 0, 255));

    auto title = ui::Label::create("Options");
    title->setInheritedFont(font_);
    title->setTextSize(24);
    title->getRenderer()->setTextColor(kGold);
    title->setPosition(30, 16);
    panel_->add(title);

    // Rows run down the panel at fixed heights inside its 560 pixels: sound at 66, colour-blind at
    // 112 with its hint at 140, text size at 220, turn alert at 316, see-through at 406, the save
    // failure at 476 and Fermer at 504.
    sound_ = makeCheckBox("Sons et musique", 66);
    colorBlind_ = makeCheckBox("Mode daltonien", 112);
    makeHint("Couleurs distinctes pour toutes les formes de daltonisme : équipes bleue et orange, cases d'impact "
             "hachurées, symbole d'équipe (rond ou triangle) sur les personnages et dans l'ordre du tour.",
             140);

    auto sizeLabel = ui::Label::create("Taille du texte");
    sizeLabel->setInheritedFont(ownFont_);
    sizeLabel->setTextSize(18);
    sizeLabel->getRenderer()->setTextColor(kLight);
    sizeLabel->setPosition(30, 220);
    panel_->add(sizeLabel);

    // One button per entry of kTextScales, 90 wide on a 100-pixel step from x = 200: 100 % at 200,
    // 115 % at 300 and 130 % at 400. Each one passes its percent to onTextSizeClicked.
    for (std::size_t i = 0; i < kTextScales.size(); ++i) {
        const int percent = kTextScales[i];
        auto button = ui::Button::create(std::to_string(percent) + " %");
        button->setInheritedFont(ownFont_);
        button->setTextSize(16);
        button->setSize(90, 34);
        button->setPosition(200 + 100 * static_cast<float>(i), 216);
        button->onPress.connect([this, percent] { onTextSizeClicked(percent); });
        panel_->add(button);
        sizeButtons_[i] = button;
    }

    // sync resets this line's size to BattleHud::scaledSize(15), the same call HelpPanel uses for
    // its body text, so the preview follows the chosen scale.
    preview_ = ui::Label::create("Exemple : Ysa lance Boule de feu sur Bram (-18 PV).");
    preview_->setInheritedFont(ownFont_);
    preview_->setTextSize(15);
    preview_->getRenderer()->setTextColor(kGrey);
    preview_->setPosition(62, 260);
    panel_->add(preview_);

    turnAlert_ = makeCheckBox("Alerte de fin de tour", 316);
    makeHint("Pendant votre tour, le minuteur clignote et un tic sonne chaque seconde pendant les 5 dernières "
             "secondes (du temps normal, puis de la réserve).",
             344);
    seeThrough_ = makeCheckBox("Voir à travers le décor", 406);
    makeHint("Un personnage caché derrière un arbre, un rocher ou un mur reste visible : l'élément devient "
             "transparent autour de lui.",
             434);

    // Empty until a save fails: the options still act for this run.
    saveFailure_ = ui::Label::create();
    saveFailure_->setInheritedFont(ownFont_);
    saveFailure_->setTextSize(14);
    saveFailure_->setMaximumTextWidth(560);
    saveFailure_->getRenderer()->setTextColor(kFailure);
    saveFailure_->setPosition(30, 476);
    panel_->add(saveFailure_);

    close_ = ui::Button::create("Fermer");
    close_->setInheritedFont(font_);
    close_->setTextSize(16);
    close_->setSize(160, 40);
    close_->setPosition(230, 504);
    close_->onPress.connect([this] { hide(); });
    panel_->add(close_);

    panel_->setVisible(false);
    if (gui_ != nullptr)
        gui_->add(panel_);
    // Called last so the boxes and the highlighted size button start from the stored settings; the
    // syncing flag keeps anything from being saved during it.
    sync();
}

ui::Label::Ptr OptionsPanel::makeHint(const char* text, float y)
{
    auto hint = ui::Label::create(text);
    hint->setInheritedFont(ownFont_);
    hint->setTextSize(14);
    // A hint 530 wide starting at x = 62 leaves 28 pixels free on the right of the 620-wide panel.
    hint->setMaximumTextWidth(530);
    hint->getRenderer()->setTextColor(kGrey);
    hint->setPosition(62, y);
    panel_->add(hint);
    return hint;
}

ui::CheckBox::Ptr OptionsPanel::makeCheckBox(const char* text, float y)
{
    auto box = ui::CheckBox::create(text);
    box->setInheritedFont(ownFont_);
    box->setTextSize(18);
    box->setSize(22, 22);
    box->getRenderer()->setTextColor(kLight);
    box->getRenderer()->setTextColorHover(kGold);
    box->setPosition(30, y);
    // Both directions go to the same handler, because apply reads every box rather than only the
    // one that changed.
    box->onCheck.connect([this] { onCheckBoxChanged(); });
    box->onUncheck.connect([this] { onCheckBoxChanged(); });
    panel_->add(box);
    return box;
}

void OptionsPanel::show()
{
    // Reloads the controls from the settings each time the panel opens, so changes made elsewhere
    // in the meantime show.
    sync();
    panel_->setVisible(true);
    panel_->moveToFront();
}

void OptionsPanel::hide()
{
    panel_->setVisible(false);
}

bool OptionsPanel::isVisible() const
{
    return panel_->isVisible();
}

void OptionsPanel::layout(unsigned width, unsigned height)
{
    windowSize_ = {width, height};
    const sf::Vector2f size = panel_->getSize();
    const float x = std::max((static_cast<float>(width) - size.x) / 2.f, 0.f);
    // Sits 20 pixels above the window's centre, clamped to the top and left edges.
    const float y = std::max((static_cast<float>(height) - size.y) / 2.f - 20.f, 0.f);
    panel_->setPosition(x, y);
}

void OptionsPanel::placeCloseButton()
{
    // A failure naming a long path takes several lines: "Fermer" and the panel's bottom go down under it rather
    // than the text running over the button.
    const float closeTop = 504.f;
    // Example: a three-line failure 48 pixels high at 476 ends at 524, so Fermer moves to max(504,
    // 528) = 528 and the panel grows by 24 to 584. An empty failure text leaves both at their
    // defaults.
    const float failureEnd =
        saveFailure_->getText().isEmpty() ? 0.f : saveFailure_->getPosition().y + saveFailure_->getSize().y;
    const float y = std::max(closeTop, failureEnd + 4.f);
    close_->setPosition(230, y);
    panel_->setSize(kWidth, kHeight + (y - closeTop));
    // The height has changed, so the panel is re-centred in the window size remembered from the
    // last layout call.
    layout(windowSize_.x, windowSize_.y);
}

void OptionsPanel::onCheckBoxChanged()
{
    apply();
}

void OptionsPanel::onTextSizeClicked(int percent)
{
    // The scale is written before apply, so apply's save includes it and its sync highlights the
    // new button.
    ClientSettings::instance().textScale = percent;
    apply();
}

void OptionsPanel::apply()
{
    // While sync writes the settings into the controls, any signals it raises must not save those
    // same values back.
    if (syncing)
        return;
    auto& settings = ClientSettings::instance();
    const bool soundWanted = sound_->isChecked();
    // Sound is touched only when it actually changes, and soundActive and the audio manager follow
    // it then; the other three settings are copied on every call.
    if (soundWanted != settings.sound) {
        settings.sound = soundWanted;
        settings.soundActive = soundWanted;
        AudioManager::instance().setEnabled(soundWanted);
    }
    settings.colorblind = colorBlind_->isChecked();
    settings.turnAlert = turnAlert_->isChecked();
    settings.seeThrough = seeThrough_->isChecked();
    Palette::setColorBlind(settings.colorblind);
    // The shell's save writes a temporary file and renames it over the old one, so a crash mid-save keeps the
    // previous settings. A failed save keeps the new values for this run; the next save that succeeds writes them.
    const ClientSettings::SaveResult saved = settings.save();
    // A successful save clears the message, so the label only ever reports the last attempt.
    saveFailure_->setText(saved ? std::string() : saved.failureText());
    placeCloseButton();
    // Calling sync after the save recolours the size buttons and resizes the preview for a scale
    // that was just chosen.
    sync();
    if (onChange)
        onChange();
}

void OptionsPanel::sync()
{
    syncing = true;
    const auto& settings = ClientSettings::instance();
    sound_->setChecked(settings.sound);
    colorBlind_->setChecked(settings.colorblind);
    turnAlert_->setChecked(settings.turnAlert);
    seeThrough_->setChecked(settings.seeThrough);
    for (std::size_t i = 0; i < kTextScales.size(); ++i) {
        const bool selected = kTextScales[i] == settings.textScale;
        auto* renderer = sizeButtons_[i]->getRenderer();
        // Gold with a white border marks the chosen scale, and light grey with a dark border the
        // others; a stored scale that matches no entry leaves all three unselected.
        renderer->setBackgroundColor(selected ? sf::Color(255, 215, 0, 255) : sf::Color(235, 235, 235, 255));
        renderer->setBorderColor(selected ? sf::Color(255, 255, 255, 255) : sf::Color(60, 60, 60, 255));
    }
    preview_->setTextSize(BattleHud::scaledSize(15));
    syncing = false;
}

} // namespace sk
