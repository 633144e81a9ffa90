/*
 * Shows class selection in the window. It builds the widgets, owns a ClassSelectionFlow, and feeds
 * it clicks, frame time and server lines. After each of these, sync copies the flow's state into
 * the widgets: it rebuilds the class sheet only when the flow's shown-class counter moves, and it
 * asks for a new layout when a size or text that the layout depends on changes. Server lines
 * arrive through onMessage while the screen is a connection listener. Once the flow has chosen an
 * exit, handOverIfDone removes the screen's widgets and opens the next screen. The destructor
 * unregisters the listener and takes the widgets out of the GUI before the views and pickers they
 * point to are released.
 */
#include "client/lobby/ClassSelectionScreen.h"

#include "BattleEngineLib/data/GameDataStore.h"
#include "client/lobby/ClassSelectionHandOver.h"
#include "client/lobby/PlayerStatusView.h"
#include "client/lobby/SpellPicker.h"
#include "client/lobby/TalentPicker.h"
#include "client/render/CharacterModelFactory.h"
#include "client/render/CharacterView.h"
#include "client/render/TextureCache.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/TextFunctions.h"
#include "client/shell/WindowEvents.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>

namespace sk {

namespace {

// Shared label setup. A positive outline adds a black outline of that thickness; 0 means no
// outline.
ui::Label::Ptr label(const sf::Font& font, unsigned size, sf::Color colour, float outline) {
    auto made = ui::Label::create();
    made->setInheritedFont(font);
    made->setTextSize(size);
    made->getRenderer()->setTextColor(colour);
    if (outline > 0.f) {
        made->getRenderer()->setTextOutlineColor(sf::Color::Black);
        made->getRenderer()->setTextOutlineThickness(outline);
    }
    return made;
}

} // namespace

// All tooltips share this style: 13 px white text on a dark, nearly opaque background with a gold
// border.
ui::Label::Ptr ClassSelectionScreen::toolTip(const sf::Font& font, const sf::String& text) {
    auto tip = ui::Label::create(text);
    tip->setInheritedFont(font);
    tip->setTextSize(13);
    tip->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 235));
    tip->getRenderer()->setTextColor(sf::Color::White);
    tip->getRenderer()->setBorders(ui::Borders(1.f));
    tip->getRenderer()->setBorderColor(sf::Color(255, 215, 0));
    tip->getRenderer()->setPadding(ui::Padding(6.f));
    return tip;
}

ClassSelectionScreen::ClassSelectionScreen(ui::Gui* gui, const std::string& startBody) : Screen(gui), gui_(gui) {
    titleFont_.loadFromFile(kTitleFont);
    textFont_.loadFromFile(kTextFont);
    brand_.setFont(titleFont_);
    brand_.setString("Skarnel");
    brand_.setFillColor(sf::Color::White);
    brand_.setOutlineColor(sf::Color(255, 215, 0));
    brand_.setOutlineThickness(3.f);
    subtitle_.setFont(titleFont_);
    subtitle_.setCharacterSize(28);
    subtitle_.setString(toSfString("Sélection de la classe"));
    subtitle_.setFillColor(sf::Color(255, 0, 0));
    subtitle_.setOutlineColor(sf::Color(255, 215, 0));
    subtitle_.setOutlineThickness(1.5f);
    // Under every other widget; it leaves with them and the next class selection adds it again.
    gui_->add(PlayerStatusView::instance());

    // Registered here and removed in the destructor, so lines reach onMessage only while the
    // screen exists.
    ServerConnection::instance().addListener(this);
    // One preview model per class, kept in the order of the class list. A model that cannot be
    // made is skipped, so showClassSheet checks each index against models_.size().
    for (const int classId : {1, 2, 3, 4}) {
        if (auto model = CharacterModelFactory::instance().create(nullptr, classId, 1, 0, 0)) {
            models_.push_back(std::move(model));
        }
    }

    ClassSelectionFlow::Services services;
    // The flow sees the connection, the game data and the stores only through these services.
    services.send = [](const std::string& line) { ServerConnection::instance().send(line); };
    services.gameData = []() -> const battle::GameData& { return GameDataStore::instance().ensureLoaded(); };
    services.settings = &ClientSettings::instance();
    services.appearances = &AppearanceStore::instance();
    // build comes first. Its callbacks use flow_ only when pressed, and by then flow_ exists.
    build();
    flow_ = std::make_unique<ClassSelectionFlow>(services, startBody);
    // The talent picker learns the allowance from the start body before the first sync hands it a
    // selection.
    talentPicker_->setAllowedCount(flow_->allowedTalents());
    sync();
}

