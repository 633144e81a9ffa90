#pragma once

#include "client/battle/OptionsPanel.h"
#include "client/lobby/MenuBackground.h"
#include "client/shell/Screen.h"
#include "client/shell/ServerMessageListener.h"
#include "client/ui/Button.h"
#include "client/ui/EditBox.h"
#include "client/ui/Label.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

#include <memory>
#include <string>
#include <vector>

namespace sf {
class RenderWindow;
}

namespace sk {

// The menu of the client: the login form, the offline buttons and the options. It
// connects, sends the login line and opens the screen the server's reply names.
class LoginScreen : public Screen, public ServerMessageListener {
public:
    static constexpr const char* kFont = "./assets/font/neuropol_x_rg.ttf";
    static constexpr const char* kBackgroundShader = "./assets/shaders/intro2.glsl";

    // `notice` tells the player why the menu is back; it stays until the next
    // attempt to connect.
    explicit LoginScreen(ui::Gui* gui, const sf::String& notice = {});
    ~LoginScreen() override;

    // The menu every screen that needs the server opens when the connection is lost.
    static LoginScreen* afterLostConnection(ui::Gui* gui);

    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void draw(sf::RenderWindow& window) override;

    void onMessage(std::string line) override;
    void onDisconnected() override {}

    void onConnectClicked() { connectRequested_ = true; }
    void onTrainingClicked() { trainingRequested_ = true; }
    void onTutorialClicked() { tutorialRequested_ = true; }
    void onOptionsClicked();
    void onDownloadClicked();

    // Shows a message for that many seconds (0: until replaced).
    void showMessage(const sf::String& text, float seconds);
    // The message line under the form.
    const ui::Label::Ptr& noticeLabel() const { return message_; }
    const ui::Button::Ptr& downloadButton() const { return download_; }
    const std::string& downloadAddress() const { return downloadAddress_; }
    OptionsPanel& optionsPanel() { return *options_; }

private:
    void addWidget(const ui::Widget::Ptr& widget, const std::string& name);
    void layout(sf::Vector2u size);
    void connect();
    // Takes its widgets out, builds the successor and makes it current; nothing of this
    // screen may run afterwards.
    template <typename Make>
    void leaveFor(Make make);

    ui::Gui* gui_;
    sf::RenderWindow* window_ = nullptr;
    sf::Font font_;
    bool connectRequested_ = false;
    bool trainingRequested_ = false;
    bool tutorialRequested_ = false;
    float messageSeconds_ = 0.f;
    ui::Label::Ptr message_;
    std::unique_ptr<OptionsPanel> options_;
    ui::Button::Ptr download_;
    std::string downloadAddress_;
    ui::EditBox::Ptr loginEdit_;
    ui::EditBox::Ptr passwordEdit_;
    ui::EditBox::Ptr serverEdit_;
    std::vector<ui::Widget::Ptr> widgets_;
    // The automatic login's own texts, checked as they are: an edit box would drop
    // the line breaks they may hold and send other credentials than those given.
    bool autoLogin_ = false;
    std::string autoLoginName_;
    std::string autoLoginPassword_;
    MenuBackground background_;
    // The game's name over a dark plate that holds the form, so the menu reads
    // over any part of the animated background.
    sf::Text title_;
    sf::RectangleShape plate_;
};

} // namespace sk
