#pragma once

#include "client/lobby/ClassSelectionFlow.h"
#include "client/lobby/MenuBackground.h"
#include "client/lobby/PictureCharacterView.h"
#include "client/shell/Screen.h"
#include "client/shell/ServerMessageListener.h"
#include "client/ui/Button.h"
#include "client/ui/Label.h"
#include "client/ui/Panel.h"
#include "client/ui/Picture.h"
#include "client/ui/Texture.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sk {

class BaseCharacterModel;
class CharacterView;
class SpellPicker;
class TalentPicker;

// The screen on which a player of a match chooses its class, spells, talents and
// appearance (and, for an absent teammate or a second character, theirs too).
// Opened by "HC", left on "HG" (the fight), "HW" (the waiting room) or a lost
// connection. What it decides lives in ClassSelectionFlow; this class owns the
// widgets and copies the flow's state into them.
class ClassSelectionScreen : public Screen, public ServerMessageListener {
public:
    static constexpr const char* kTitleFont = "./assets/font/neuropol_x_rg.ttf";
    static constexpr const char* kTextFont = "./assets/font/OpenSans-Regular.ttf";

    ClassSelectionScreen(ui::Gui* gui, const std::string& startBody);
    ~ClassSelectionScreen() override;

    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void draw(sf::RenderWindow& window) override;
    void onMessage(std::string line) override;
    void onDisconnected() override;

    void layout(float width, float height);

    const ClassSelectionFlow& flow() const { return *flow_; }
    const ui::Button::Ptr& mainButton() const { return mainButton_; }
    const ui::Button::Ptr& previousButton() const { return previous_; }
    const ui::Button::Ptr& nextButton() const { return next_; }
    const std::vector<ui::Button::Ptr>& appearanceButtons() const { return appearanceButtons_; }
    SpellPicker& spellPicker() { return *spellPicker_; }
    // The class's picture with its icon on the corner, and the frame behind the spell list.
    const ui::Picture::Ptr& previewPicture() const { return preview_; }
    const ui::Picture::Ptr& classIcon() const { return icon_; }
    const ui::Panel::Ptr& spellFrame() const { return spellFrame_; }
    TalentPicker& talentPicker() { return *talentPicker_; }

private:
    void build();
    void sync();
    void showClassSheet();
    void syncTexts();
    void syncAppearances();
    void handOverIfDone();
    const ui::Texture& picture(const std::string& path);
    ui::Panel::Ptr framedPanel() const;
    // The screen's tooltips: framed in gold, the whole text at a small size.
    static ui::Label::Ptr toolTip(const sf::Font& font, const sf::String& text);

    ui::Gui* gui_;
    sf::Font titleFont_;
    sf::Font textFont_;
    sf::Text brand_;
    sf::Text subtitle_;
    MenuBackground background_{"./assets/shaders/animatedBackground2.glsl"};
    unsigned lastWidth_ = 0;
    unsigned lastHeight_ = 0;
    bool layoutDirty_ = false;
    // The players' panel's size at the last layout: the columns start below it.
    sf::Vector2f statusSize_;

    std::vector<std::unique_ptr<BaseCharacterModel>> models_;
    std::unique_ptr<CharacterView> previewView_;
    float facingTimer_ = 0.f;
    int facingCounter_ = 0;
    unsigned shownCount_ = 0;
    std::map<std::string, ui::Texture> pictures_;

    std::unique_ptr<ClassSelectionFlow> flow_;
    std::unique_ptr<SpellPicker> spellPicker_;
    std::unique_ptr<TalentPicker> talentPicker_;

    ui::Label::Ptr className_;
    ui::Picture::Ptr preview_;
    ui::Picture::Ptr icon_;
    PictureCharacterView::Ptr character_;
    ui::Button::Ptr previous_;
    ui::Button::Ptr next_;
    ui::Panel::Ptr statsPanel_;
    ui::Label::Ptr stats_;
    ui::Panel::Ptr descriptionPanel_;
    ui::Label::Ptr description_;
    ui::Panel::Ptr spellFrame_;
    std::vector<ui::Button::Ptr> appearanceButtons_;
    ui::Label::Ptr appearanceLabel_;
    ui::Button::Ptr mainButton_;
    ui::Label::Ptr banLabel_;
    ui::Label::Ptr countdownLabel_;
    ui::Panel::Ptr matePanel_;
    ui::Label::Ptr mateHeader_;
    ui::Label::Ptr mateStatus_;
    ui::Label::Ptr combos_;
};

} // namespace sk