ClassSelectionScreen::~ClassSelectionScreen() {
    ServerConnection::instance().removeListener(this);
    // The widgets point to the fonts and the preview: they leave the GUI first.
    removeOwnWidgets();
    // The character widget's pointer is cleared before previewView_ is destroyed, so the widget
    // never points at a freed view.
    if (character_) {
        character_->view = nullptr;
    }
    previewView_.reset();
    talentPicker_.reset();
    spellPicker_.reset();
    models_.clear();
}

ui::Panel::Ptr ClassSelectionScreen::framedPanel() const {
    // Sized 100% of its parent; layout sets the real size afterwards.
    auto panel = ui::Panel::create(ui::Layout2d("100%", "100%"));
    panel->getRenderer()->setBackgroundColor(sf::Color(0, 0, 0, 200));
    panel->getRenderer()->setBorders(ui::Borders(1.f));
    panel->getRenderer()->setBorderColor(sf::Color(255, 215, 0, 160));
    return panel;
}

void ClassSelectionScreen::build() {
    className_ = label(titleFont_, 26, sf::Color(255, 215, 0), 2.f);
    className_->setHorizontalAlignment(ui::HorizontalAlignment::Center);
    gui_->add(className_);
    preview_ = ui::Picture::create();
    gui_->add(preview_);
    icon_ = ui::Picture::create();
    gui_->add(icon_);
    character_ = PictureCharacterView::create();
    gui_->add(character_);
    previous_ = ui::Button::create("<");
    next_ = ui::Button::create(">");
    for (const auto& arrow : {previous_, next_}) {
        arrow->setInheritedFont(titleFont_);
        arrow->setTextSize(30);
        gui_->add(arrow);
    }
    // Every control calls the flow and then sync, so the widgets show the result of the click
    // immediately.
    previous_->onPress.connect([this] {
        flow_->onPreviousClass();
        sync();
    });
    next_->onPress.connect([this] {
        flow_->onNextClass();
        sync();
    });

    statsPanel_ = framedPanel();
    stats_ = label(textFont_, 19, sf::Color::White, 0.f);
    stats_->setPosition(14, 10);
    statsPanel_->add(stats_);
    gui_->add(statsPanel_);
    descriptionPanel_ = framedPanel();
    description_ = label(textFont_, 18, sf::Color(235, 235, 235), 0.f);
    description_->setPosition(14, 10);
    descriptionPanel_->add(description_);
    gui_->add(descriptionPanel_);
    spellFrame_ = framedPanel();
    gui_->add(spellFrame_);

    spellPicker_ = std::make_unique<SpellPicker>(textFont_, SpellPicker::Layout::List,
                                                 ClientSettings::instance().textScale);
    spellPicker_->onChange = [this] {
        flow_->onSpellsChanged(spellPicker_->selection);
        sync();
    };
    gui_->add(spellPicker_->group);

    // One button per appearance, in the order of the game data. syncAppearances pairs button i
    // with data.appearances[i] and the flow's look i.
    const battle::GameData& data = GameDataStore::instance().ensureLoaded();
    for (const battle::AppearanceDef& appearance : data.appearances) {
        auto button = ui::Button::create();
        const std::string id = appearance.id;
        // The id is copied into the callback, so each button keeps its own appearance after the
        // loop moves on.
        button->onPress.connect([this, id] {
            flow_->onAppearanceClicked(id);
            sync();
        });
        gui_->add(button);
        appearanceButtons_.push_back(button);
    }
    appearanceLabel_ = label(textFont_, 14, sf::Color(235, 235, 235), 1.f);
    gui_->add(appearanceLabel_);

    talentPicker_ = std::make_unique<TalentPicker>(gui_, titleFont_);
    talentPicker_->onChange = [this] {
        flow_->onTalentsChanged(talentPicker_->selection);
        sync();
    };
    gui_->add(talentPicker_->button);
    // The talents window opens above everything added after it.
    gui_->moveWidgetToFront(talentPicker_->window());

    mainButton_ = ui::Button::create(toSfString("Verrouiller mon choix"));
    mainButton_->setInheritedFont(titleFont_);
    mainButton_->setTextSize(20);
    mainButton_->onPress.connect([this] {
        flow_->onMainButton();
        sync();
    });
    gui_->add(mainButton_);

    banLabel_ = label(textFont_, 20, sf::Color(255, 225, 120), 2.f);
    banLabel_->setHorizontalAlignment(ui::HorizontalAlignment::Center);
    gui_->add(banLabel_);
    countdownLabel_ = label(textFont_, 17, sf::Color(255, 225, 120), 1.f);
    countdownLabel_->setVisible(false);
    gui_->add(countdownLabel_);

    matePanel_ = framedPanel();
    mateHeader_ = label(textFont_, 18, sf::Color(255, 215, 0), 0.f);
    mateHeader_->setPosition(14, 8);
    mateStatus_ = label(textFont_, 16, sf::Color::White, 0.f);
    mateStatus_->setPosition(14, 36);
    combos_ = label(textFont_, 15, sf::Color(235, 235, 235), 0.f);
    combos_->setPosition(14, 64);
    matePanel_->add(mateHeader_);
    matePanel_->add(mateStatus_);
    matePanel_->add(combos_);
    matePanel_->setVisible(false);
    gui_->add(matePanel_);
    // Moved to the front again because the ban, countdown and teammate widgets were added after
    // the first move. This keeps the talents window above them.
    gui_->moveWidgetToFront(talentPicker_->window());
}

