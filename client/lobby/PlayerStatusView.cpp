/*
 * Shows the players' connection states from the server's "PS" lines in one panel for the whole
 * run. The constructor builds a title and a list label and registers for server lines; onMessage
 * turns a line's body into text through listText, then fit resizes the panel before it is shown.
 * setMaximumWidth caps the width and refits at once.
 */
#include "client/lobby/PlayerStatusView.h"

#include "client/shell/DecimalText.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>

PlayerStatusView::PlayerStatusView() {
    // A missing font is reported by the graphics library; the panel still lists.
    font_.loadFromFile(kFont);
    setInheritedFont(font_);
    setSize(200.f, 100.f);
    setPosition(10.f, 10.f);
    getRenderer()->setBackgroundColor(sf::Color(128, 128, 128, 128));

    title_ = ui::Label::create("Status joueurs :");
    title_->getRenderer()->setTextColor(sf::Color::White);
    title_->setPosition(5.f, 5.f);
    add(title_);

    players_ = ui::Label::create();
    players_->getRenderer()->setTextColor(sf::Color::White);
    players_->setPosition(5.f, 30.f);
    add(players_, "playerLabel");

    ServerConnection::instance().addListener(this);
}

PlayerStatusView::~PlayerStatusView() { ServerConnection::instance().removeListener(this); }

// Made on the first call; the heap-held shared pointer is never deleted.
std::shared_ptr<PlayerStatusView> PlayerStatusView::instance() {
    // Never destroyed: it must outlive every screen and the connection's use of it.
    static auto* shared = new std::shared_ptr<PlayerStatusView>(std::make_shared<PlayerStatusView>());
    return *shared;
}

std::string PlayerStatusView::listText(const std::string& body) {
    std::string text;
    std::size_t listed = 0;
    // Example: body "ana,1;bob,0;x" gives " - ana (Connecté)\n - bob (En attente)\n", skipping
    // "x"; only entries actually listed count towards kMaxEntries.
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

namespace {

// The panel's first size, which a short list keeps.
constexpr float kWidth = 200.f;
constexpr float kHeight = 100.f;
// Room between the texts and the panel's edges.
constexpr float kMargin = 5.f;

} // namespace

void PlayerStatusView::onMessage(std::string line) {
    // A line shorter than two characters compares unequal and is ignored.
    if (line.compare(0, 2, "PS") != 0) {
        return;
    }
    players_->setText(sk::toSfString(listText(line.substr(2))));
    fit();
    setVisible(true);
}

void PlayerStatusView::setMaximumWidth(float width) {
    maximumWidth_ = std::max(width, 0.f);
    fit();
}

void PlayerStatusView::fit() {
    // With a limit, room is at least the first width: setMaximumWidth(150) gives room 200 and a
    // text limit of 200 - 10 - 5 = 185.
    const float room = maximumWidth_ > 0.f ? std::max(maximumWidth_, kWidth) : 0.f;
    players_->setMaximumTextWidth(room > 0.f ? room - 2.f * kMargin - players_->getPosition().x : 0.f);
    const float textWidth = std::max(title_->getPosition().x + title_->getSize().x,
                                     players_->getPosition().x + players_->getSize().x);
    float width = std::max(kWidth, textWidth + kMargin);
    if (room > 0.f) {
        width = std::min(width, room);
    }
    // An empty list adds no height, so the panel keeps its first 100 pixels.
    const float textHeight = players_->getText().isEmpty() ? 0.f : players_->getSize().y;
    setSize(width, std::max(kHeight, players_->getPosition().y + textHeight + kMargin));
}
