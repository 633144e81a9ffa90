#pragma once

#include "client/lobby/MenuBackground.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/Screen.h"
#include "client/ui/Button.h"
#include "client/ui/ComboBox.h"
#include "client/ui/Label.h"
#include "client/ui/Panel.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Text.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sk {

class SpellPicker;
class TalentPicker;
struct TrainingSettings;

// The menu screen "Entraînement": format, classes, map, mode, bonus,
// shrinking ring, difficulty and tournament talents of the next training
// fight, with the player's spells and talents. Its rows start from the
// process-wide training options and are written back when it is left;
// changed spells and talents are saved with the player's settings. Buttons
// and keys only record an action, carried out in the next update.
class TrainingSetupScreen : public Screen {
public:
    enum Action : std::int32_t { None = 0, Play = 1, Back = 2, Tutorial = 3, Puzzles = 4 };

    static constexpr float kPanelWidth = 780.f;

    explicit TrainingSetupScreen(ui::Gui* gui);
    ~TrainingSetupScreen() override;

    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void draw(sf::RenderWindow& window) override;

    // The selected id's leading integer; 0 when it has none.
    static int selectedIdAsInt(const ui::ComboBox& box);
    static int leadingInt(const std::string& text);

    void refresh();
    void updatePlayButton();
    // Writes the rows into the training options and saves changed spells and
    // talents with the player's settings. The outcome of that save (a success
    // when nothing had to be written); after a failure the choices stay in the
    // settings and the changes stay marked, so the next call saves them again.
    ClientSettings::SaveResult saveSettings();
    void onSelectionChanged() { refresh(); }
    void onPlayClicked() { pendingAction = Play; }
    void onBackClicked() { pendingAction = Back; }
    void onTutorialClicked() { pendingAction = Tutorial; }
    void onPuzzlesClicked() { pendingAction = Puzzles; }
    // Positions the title and panel for a window of that size.
    void layout(float width, float height);

    ui::Panel::Ptr panel;
    std::vector<ui::Label::Ptr> rowLabels;
    ui::ComboBox::Ptr formatBox;
    ui::ComboBox::Ptr playerClassBox;
    ui::ComboBox::Ptr allyClassBox;
    std::array<ui::ComboBox::Ptr, 2> opponentClassBoxes;
    ui::ComboBox::Ptr mapBox;
    ui::ComboBox::Ptr modeBox;
    ui::ComboBox::Ptr bonusBox;
    ui::ComboBox::Ptr shrinkBox;
    ui::ComboBox::Ptr difficultyBox;
    ui::ComboBox::Ptr talentCountBox;
    ui::Label::Ptr classNote;
    std::unique_ptr<SpellPicker> spellPicker;
    ui::Label::Ptr randomClassNote;
    std::unique_ptr<TalentPicker> talentPicker;
    ui::Button::Ptr playButton;
    std::int32_t shownClass = -1;
    bool spellsChanged = false;
    bool talentsChanged = false;
    std::int32_t pendingAction = None;
    // A hand-over whose save failed was held back once to say so.
    bool saveFailureShown = false;

    // The text at the top of the panel: the introduction, or why the player's
    // choices could not be saved.
    const ui::Label::Ptr& introLabel() const { return intro_; }

private:
    // Where the rows and everything under them go; the compact metrics let
    // the whole panel fit in a window of 600 pixels.
    struct Metrics {
        float introHeight;
        float rowTop;
        float rowStep;
        float rowHeight;
        float noteHeight;
        float pickerGap;
        float talentGap;
        float buttonGap;
        float buttonHeight;
        float bottomGap;
    };
    static const Metrics kRoomy;
    static const Metrics kCompact;
    void placeWidgets(const Metrics& metrics);

    ui::ComboBox::Ptr addRow(const sf::String& label);
    ui::ComboBox::Ptr addClassRow(const sf::String& label, int classId);
    ui::Button::Ptr addButton(const sf::String& text);
    float panelHeight() const;

    ui::Label::Ptr intro_;
    std::vector<ui::ComboBox::Ptr> rowBoxes_;
    std::vector<ui::Button::Ptr> buttons_;
    const Metrics* metrics_ = &kRoomy;

    ui::Gui* gui_;
    sf::Font font_;
    sf::Text title_;
    std::unique_ptr<MenuBackground> background_;
};

} // namespace sk