// Each path is looked up once. A failed or refused path is cached as an empty texture, so it is
// not tried again.
const ui::Texture& ClassSelectionScreen::picture(const std::string& path) {
    auto found = pictures_.find(path);
    if (found == pictures_.end()) {
        ui::Texture texture;
        // Only the game's own pictures: a path from the server's game data that
        // leaves the assets folder is never opened.
        if (TextureCache::isAssetPath(path)) {
            const sf::Texture& cached = TextureCache::get(path);
            // A texture of width 0 counts as not loaded and leaves the entry empty.
            if (cached.getSize().x > 0) {
                texture = ui::Texture(cached);
                texture.setSmooth(true);
            }
        }
        found = pictures_.emplace(path, texture).first;
    }
    return found->second;
}

void ClassSelectionScreen::showClassSheet() {
    const int id = flow_->shownClassId();
    const std::size_t index = static_cast<std::size_t>(flow_->classIndex());
    const battle::ClassDef* def = GameDataStore::instance().ensureLoaded().findClass(id);
    // The class's sheets and pictures are decoded side by side before the
    // view and the pictures ask for them one at a time.
    std::vector<std::string> paths;
    // Paths from the model only when this class has a model, since skipped models leave models_
    // shorter than the class list.
    if (index < models_.size()) {
        paths = CharacterView::picturePaths(models_[index]->assetFolder());
    }
    if (def != nullptr) {
        paths.push_back(def->preview);
        paths.push_back(def->icon);
    }
    TextureCache::instance().preload(paths);
    if (def != nullptr) {
        const ui::Texture& big = picture(def->preview);
        // An empty picture leaves the previous class's picture in place rather than clearing it.
        if (!big.isEmpty()) {
            preview_->setTexture(big);
        }
        const ui::Texture& small = picture(def->icon);
        if (!small.isEmpty()) {
            icon_->setTexture(small);
        }
    }
    stats_->setText(flow_->statsText(id));
    description_->setText(flow_->descriptionText(id));
    // The widget lets go of the old view before it is destroyed.
    character_->view = nullptr;
    previewView_.reset();
    if (index < models_.size()) {
        previewView_ = std::make_unique<CharacterView>(*models_[index]);
        // A new view continues the current turn, one of 0 to 3, instead of starting again from
        // facing 0.
        previewView_->facing = facingCounter_ % 4;
        character_->view = previewView_.get();
    }
    // New stats and description texts change panel heights, so the next sync lays the screen out
    // again.
    layoutDirty_ = true;
}

