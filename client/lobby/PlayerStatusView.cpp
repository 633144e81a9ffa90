#include "client/lobby/PlayerStatusView.h"

#include "client/shell/DecimalText.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/TextFunctions.h"

PlayerStatusView::PlayerStatusView() {
    // A missing font is reported by the graphics library; the panel still lists.
    font_.loadFromFile(kFont);
    setInheritedFont(font_);
    setSize(200.f, 100.f);
    setPosition(10.f, 10.f);
    getRenderer()->setBackgroundColor(sf::Color(128, 128, 128, 128));

    auto title = ui::Label::create("Status joueurs :");
    title->getRenderer()->setTextColor(sf::Color::White);
    title->setPosition(5.f, 5.f);
    add(title);

    players_ = ui::Label::create();
    players_->getRenderer()->setTextColor(sf::Color::White);
    players_->setPosition(5.f, 30.f);
    add(players_, "playerLabel");

    ServerConnection::instance().addListener(this);
}

PlayerStatusView::~PlayerStatusView() { ServerConnection::instance().removeListener(this); }

std::shared_ptr<PlayerStatusView> PlayerStatusView::instance() {
    // Never destroyed: it must outlive every screen and the connection's use of it.
    static auto* shared = new std::shared_ptr<PlayerStatusView>(std::make_shared<PlayerStatusView>());
    return *shared;
}

std::string PlayerStatusView::listText(const std::string& body) {
    std::string text;
    std::size_t listed = 0;
    for (const std::string& entry : sk::split(body, ';')) {
        if (listed == kMaxEntries) {
            break;
        }
        const std::vector<std::string> pieces = sk::split(entry, ',');
        if (pieces.size() < 2) {
            continue;
        }
        text += " - " + pieces[0] + " (" + (sk::leadingInt(pieces[1]) == 1 ? "Connecté" : "En attente") + ")\n";
        ++listed;
    }
    return text;
}

void PlayerStatusView::onMessage(std::string line) {
    if (line.compare(0, 2, "PS") != 0) {
        return;
    }
    players_->setText(sk::toSfString(listText(line.substr(2))));
    setVisible(true);
}
