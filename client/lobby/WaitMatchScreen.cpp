/*
 * Runs the waiting-room screen between fights: a challenge panel (team list, Défier button, status
 * line), a PreferencesPanel beside it, and a centred answer box over both. The team list is
 * requested with "DL{}" at construction and every kRefreshSeconds. Server lines arrive in
 * onMessage, which hands their JSON to the ChallengeBoard and redraws the list, status or box from
 * the board's state. Layout is recomputed from the window size on every handleEvents call. Leaving
 * on "HC" or a lost connection goes through leaveFor, which clears this screen's widgets before
 * the next screen is built.
 */
#include "client/lobby/WaitMatchScreen.h"

#include "client/admin/ListPanelParts.h"
#include "client/lobby/LoginRouting.h"
#include "client/lobby/LoginScreen.h"
#include "client/shell/MakeLabel.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/ServerMessage.h"
#include "client/shell/TextFunctions.h"
#include "client/shell/WindowEvents.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const sf::Color kGold(255, 215, 0);
const sf::Vector2f kBoxButtonSize(220.f, 50.f);
// The question's room above the box's buttons when it has few lines.
constexpr float kBoxButtonsTop = 150.f;

ui::Button::Ptr makeBoxButton(const sf::Font& font, const char* text, sf::Color background) {
    auto button = ui::Button::create(text);
    button->setInheritedFont(font);
    button->setTextSize(18);
    button->setSize(kBoxButtonSize);
    button->getRenderer()->setBackgroundColor(background);
    return button;
}

} // namespace

WaitMatchScreen::WaitMatchScreen(ui::Gui* gui) : sk::Screen(gui), background_(kBackgroundShader), gui_(gui) {
    titleFont_.loadFromFile(kTitleFont);
    textFont_.loadFromFile(kTextFont);

    title_.setFont(titleFont_);
    title_.setCharacterSize(128);
    title_.setString("Skarnel");
    title_.setFillColor(sf::Color::White);
    title_.setOutlineColor(kGold);
    title_.setOutlineThickness(3.f);
    subtitle_.setFont(titleFont_);
    subtitle_.setCharacterSize(32);
    subtitle_.setString("En attente d'un match ...");
    subtitle_.setFillColor(sf::Color(255, 0, 0));
    subtitle_.setOutlineColor(kGold);
    subtitle_.setOutlineThickness(1.5f);

    // The challenge panel, with the box, is added before the preferences panel, hence the explicit
    // move of the box to the front below.
    createChallengePanel();
    preferences_ = std::make_unique<sk::PreferencesPanel>(gui_, titleFont_, textFont_);
    gui_->add(preferences_->panel());
    // The box comes last so that it stands over both panels.
    gui_->moveWidgetToFront(box_);

    // The listener is registered before the first list request goes out.
    ServerConnection::instance().addListener(this);

    ServerConnection::instance().send(std::string("DL{}"));
}

WaitMatchScreen::~WaitMatchScreen() {
    // Unregistering first and disconnecting the press handlers keeps server lines and clicks away
    // from a screen being destroyed, since the lambdas capture `this`.
    ServerConnection::instance().removeListener(this);
    teamList_->onDoubleClick.disconnectAll();
    challengeButton_->onPress.disconnectAll();
    accept_->onPress.disconnectAll();
    refuse_->onPress.disconnectAll();
    // They point to this screen's fonts.
    removeOwnWidgets();
    preferences_.reset();
}

