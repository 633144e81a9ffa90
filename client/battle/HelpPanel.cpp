/*
 * Builds and places the fight's help overlay: a bordered panel with a scrolling area holding two
 * titled columns of text (commands, then rules), above an "Options" button and a "Fermer" button.
 * The constructor creates the panel hidden and calls rebuild. rebuild recreates every child widget
 * and ends by calling layout. layout remembers the window size, calls fit only when that size
 * differs from the one last fitted, then centres the panel. The static helpers take sizes from
 * BattleHud's text scale and texts from the palette and game data, so a change to either shows
 * only after rebuild.
 */
#include "client/battle/HelpPanel.h"

#include "BattleEngineLib/data/GameDataStore.h"
#include "client/battle/BattleHud.h"
#include "client/shell/Palette.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>

namespace sk {

namespace {

const sf::Color kGold(255, 215, 0, 255);
const sf::Color kLight(235, 235, 235, 255);

// Puts a newline between entries but none after the last, so an empty list gives an empty string
// and a single entry comes back unchanged.
sf::String joinLines(const std::vector<sf::String>& lines)
{
    sf::String text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\n";
        text += lines[i];
    }
    return text;
}

} // namespace

// font_ is held by reference, so the font passed in has to outlive the panel; the titles and
// buttons use it, while the body texts use ownFont_, loaded here.
HelpPanel::HelpPanel(ui::Gui* gui, const sf::Font& font) : gui_(gui), font_(font)
{
    ownFont_.loadFromFile("./assets/font/OpenSans-Regular.ttf");
    panel_ = ui::Panel::create();
    panel_->getRenderer()->setBackgroundColor(sf::Color(15, 15, 25, 245));
    panel_->getRenderer()->setBorders(2);
    panel_->getRenderer()->setBorderColor(kGold);
    panel_->setVisible(false);
    // Without a gui the widgets are still built, only not attached to anything that draws them.
    if (gui_ != nullptr)
        gui_->add(panel_);
    // rebuild runs while windowSize is still {0, 0}, so this first fit uses the full panelWidth
    // and no height limit until layout gets the real window.
    rebuild();
}

// Two columns with 20 pixels on the left, 20 between them and 20 on the right: a panel 1000 wide
// gives (1000 - 60) / 2 = 470.
float HelpPanel::columnWidth()
{
    return (panelWidth() - 60.f) / 2.f;
}

float HelpPanel::panelWidth()
{
    // 940 pixels at a text scale of 1, plus 400 per unit above it: a factor of 1.15 gives 0.15 *
    // 400 + 940 = 1000.
    return (BattleHud::textScaleFactor() - 1.f) * 400.f + 940.f;
}

float HelpPanel::panelWidthFor(unsigned windowWidth)
{
    if (windowWidth == 0)
        return panelWidth();
    // Leaves kWindowMargin on each side in a narrow window: a 1000-wide panel in an 800-wide
    // window becomes 800 - 20 = 780.
    return std::min(panelWidth(), static_cast<float>(windowWidth) - 2.f * kWindowMargin);
}

unsigned HelpPanel::bodyTextSize()
{
    return BattleHud::scaledSize(15);
}

sf::String HelpPanel::commandsText()
{
    // The colour words come from the palette, so the text follows the colour-blind setting; the
    // labels only pick up such a change on rebuild.
    const sf::String reachable = toSfString(Palette::colorName(Palette::Reachable));
    const sf::String targets = toSfString(Palette::colorName(Palette::Targets));
    return joinLines({
        toSfString("- Clic sur une case ") + reachable + toSfString(" : se déplacer (1 PM par case)."),
        toSfString("- 1 à 4, ou clic sur l'icône : choisir un sort. Clic sur une case ") + targets +
            toSfString(" : le lancer. Échap : annuler."),
        toSfString("- Survol d'un personnage : ses détails, et où il pourra aller à son prochain tour."),
        toSfString("- Alt + clic : roue des signaux (Ici, Attaquez, Repli, Danger). Clic molette : signal Ici."),
        toSfString("- F1 à F6 : émotes."),
        toSfString("- Molette : zoom. Clic droit maintenu : déplacer la vue. F : suivre le personnage actif. C : "
                   "recentrer."),
        toSfString("- Passer le tour : quand il n'y a plus rien à faire."),
        toSfString("- H : afficher ou fermer cette aide. Options : sons, mode daltonien (motifs, symboles), taille "
                   "du texte, alerte des 5 dernières secondes du tour, voir à travers le décor."),
    });
}

