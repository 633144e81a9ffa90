#pragma once

#include "BattleEngineLib/data/GameData.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/String.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ClientSettings;

namespace sk {

class AppearanceStore;

// Everything the class-selection screen decides, without a window: the choice
// being edited, the ban phase, the teammate and second character, the lines sent
// to the server and every text the screen shows. The screen owns one, feeds it
// the clicks and the server lines, and copies its state into the widgets.
//
// Classes and spells are kept as ids and indices and looked up in the game data
// each time: a "GD" may replace the data while the screen is open.
class ClassSelectionFlow {
public:
    struct Services {
        std::function<void(const std::string&)> send;
        std::function<const battle::GameData&()> gameData;
        ClientSettings* settings = nullptr;
        AppearanceStore* appearances = nullptr;
    };

    enum class Exit { Stay, Battle, WaitingRoom };

    struct ButtonState {
        sf::String text;
        bool enabled = false;
        unsigned textSize = 20;
    };
    struct ColouredText {
        sf::String text;
        sf::Color colour;
    };
    struct AppearanceLook {
        std::string id;
        float opacity = 1.f;
        float border = 3.f;
        sf::Color fill;
        sf::Color borderColour;
    };

    static constexpr float kMessageSeconds = 5.f;
    static constexpr float kForbiddenNoticeSeconds = 6.f;

    // Builds the state from the "HC" body and sends the first draft.
    ClassSelectionFlow(Services services, const std::string& startBody);

    // The class list, in the order of the arrows.
    const std::vector<int>& classIds() const { return classIds_; }
    int classIndex() const { return classIndex_; }
    int shownClassId() const;
    int preferredClassIndex() const;
    // The game data's name, or "Classe " + id.
    sf::String className(int classId) const;

    // Player actions.
    void selectClass(int index);
    void onPreviousClass() { selectClass(classIndex_ - 1); }
    void onNextClass() { selectClass(classIndex_ + 1); }
    void onMainButton();
    // The pickers' new selections (their owner passes them on after a click).
    void onSpellsChanged(const std::vector<std::int32_t>& spells);
    void onTalentsChanged(const std::vector<std::string>& talents);
    void onAppearanceClicked(const std::string& id);

    // A whole server line. A wrong member type throws (the connection logs the
    // refusal of the line); what was handled before that member stays.
    void onMessage(const std::string& line);
    // Countdowns.
    void update(float dt);

    Exit exit() const { return exit_; }
    int battleMap() const { return battleMap_; }

    // The choice being edited.
    // The class the spell picker shows (0: none) and its selection.
    int spellClassId() const { return spellClassId_; }
    const std::vector<std::int32_t>& spells() const { return spells_; }
    int allowedTalents() const { return allowedTalents_; }
    const std::vector<std::string>& talents() const { return talents_; }
    const std::string& chosenAppearance() const { return chosenAppearance_; }
    bool pickersLocked() const { return pickersLocked_; }
    bool arrowsVisible() const { return arrowsVisible_; }
    int team() const { return team_; }
    // Grows each time a class is shown (the screen reloads its pictures then).
    unsigned classShownCount() const { return classShownCount_; }

    // State, for the screen and the tests.
    bool ownLocked() const { return ownLocked_; }
    bool banPhase() const { return banPhase_; }
    bool banDone() const { return banDone_; }
    bool banSent() const { return banSent_; }
    int ownTeamBan() const { return ownBan_; }
    int forbiddenClass() const { return forbidden_; }
    bool teammateMode() const { return teammateMode_; }
    bool teammateSeen() const { return mateSeen_; }
    float countdown() const { return countdown_; }
    float banSeconds() const { return banSeconds_; }
    int lockedClass() const { return lockedClass_; }
    const std::vector<std::int32_t>& lockedSpells() const { return lockedSpells_; }
    const std::vector<std::string>& lockedTalents() const { return lockedTalents_; }
    const std::string& lockedAppearance() const { return lockedAppearance_; }
    bool shownClassForbidden() const;
    bool choiceComplete() const;
    bool spellsComplete() const;

    // Texts.
    ButtonState mainButton() const;
    // "Choisissez 4 sorts", with the size of the class's loadout.
    sf::String spellsHint() const;
    // Empty text: the label is hidden.
    ColouredText countdownText() const;
    ColouredText classNameText() const;
    const sf::String& subtitle() const { return subtitle_; }
    bool banLabelVisible() const { return banPhase_ || banDone_; }
    sf::String banText() const;
    sf::String teammateHeader() const;
    ColouredText teammateStatus() const;
    sf::String combosText() const;
    sf::String statsText(int classId) const;
    sf::String descriptionText(int classId) const;
    const sf::String& appearanceLabel() const { return appearanceLabel_; }
    std::vector<AppearanceLook> appearanceLooks() const;
    // The tooltip of an appearance button: name, then how it is unlocked.
    sf::String appearanceTip(const battle::AppearanceDef& appearance) const;

    // "A", "A ou B", "A, B ou C".
    static sf::String joinSpellNames(const std::vector<std::string>& names);

private:
    const battle::GameData& data() const { return services_.gameData(); }
    void sendDraft();
    void ownLock();
    void teammateLock();
    void banRequest();
    void refreshSubtitle();
    void refreshAppearances();
    void updateTeammateMode();
    void giveSpells(int classId, const std::vector<std::int32_t>& wanted);
    void setTalents(const std::vector<std::string>& wanted);
    std::string choiceLine(const char* code, bool teammate) const;

    void onOwnChoiceLocked(const std::string& body);
    void onTeammateState(const std::string& body);
    void onBanState(const std::string& body);
    void onRefusal(const std::string& body);

    Services services_;
    std::vector<int> classIds_{1, 2, 3, 4};
    int classIndex_ = 0;
    unsigned classShownCount_ = 0;

    int spellClassId_ = 0;
    std::vector<std::int32_t> spells_;
    int allowedTalents_ = 0;
    std::vector<std::string> talents_;
    bool pickersLocked_ = false;
    bool arrowsVisible_ = true;

    float countdown_ = -1.f;
    sf::String message_;
    float messageTimer_ = 0.f;
    sf::String subtitle_;

    std::string chosenAppearance_;
    sf::String appearanceNotice_;
    sf::String appearanceLabel_;
    int team_ = 1;
    bool ownLocked_ = false;

    bool banPhase_ = false;
    bool banDone_ = false;
    bool banSent_ = false;
    float banSeconds_ = 0.f;
    int ownBan_ = 0;
    int forbidden_ = 0;

    bool mateSeen_ = false;
    std::string mateName_;
    int mateClass_ = 0;
    int mateViewing_ = 0;
    bool mateLocked_ = false;
    bool matePresent_ = false;
    bool solo_ = false;
    std::string mateAppearance_;

    int lockedClass_ = 0;
    std::vector<std::int32_t> lockedSpells_;
    std::vector<std::string> lockedTalents_;
    std::string lockedAppearance_;
    std::string lockedBy_;
    std::string lastDraft_;
    bool teammateMode_ = false;
    bool teammateChoiceSent_ = false;

    Exit exit_ = Exit::Stay;
    int battleMap_ = 0;
};

} // namespace sk