void WaitMatchScreen::createChallengePanel() {
    // This size is replaced by layout() on the first handleEvents.
    panel_ = ui::Panel::create({"100%", "100%"});
    panel_->getRenderer()->setBackgroundColor(sf::Color(15, 15, 25, 225));
    panel_->getRenderer()->setBorders(ui::Borders(2.f));
    panel_->getRenderer()->setBorderColor(kGold);
    gui_->add(panel_);

    panelTitle_ = makeLabel(titleFont_, sk::toSfString("Défier une équipe"), 22, kGold);
    panelTitle_->setPosition(20.f, 14.f);
    panel_->add(panelTitle_);
    explanation_ = makeLabel(textFont_, sk::toSfString(sk::ChallengeBoard::kDefaultExplanation), 15,
                             sf::Color(200, 200, 210));
    explanation_->setPosition(20.f, 50.f);
    panel_->add(explanation_);

    teamList_ = ui::ListView::create();
    teamList_->setInheritedFont(textFont_);
    teamList_->setTextSize(16);
    teamList_->setItemHeight(30.f);
    teamList_->setHeaderHeight(28.f);
    teamList_->addColumn(sk::toSfString("Équipe"), 250.f);
    teamList_->addColumn(sk::toSfString("Joueurs connectés"), 250.f);
    teamList_->addColumn(sk::toSfString("Disponible"), 220.f);
    teamList_->getRenderer()->setBackgroundColor(sf::Color(255, 255, 255, 225));
    teamList_->onDoubleClick.connect([this] { onChallenge(); });
    panel_->add(teamList_);

    challengeButton_ = ui::Button::create(sk::toSfString("Défier"));
    challengeButton_->setInheritedFont(titleFont_);
    challengeButton_->setTextSize(18);
    challengeButton_->getRenderer()->setBackgroundColor(sf::Color(255, 215, 0, 210));
    challengeButton_->onPress.connect([this] { onChallenge(); });
    panel_->add(challengeButton_);

    status_ = makeLabel(textFont_, "", 16, sf::Color::White);
    panel_->add(status_);

    box_ = ui::Panel::create();
    box_->setSize(560.f, 220.f);
    box_->getRenderer()->setBackgroundColor(sf::Color(25, 20, 10, 245));
    box_->getRenderer()->setBorders(ui::Borders(3.f));
    box_->getRenderer()->setBorderColor(kGold);
    // The box stays hidden until a "DI" line announces an incoming challenge.
    box_->setVisible(false);
    gui_->add(box_);
    boxLabel_ = makeLabel(textFont_, "", 20, sf::Color::White);
    boxLabel_->setMaximumTextWidth(520.f);
    boxLabel_->setPosition(20.f, 20.f);
    box_->add(boxLabel_);
    accept_ = makeBoxButton(titleFont_, "Accepter", sf::Color(110, 210, 110));
    // These button positions are provisional; placeChallengeBox moves them below the question's
    // text.
    accept_->setPosition(40.f, 150.f);
    accept_->onPress.connect([this] { onAnswer(true); });
    box_->add(accept_);
    refuse_ = makeBoxButton(titleFont_, "Refuser", sf::Color(230, 120, 110));
    refuse_->setPosition(300.f, 150.f);
    refuse_->onPress.connect([this] { onAnswer(false); });
    box_->add(refuse_);
}