void ClassSelectionScreen::sync() {
    // Rebuilt only when the flow has shown a class since the last sync, not on every frame.
    if (shownCount_ != flow_->classShownCount()) {
        shownCount_ = flow_->classShownCount();
        showClassSheet();
    }
    const battle::GameData& data = GameDataStore::instance().ensureLoaded();
    const int spellClass = flow_->spellClassId();
    // With no class, the picker's empty optional compares as 0, which matches spellClassId 0, so
    // the picker is not reset again on every sync.
    if (spellPicker_->shownClassId().value_or(0) != spellClass || spellPicker_->selection != flow_->spells()) {
        spellPicker_->setClass(data.findClass(spellClass), flow_->spells());
        layoutDirty_ = true;
    }
    // The lock is pushed only when it differs, for both pickers.
    if (spellPicker_->isLocked() != flow_->pickersLocked()) {
        spellPicker_->setLocked(flow_->pickersLocked());
    }
    if (talentPicker_->selection != flow_->talents()) {
        talentPicker_->setSelection(flow_->talents());
    }
    if (talentPicker_->isLocked() != flow_->pickersLocked()) {
        talentPicker_->setLocked(flow_->pickersLocked());
    }
    previous_->setVisible(flow_->arrowsVisible());
    next_->setVisible(flow_->arrowsVisible());
    syncTexts();
    syncAppearances();
    // A "PS" line may have grown the players' panel since the last layout.
    if (PlayerStatusView::instance()->getSize() != statusSize_) {
        layoutDirty_ = true;
    }
    // No layout before handleEvents has seen the window size; until then, lastWidth_ is 0.
    if (layoutDirty_ && lastWidth_ > 0) {
        layout(static_cast<float>(lastWidth_), static_cast<float>(lastHeight_));
    }
}

void ClassSelectionScreen::syncTexts() {
    // Text is set only when it changes; size and enabled state are set on every sync.
    const ClassSelectionFlow::ButtonState button = flow_->mainButton();
    if (mainButton_->getText() != button.text) {
        mainButton_->setText(button.text);
    }
    mainButton_->setTextSize(button.textSize);
    mainButton_->setEnabled(button.enabled);

    const ClassSelectionFlow::ColouredText name = flow_->classNameText();
    className_->setText(name.text);
    className_->getRenderer()->setTextColor(name.colour);
    // A forbidden class is shown faded to 30% opacity, and its character is hidden.
    const bool forbidden = flow_->shownClassForbidden();
    preview_->setOpacity(forbidden ? 0.3f : 1.f);
    icon_->setOpacity(forbidden ? 0.3f : 1.f);
    character_->setVisible(!forbidden);

    // The subtitle is centred by its width, so a new string needs a new layout.
    if (subtitle_.getString() != flow_->subtitle()) {
        subtitle_.setString(flow_->subtitle());
        layoutDirty_ = true;
    }
    // The visible ban label takes 40 px from the columns' bottom in layout, so toggling it changes
    // the layout.
    if (banLabel_->isVisible() != flow_->banLabelVisible()) {
        banLabel_->setVisible(flow_->banLabelVisible());
        layoutDirty_ = true;
    }
    const sf::String ban = flow_->banText();
    if (banLabel_->getText() != ban) {
        banLabel_->setText(ban);
    }

    const ClassSelectionFlow::ColouredText countdown = flow_->countdownText();
    // An empty countdown text hides the label.
    countdownLabel_->setVisible(!countdown.text.isEmpty());
    if (countdownLabel_->getText() != countdown.text) {
        countdownLabel_->setText(countdown.text);
    }
    countdownLabel_->getRenderer()->setTextColor(countdown.colour);

    if (matePanel_->isVisible() != flow_->teammateSeen()) {
        matePanel_->setVisible(flow_->teammateSeen());
        layoutDirty_ = true;
    }
    if (flow_->teammateSeen()) {
        const ClassSelectionFlow::ColouredText status = flow_->teammateStatus();
        const sf::String header = flow_->teammateHeader();
        const sf::String combos = flow_->combosText();
        // The three texts are checked together. Any change re-lays the teammate panel, whose
        // height follows its texts.
        if (mateHeader_->getText() != header || mateStatus_->getText() != status.text || combos_->getText() != combos) {
            mateHeader_->setText(header);
            mateStatus_->setText(status.text);
            combos_->setText(combos);
            layoutDirty_ = true;
        }
        mateStatus_->getRenderer()->setTextColor(status.colour);
    }
}

