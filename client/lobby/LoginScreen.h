#pragma once

#include "client/shell/Screen.h"
#include "client/ui/Label.h"

#include <SFML/Graphics/Font.hpp>

namespace sk {

// The menu screen: the first screen unless an option picks another. For now it
// shows the program's title, the server it would connect to and a notice.
class LoginScreen : public Screen {
public:
    static constexpr const char* kTitleFont = "./assets/font/neuropol_x_rg.ttf";
    static constexpr const char* kBodyFont = "./assets/font/OpenSans-Regular.ttf";

    explicit LoginScreen(ui::Gui* gui);
    ~LoginScreen() override;

    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void draw(sf::RenderWindow& window) override;

    const ui::Label::Ptr& titleLabel() const { return title_; }
    const ui::Label::Ptr& serverLabel() const { return server_; }
    const ui::Label::Ptr& noticeLabel() const { return notice_; }

private:
    ui::Gui* gui_;
    // Declared before the labels that show them, so they outlive the labels.
    sf::Font titleFont_;
    sf::Font bodyFont_;
    ui::Label::Ptr title_;
    ui::Label::Ptr server_;
    ui::Label::Ptr notice_;
};

} // namespace sk
