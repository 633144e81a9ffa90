#include "client/lobby/LoginScreen.h"

#include "client/shell/AudioManager.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/MakeLabel.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

namespace sk {

namespace {

const sf::Color kTitleColor(255, 220, 140);
const sf::Color kServerColor(200, 220, 255);
const sf::Color kNoticeColor(230, 230, 230);

void centreAt(const ui::Label::Ptr& label, const char* top) {
    label->setPosition(ui::Layout::centred(), top);
}

} // namespace

LoginScreen::LoginScreen(ui::Gui* gui) : gui_(gui) {
    // A missing font is reported by the graphics library; the screen carries on
    // and its labels show nothing.
    titleFont_.loadFromFile(kTitleFont);
    bodyFont_.loadFromFile(kBodyFont);

    title_ = makeLabel(titleFont_, "Skarnel", 64, kTitleColor);
    server_ = makeLabel(bodyFont_, ui::fromUtf8("Serveur : " + ClientSettings::instance().serverAddress()), 24,
                        kServerColor);
    notice_ = makeLabel(bodyFont_, ui::fromUtf8("La connexion au serveur arrive bientôt."), 20, kNoticeColor);
    centreAt(title_, "25%");
    centreAt(server_, "50%");
    centreAt(notice_, "60%");
    gui_->add(title_);
    gui_->add(server_);
    gui_->add(notice_);

    AudioManager::instance().playMenuMusic();
}

LoginScreen::~LoginScreen() {
    // A successor has usually emptied the GUI already; at shut-down it has not, and
    // the labels must not outlive the fonts they point to.
    gui_->remove(title_);
    gui_->remove(server_);
    gui_->remove(notice_);
}

void LoginScreen::handleEvents(sf::RenderWindow& window, ui::Gui& gui) {
    sf::Event event;
    while (window.pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            window.close();
            continue;
        }
        if (event.type == sf::Event::Resized) {
            sf::View view = window.getView();
            view.setSize(static_cast<float>(event.size.width), static_cast<float>(event.size.height));
            window.setView(view);
        }
        gui.handleEvent(event);
    }
}

void LoginScreen::draw(sf::RenderWindow&) {}

} // namespace sk