void WaitMatchScreen::layout(sf::Vector2u size) {
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    // A 1280x800 window is compact: the title is 76, the subtitle 24, and the panels start at 140;
    // below 700 px high they start at 128.
    const bool compact = size.y < 900;
    title_.setCharacterSize(compact ? 76 : 128);
    subtitle_.setCharacterSize(compact ? 24 : 32);
    title_.setPosition(static_cast<float>(size.x / 2) - title_.getLocalBounds().width / 2.f, compact ? 4.f : 10.f);
    subtitle_.setPosition(static_cast<float>(size.x / 2) - subtitle_.getLocalBounds().width / 2.f,
                          compact ? 90.f : 148.f);

    // Under the subtitle, a little higher in a short window.
    const float top = compact ? (h < 700.f ? 128.f : 140.f) : 220.f;
    float panelHeight = std::min(h - top - 30.f, 420.f);
    const float room = w - 60.f;
    // For w = 1280, room is 1220, the challenge width is min(634.4, 760) = 634.4, the preferences
    // width is min(585.6, 600) = 585.6, and left is (1280 - 1240) / 2 = 20.
    const float challengeWidth = std::min(room * 0.52f, 760.f);
    const float preferencesWidth = std::min(room - challengeWidth, 600.f);
    const float left = (w - (challengeWidth + 20.f + preferencesWidth)) / 2.f;

    preferences_->panel()->setPosition(left + challengeWidth + 20.f, top);
    // The preferences may reach further down in a small window rather than spill
    // out; the challenge panel keeps the same height beside them.
    preferences_->layout(preferencesWidth, panelHeight, h - top - 4.f);
    // The preferences panel may have taken more than panelHeight, up to h - top - 4; the challenge
    // panel matches whatever height it ended with.
    panelHeight = preferences_->panel()->getSize().y;
    panel_->setSize(challengeWidth, panelHeight);
    panel_->setPosition(left, top);

    explanation_->setMaximumTextWidth(challengeWidth - 40.f);
    // An explanation that wraps in a narrow panel pushes the list down.
    const float listTop = std::max(84.f, 50.f + explanation_->getSize().y + 8.f);
    challengeButton_->setPosition(20.f, panelHeight - 58.f);
    challengeButton_->setSize(180.f, 44.f);
    // A verdict of a line or two stands beside the button; a longer one takes
    // lines of its own above it, and the list gives up that room.
    const float statusTaken =
        sk::listpanel::placeStatusLine(status_, {216.f, panelHeight - 48.f}, challengeWidth - 236.f,
                                       panelHeight - 4.f, {20.f, panelHeight - 58.f}, challengeWidth - 40.f);
    teamList_->setPosition(20.f, listTop);
    // The list ends at panelHeight - 70, 12 px above the button at panelHeight - 58. With a height
    // of 420, a list top of 84 and no status lines, the list is 266 high.
    teamList_->setSize(challengeWidth - 40.f, panelHeight - 70.f - listTop - statusTaken);
    const float columns = challengeWidth - 64.f;
    // The columns split 32/40/28 percent of the width less 64. A width of 634.4 gives about 182.5,
    // 228.2 and 159.7.
    teamList_->setColumnWidth(0, columns * 0.32f);
    teamList_->setColumnWidth(1, columns * 0.40f);
    teamList_->setColumnWidth(2, columns * 0.28f);
    // Kept so that placeChallengeBox can centre the box when update calls it between layouts.
    laidOut_ = {w, h};
    placeChallengeBox();
}

void WaitMatchScreen::placeChallengeBox() {
    // The question wraps within the box, which grows to hold it above its buttons.
    const float buttonsTop = std::max(kBoxButtonsTop, boxLabel_->getPosition().y + boxLabel_->getSize().y + 20.f);
    accept_->setPosition(40.f, buttonsTop);
    refuse_->setPosition(300.f, buttonsTop);
    const float height = buttonsTop + kBoxButtonSize.y + 20.f;
    box_->setSize(560.f, height);
    // The top is clamped to 0, so a box taller than the window keeps its top visible.
    box_->setPosition((laidOut_.x - 560.f) / 2.f, std::max(0.f, (laidOut_.y - height) / 2.f));
}

void WaitMatchScreen::handleEvents(sf::RenderWindow& window, ui::Gui& gui) {
    // Stored for leaveFor's fitViewToTarget; it stays null until the first handleEvents.
    window_ = &window;
    layout(window.getSize());
    sk::handleScreenWindowEvents(window, gui, *this);
}

void WaitMatchScreen::update(float seconds) {
    Screen::update(seconds);
    refreshSeconds_ += seconds;
    if (refreshSeconds_ >= kRefreshSeconds) {
        // The timer resets to 0 rather than subtracting, so about kRefreshSeconds pass between
        // list requests.
        refreshSeconds_ = 0.f;
        ServerConnection::instance().send(std::string("DL{}"));
    }
    if (board_.boxVisible()) {
        // The board counts the answer time down. While the box stays up, its text changes with the
        // time left, so it is refilled and resized each frame. When the time runs out, the box
        // closes and the board's status is shown.
        board_.tick(seconds);
        if (board_.boxVisible()) {
            boxLabel_->setText(sk::toSfString(board_.boxText()));
            placeChallengeBox();
        } else {
            box_->setVisible(false);
            showStatus();
        }
    }
    // May hand over ("HC", a lost connection): nothing of this screen runs after it.
    ServerConnection::instance().poll();
}