sf::String HelpPanel::rulesText()
{
    // ensureLoaded is called so the turn seconds and time-bank seconds at the end of the list come
    // from the game data even if nothing loaded it before.
    const auto& rules = GameDataStore::instance().ensureLoaded().rules;
    return joinLines({
        toSfString("- PA (étoile jaune) : lancer des sorts. PM (carré vert) : se déplacer. Ils reviennent à chaque "
                   "tour."),
        toSfString("- Un sort grisé avec un chiffre est en relance : il revient dans ce nombre de tours."),
        toSfString("- Bouclier (écusson bleu) : il absorbe les dégâts avant les PV."),
        toSfString("- Tacle : quitter le contact d'un ennemi peut coûter des PM et des PA."),
        toSfString("- Ligne de vue : rochers, arbres, hautes herbes et personnages bloquent les sorts à distance ; "
                   "les buissons et l'eau non (ils bloquent seulement le passage)."),
        toSfString("- Braises : 8 dégâts au début du tour. Source : +6 PV. Hautes herbes : on s'y cache."),
        toSfString("- Combinaisons : une marque posée par une classe (gelé, entravé, provoqué, brûlé) renforce un "
                   "sort d'une autre classe. L'aperçu l'annonce."),
        toSfString("- Murs (sort de terrain) : des blocs avec leurs PV. Tout sort de dégâts les abîme, même votre "
                   "mur pour passer. Survol : PV et tours restants."),
        toSfString("- Orbes (si activés) : au centre ; passez dessus pour un soin, un PA ou un bouclier."),
        toSfString("- Carte qui rétrécit : à partir du tour réglé, les cases du bord se ferment à chaque tour ; "
                   "ceux qui s'y trouvent glissent vers le centre, sans dégâts."),
        toSfString("- Abandonner (en bas à droite) : votre coéquipier connecté doit confirmer dans les 30 s."),
        toSfString("- Un tour dure ") + toSfString(rules.turnSeconds) +
            toSfString(" s, puis la réserve de temps (") + toSfString(rules.timeBankSeconds) +
            toSfString(" s pour tout le combat) s'entame."),
    });
}

ui::Label::Ptr HelpPanel::makeLabel(const sf::Font& font, const sf::String& text, unsigned size,
                                    sf::Color colour) const
{
    auto label = ui::Label::create(text);
    label->setInheritedFont(font);
    label->setTextSize(size);
    label->getRenderer()->setTextColor(colour);
    // This sets the full-size column width; fit narrows it again for the actual window.
    label->setMaximumTextWidth(columnWidth());
    return label;
}

void HelpPanel::rebuild()
{
    // Clearing first lets rebuild run any number of times without stacking duplicate widgets; the
    // members then point only at the new ones.
    panel_->removeAllWidgets();
    const unsigned body = bodyTextSize();

    texts_ = ui::ScrollablePanel::create();
    texts_->getRenderer()->setBackgroundColor(sf::Color::Transparent);
    texts_->getRenderer()->setBorders(0);
    panel_->add(texts_);
    commandsTitle_ = makeLabel(font_, toSfString("Commandes"), 20, kGold);
    texts_->add(commandsTitle_);
    // Body texts use ownFont_ at a size that follows the text scale, while the titles stay at 20
    // in font_.
    commands_ = makeLabel(ownFont_, commandsText(), body, kLight);
    texts_->add(commands_);
    rulesTitle_ = makeLabel(font_, toSfString("À retenir"), 20, kGold);
    texts_->add(rulesTitle_);
    rules_ = makeLabel(ownFont_, rulesText(), body, kLight);
    texts_->add(rules_);

    options_ = ui::Button::create("Options");
    options_->setInheritedFont(font_);
    options_->setTextSize(16);
    options_->setSize(160, 40);
    // onOptions may be left empty, and the press then does nothing.
    options_->onPress.connect([this] {
        if (onOptions)
            onOptions();
    });
    panel_->add(options_);

    close_ = ui::Button::create("Fermer");
    close_->setInheritedFont(font_);
    close_->setTextSize(16);
    close_->setSize(160, 40);
    close_->onPress.connect([this] { hide(); });
    panel_->add(close_);

    // Forgets the last fitted size so the layout call below refits the new widgets even when the
    // window has not changed.
    fittedFor_.reset();
    layout(windowSize.x, windowSize.y);
}

