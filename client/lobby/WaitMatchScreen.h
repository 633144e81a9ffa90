#pragma once

#include "client/admin/LabelTexts.h"
#include "client/lobby/ChallengeBoard.h"
#include "client/lobby/MenuBackground.h"
#include "client/lobby/PreferencesPanel.h"
#include "client/shell/Screen.h"
#include "client/shell/ServerMessageListener.h"
#include "client/ui/Button.h"
#include "client/ui/Label.h"
#include "client/ui/ListView.h"
#include "client/ui/Panel.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include <memory>
#include <string>
#include <vector>

namespace sf {
class RenderWindow;
}

// The screen of a logged-in player between fights: friendly challenges between
// teams beside the preferences panel. The server decides every challenge; the
// screen shows its list, forwards the player's challenge and answers and counts
// down the time left to answer.
class WaitMatchScreen : public sk::Screen, public ServerMessageListener {
public:
    static constexpr const char* kTitleFont = "./assets/font/neuropol_x_rg.ttf";
    static constexpr const char* kTextFont = "./assets/font/OpenSans-Regular.ttf";
    static constexpr const char* kBackgroundShader = "./assets/shaders/animatedBackground2.glsl";
    static constexpr float kRefreshSeconds = 5.f;

    explicit WaitMatchScreen(ui::Gui* gui);
    ~WaitMatchScreen() override;

    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void draw(sf::RenderWindow& window) override;

    void onMessage(std::string line) override;
    void onDisconnected() override;

    const ui::ListView::Ptr& teamList() const { return teamList_; }
    const ui::Panel::Ptr& challengeBox() const { return box_; }
    const ui::Button::Ptr& challengeButton() const { return challengeButton_; }
    const ui::Button::Ptr& acceptButton() const { return accept_; }
    const ui::Button::Ptr& refuseButton() const { return refuse_; }
    const ui::Label::Ptr& explanationLabel() const { return explanation_; }
    const ui::Label::Ptr& statusLabel() const { return status_; }
    const ui::Label::Ptr& boxLabel() const { return boxLabel_; }
    const sk::ChallengeBoard& board() const { return board_; }

    sk::PreferencesPanel& preferences() { return *preferences_; }
    // Places both panels for a window of `size`.
    void layout(sf::Vector2u size);
    // Each label that shows messages with every text it can take: the room's own
    // sentences, the server's answers and team names at their longest.
    std::vector<sk::LabelTexts> labelTexts() const;

private:
    void createChallengePanel();
    void placeChallengeBox();
    void showTeams(int selectRow);
    void showStatus();
    void onChallenge();
    void onAnswer(bool accept);
    template <typename Make>
    void leaveFor(Make make);

    sf::Font titleFont_;
    sf::Font textFont_;
    sf::Text title_;
    sf::Text subtitle_;
    sk::MenuBackground background_;
    ui::Gui* gui_;
    sf::RenderWindow* window_ = nullptr;
    sf::Vector2f laidOut_;
    std::unique_ptr<sk::PreferencesPanel> preferences_;
    ui::Panel::Ptr panel_;
    ui::Label::Ptr panelTitle_;
    ui::Label::Ptr explanation_;
    ui::ListView::Ptr teamList_;
    ui::Button::Ptr challengeButton_;
    ui::Label::Ptr status_;
    float refreshSeconds_ = 0.f;
    ui::Panel::Ptr box_;
    ui::Label::Ptr boxLabel_;
    ui::Button::Ptr accept_;
    ui::Button::Ptr refuse_;
    sk::ChallengeBoard board_;
};

namespace sk {
using ::WaitMatchScreen;
}