void WaitMatchScreen::draw(sf::RenderWindow& window) {
    // `elapsed` drives the animated background and is carried to the next screen on "HC".
    background_.draw(window, elapsed);
    window.draw(title_);
    window.draw(subtitle_);
}

void WaitMatchScreen::showTeams(int selectRow) {
    // Asked for every few seconds: the player keeps the place in the list and a
    // double click that spans the refresh.
    std::vector<ui::ListView::Item> rows;
    for (const sk::ChallengeTeamEntry& team : board_.teams()) {
        ui::ListView::Item& row = rows.emplace_back();
        for (const std::string& cell : sk::ChallengeBoard::rowOf(team)) {
            row.cells.push_back(sk::toSfString(cell));
        }
        // Each row's key is the team id.
        row.key = std::to_string(team.id);
    }
    // selectRow comes from the board, which is given the previous selection when the list is read.
    teamList_->refillItems(rows, selectRow);
    // An empty closed() text means challenges are open; otherwise it replaces the explanation and
    // Défier is disabled.
    if (board_.closed().empty()) {
        explanation_->setText(sk::toSfString(sk::ChallengeBoard::kDefaultExplanation));
        challengeButton_->setEnabled(true);
    } else {
        explanation_->setText(sk::toSfString(board_.closed()));
        challengeButton_->setEnabled(false);
    }
}

void WaitMatchScreen::showStatus() {
    // With no status from the board, the label keeps its previous text.
    if (const auto& status = board_.status()) {
        status_->setText(sk::toSfString(status->text));
        status_->getRenderer()->setTextColor(status->colour);
    }
}

void WaitMatchScreen::onChallenge() {
    // The board returns a line to send only when it accepts the selection; the status is refreshed
    // either way.
    if (const auto line = board_.challenge(teamList_->getSelectedItemIndex())) {
        ServerConnection::instance().send(*line);
    }
    showStatus();
}

void WaitMatchScreen::onAnswer(bool accept) {
    box_->setVisible(false);
    const std::string line = board_.answer(accept);
    ServerConnection::instance().send(line);
    showStatus();
}

template <typename Make>
void WaitMatchScreen::leaveFor(Make make) {
    if (window_ != nullptr) {
        sk::fitViewToTarget(*window_);
    }
    // The widgets are removed before make builds the next screen in the same GUI.
    removeOwnWidgets();
    sk::handOver(make(gui_));
}

void WaitMatchScreen::onMessage(std::string line) {
    // "PA" lines carry no JSON to parse: they only refresh the preferences' appearances.
    if (line.compare(0, 2, "PA") == 0) {
        preferences_->refreshAppearances();
        return;
    }
    if (line.compare(0, 2, "HC") == 0) {
        // `seconds` and `line` are captured by reference; both are locals that are still alive
        // while leaveFor runs the lambda.
        const float seconds = elapsed;
        leaveFor([&](ui::Gui* gui) {
            sk::Screen* next = sk::loginroutes::classSelection(gui, line.substr(2));
            // The background carries on where it was.
            next->elapsed = seconds;
            return next;
        });
        return;
    }
    sk::ServerMessage message;
    nlohmann::json body;
    // Lines that don't split, lack a JSON body, or whose body is not an object are ignored.
    if (!sk::splitMessage(line, message) || !message.jsonBody(body) || !body.is_object()) {
        return;
    }
    if (message.code == "DL") {
        showTeams(board_.readTeamList(body, teamList_->getSelectedItemIndex()));
    } else if (message.code == "DI") {
        board_.readIncoming(body);
        // The box's text and size are filled in by update while the board keeps it visible.
        box_->setVisible(true);
        box_->moveToFront();
    } else if (message.code == "DR") {
        // The verdict decides whether the box stays up. The line the board returns is sent
        // unconditionally.
        const std::string refresh = board_.readVerdict(body);
        box_->setVisible(board_.boxVisible());
        showStatus();
        ServerConnection::instance().send(refresh);
    }
}

void WaitMatchScreen::onDisconnected() {
    // A lost connection leads back to the login screen.
    leaveFor([](ui::Gui* gui) { return sk::LoginScreen::afterLostConnection(gui); });
}