void HelpPanel::fit()
{
    // Recomputes the column from the width actually available rather than from columnWidth: with
    // an 800-wide window and a 1000-wide full panel, the column is (780 - 60) / 2 = 360.
    const float width = panelWidthFor(windowSize.x);
    const float column = (width - 60.f) / 2.f;
    for (const ui::Label::Ptr& label : {commandsTitle_, commands_, rulesTitle_, rules_})
        label->setMaximumTextWidth(column);
    commandsTitle_->setPosition(20, 16);
    commands_->setPosition(20, 52);
    rulesTitle_->setPosition(column + 40, 16);
    rules_->setPosition(column + 40, 52);

    // The buttons' row keeps its 76 pixels under the texts; what the window cannot show of the texts scrolls.
    const float buttonsRow = 76.f;
    // Trace: labels 600 and 450 pixels high give 600 + 52 + 76 = 728. In a 600-high window this is
    // cut to max(600 - 20, 128) = 580, and the text area gets 580 - 76 = 504, so the rest scrolls.
    // The floor of 128 keeps the title row and the buttons even in a tiny window.
    float height = std::max(commands_->getSize().y, rules_->getSize().y) + 52.f + buttonsRow;
    if (windowSize.y > 0)
        height = std::min(height, std::max(static_cast<float>(windowSize.y) - 2.f * kWindowMargin, 52.f + buttonsRow));
    panel_->setSize(width, height);
    texts_->setSize(panel_->getInnerSize().x, height - buttonsRow);
    // Two 160-wide buttons, centred with 20 pixels between them: Options spans width/2 - 170 to
    // width/2 - 10 and Fermer spans width/2 + 10 to width/2 + 170, both 16 pixels above the
    // bottom.
    options_->setPosition(width / 2 - 170, height - 56);
    close_->setPosition(width / 2 + 10, height - 56);
}

void HelpPanel::layout(unsigned width, unsigned height)
{
    windowSize = {width, height};
    // layout is meant to run every frame, and comparing against fittedFor_ limits the label
    // rewrapping to real window changes.
    if (fittedFor_ != windowSize) {
        fit();
        fittedFor_ = windowSize;
    }
    const sf::Vector2f size = panel_->getSize();
    // The clamp at 0 keeps a panel wider than the window at the left edge rather than pushing it
    // off screen.
    const float x = std::max((static_cast<float>(width) - size.x) / 2.f, 0.f);
    // A panel that fits sits 40 pixels above the window's centre.
    float y = std::max((static_cast<float>(height) - size.y) / 2.f - 40.f, 0.f);
    // A panel cut to the window's height sits in the middle of it, its margin above as below.
    if (texts_->isVerticalScrollbarShown())
        y = std::max((static_cast<float>(height) - size.y) / 2.f, 0.f);
    panel_->setPosition(x, y);
}

void HelpPanel::toggle()
{
    // Showing also brings the panel to the front, so it draws over widgets added to the gui after
    // it.
    if (panel_->isVisible()) {
        panel_->setVisible(false);
    } else {
        panel_->setVisible(true);
        panel_->moveToFront();
    }
}

void HelpPanel::hide()
{
    panel_->setVisible(false);
}

bool HelpPanel::isVisible() const
{
    return panel_->isVisible();
}

} // namespace sk