void ClassSelectionScreen::syncAppearances() {
    const std::vector<ClassSelectionFlow::AppearanceLook> looks = flow_->appearanceLooks();
    const battle::GameData& data = GameDataStore::instance().ensureLoaded();
    // Stops at the shorter of the looks and the buttons, in case the game data has been replaced
    // since the buttons were built.
    for (std::size_t i = 0; i < looks.size() && i < appearanceButtons_.size(); ++i) {
        const ClassSelectionFlow::AppearanceLook& look = looks[i];
        const ui::Button::Ptr& button = appearanceButtons_[i];
        button->setOpacity(look.opacity);
        button->getRenderer()->setBackgroundColor(look.fill);
        button->getRenderer()->setBackgroundColorHover(look.fill);
        button->getRenderer()->setBorders(ui::Borders(look.border));
        button->getRenderer()->setBorderColor(look.borderColour);
        // Each button gets its tooltip once; later syncs leave it as it is.
        if (!button->getToolTip() && i < data.appearances.size()) {
            button->setToolTip(toolTip(textFont_, flow_->appearanceTip(data.appearances[i])));
        }
        // The chosen appearance recolours the character: the look's fill as the first colour and
        // the appearance's hair colour as the second.
        if (look.id == flow_->chosenAppearance()) {
            battle::Rgb armour;
            battle::Rgb hair;
            appearanceColors(look.id, flow_->team(), armour, hair);
            character_->recolour = true;
            character_->colour1 = look.fill;
            character_->colour2 = sf::Color(static_cast<sf::Uint8>(hair[0]), static_cast<sf::Uint8>(hair[1]),
                                            static_cast<sf::Uint8>(hair[2]));
        }
    }
    if (appearanceLabel_->getText() != flow_->appearanceLabel()) {
        appearanceLabel_->setText(flow_->appearanceLabel());
    }
}

void ClassSelectionScreen::handleEvents(sf::RenderWindow& window, ui::Gui& gui) {
    const sf::Vector2u size = window.getSize();
    // The first call always lays the screen out, because the stored size starts different from the
    // window's size.
    if (size.x != lastWidth_ || size.y != lastHeight_) {
        lastWidth_ = size.x;
        lastHeight_ = size.y;
        layout(static_cast<float>(size.x), static_cast<float>(size.y));
    }
    handleScreenWindowEvents(window, gui, *this);
}

void ClassSelectionScreen::update(float seconds) {
    Screen::update(seconds);
    facingTimer_ += seconds;
    // About once a second, the preview turns to the next of its four facings.
    if (facingTimer_ > 1.f && previewView_) {
        facingTimer_ = 0.f;
        ++facingCounter_;
        previewView_->facing = facingCounter_ % 4;
    }
    if (previewView_) {
        previewView_->update(seconds);
    }
    // The countdowns advance and the widgets catch up before any server line is read in this
    // frame.
    flow_->update(seconds);
    sync();
    // Lines may hand the screen over: nothing of it is used after the poll.
    ServerConnection::instance().poll();
}

// The flow handles the line and sync shows the result. If the line ended the selection, the screen
// hands over.
void ClassSelectionScreen::onMessage(std::string line) {
    flow_->onMessage(line);
    sync();
    handOverIfDone();
}

void ClassSelectionScreen::handOverIfDone() {
    if (flow_->exit() == ClassSelectionFlow::Exit::Stay) {
        return;
    }
    removeOwnWidgets();
    // Exit is not Stay here, so it is either Battle, with the map from the "HG" line, or the
    // waiting room.
    Screen* next = flow_->exit() == ClassSelectionFlow::Exit::Battle ? openBattleAfterSelection(*gui_, flow_->battleMap())
                                                                     : openWaitingRoomAfterSelection(*gui_);
    handOver(next);
}

// A lost connection always leads to the login screen, whatever the flow had decided.
void ClassSelectionScreen::onDisconnected() {
    removeOwnWidgets();
    handOver(openLoginAfterSelection(*gui_));
}

void ClassSelectionScreen::draw(sf::RenderWindow& window) {
    // Only the background and the title texts are drawn here, at the positions set by layout.
    background_.draw(window, elapsed);
    window.draw(brand_);
    window.draw(subtitle_);
}

} // namespace sk
