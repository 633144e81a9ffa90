/*
 * The client's menu: the constructor builds the form, the offline buttons, the message line and a
 * hidden download button on the shared GUI, then registers for server lines and may queue an
 * automatic login. Button presses only set request flags, which handleEvents acts on after laying
 * the widgets out for the current window size. connect checks the address and credentials, saves
 * the settings, opens the connection and sends "HG" with the login payload; the server's answer
 * reaches onMessage during update's poll, which either leaves for the screen it names through
 * leaveFor or shows a refusal on the form.
 */
#include "client/lobby/LoginScreen.h"

#include "client/lobby/LoginReplies.h"
#include "client/lobby/LoginRouting.h"
#include "client/lobby/MenuBackground.h"
#include "client/shell/AudioManager.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/OpenExternal.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/ServerMessage.h"
#include "client/shell/TextFunctions.h"
#include "client/shell/WindowEvents.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>

namespace sk {

namespace {

constexpr unsigned kTextSize = 16;
// Every label, edit box and form button takes this size; layout reads the login edit box's size
// back as the column width and row height.
constexpr float kFieldWidth = 200.f;
constexpr float kFieldHeight = 25.f;

// Alpha 180 lets the animated background show through the fields; the connect button uses it too.
const sf::Color kFieldBackground(255, 255, 255, 180);
const sf::Color kMessageColour(255, 215, 140, 255);

ui::Label::Ptr makeFormLabel(const sf::Font& font, const char* text) {
    auto label = ui::Label::create(text);
    label->setInheritedFont(font);
    label->setTextSize(kTextSize);
    label->setSize(kFieldWidth, kFieldHeight);
    return label;
}

ui::EditBox::Ptr makeEdit(const sf::Font& font) {
    auto edit = ui::EditBox::create();
    edit->setInheritedFont(font);
    edit->setTextSize(kTextSize);
    edit->setSize(kFieldWidth, kFieldHeight);
    edit->getRenderer()->setBackgroundColor(kFieldBackground);
    return edit;
}

ui::Button::Ptr makeFormButton(const sf::Font& font, const char* text, sf::Color background) {
    auto button = ui::Button::create(text);
    button->setInheritedFont(font);
    button->setTextSize(kTextSize);
    button->setSize(kFieldWidth, kFieldHeight);
    button->getRenderer()->setBackgroundColor(background);
    return button;
}

// Login, password and address are handled as UTF-8 std::string from here on.
std::string utf8Of(const ui::EditBox::Ptr& edit) { return ui::toUtf8(edit->getText()); }

} // namespace

LoginScreen::LoginScreen(ui::Gui* gui, const sf::String& notice)
    : Screen(gui), gui_(gui), background_(kBackgroundShader) {
    // A missing font is reported by the graphics library; the screen still works.
    font_.loadFromFile(kFont);

    loginEdit_ = makeEdit(font_);
    passwordEdit_ = makeEdit(font_);
    // Masks the typed password with '*'.
    passwordEdit_->setPasswordCharacter(U'*');
    serverEdit_ = makeEdit(font_);
    // Prefilled with the saved server address, so a returning player only types credentials.
    serverEdit_->setText(ClientSettings::instance().serverAddress());
    // These names are the keys layout looks up in its table of places; a widget renamed here would
    // no longer be positioned.
    addWidget(makeFormLabel(font_, "Nom d'utilisateur :"), "loginLabel");
    addWidget(loginEdit_, "loginEdit");
    addWidget(makeFormLabel(font_, "Mot de passe :"), "passwordLabel");
    addWidget(passwordEdit_, "passwordEdit");
    addWidget(makeFormLabel(font_, "Serveur :"), "serverLabel");
    addWidget(serverEdit_, "serverEdit");

    auto connectButton = makeFormButton(font_, "Connexion", kFieldBackground);
    // The press only raises a flag; connect runs on the next handleEvents, after the window's
    // events are handled.
    connectButton->onPress.connect([this] { onConnectClicked(); });
    addWidget(connectButton, "connectBtn");
    auto trainingButton = makeFormButton(font_, "Entraînement", sf::Color(255, 215, 0, 180));
    trainingButton->onPress.connect([this] { onTrainingClicked(); });
    addWidget(trainingButton, "trainingBtn");
    auto tutorialButton = makeFormButton(font_, "Tutoriel", sf::Color(120, 220, 120, 180));
    tutorialButton->onPress.connect([this] { onTutorialClicked(); });
    addWidget(tutorialButton, "tutorialBtn");
    auto optionsButton = makeFormButton(font_, "Options", sf::Color(170, 190, 255, 180));
    optionsButton->onPress.connect([this] { onOptionsClicked(); });
    addWidget(optionsButton, "optionsBtn");

    message_ = ui::Label::create();
    message_->setInheritedFont(font_);
    message_->setTextSize(kTextSize);
    message_->setHorizontalAlignment(ui::HorizontalAlignment::Center);
    message_->setVerticalAlignment(ui::VerticalAlignment::Center);
    message_->getRenderer()->setTextColor(kMessageColour);
    message_->getRenderer()->setTextOutlineColor(sf::Color::Black);
    message_->getRenderer()->setTextOutlineThickness(2.f);
    addWidget(message_, "errorMsg");
    // Not on a timer: the player may come back to the computer long after the
    // screen that sent them here, and must still read why the form is back.
    showMessage(notice, 0.f);

    download_ = ui::Button::create("Ouvrir la page de téléchargement");
    download_->setInheritedFont(font_);
    download_->setTextSize(kTextSize);
    download_->getRenderer()->setBackgroundColor(sf::Color(255, 215, 0, 220));
    download_->setVisible(false);
    download_->onPress.connect([this] { onDownloadClicked(); });
    // No name, so layout's table never matches it; it is sized and placed on its own, below the
    // message.
    addWidget(download_, "");

    options_ = std::make_unique<OptionsPanel>(gui_, font_);
    if (ClientSettings::instance().showOptions) {
        options_->show();
    }

    // The destructor removes this listener again, so the connection stops calling onMessage on a
    // destroyed screen.
    ServerConnection::instance().addListener(this);

    title_.setFont(font_);
    title_.setString("Skarnel");
    title_.setFillColor(sf::Color::White);
    title_.setOutlineColor(sf::Color(255, 215, 0));
    plate_.setFillColor(sf::Color(15, 15, 25, 200));
    plate_.setOutlineColor(sf::Color(255, 215, 0, 200));
    plate_.setOutlineThickness(2.f);

    AudioManager::instance().playMenuMusic();

    ClientSettings& settings = ClientSettings::instance();
    if (settings.autoConnect) {
        // Once per run: a later menu (after a lost connection) waits for the player.
        settings.autoConnect = false;
        autoLogin_ = true;
        autoLoginName_ = settings.login;
        autoLoginPassword_ = settings.password;
        loginEdit_->setText(settings.login);
        passwordEdit_->setText(settings.password);
        // The first handleEvents then runs connect; autoLogin_ makes it use the saved texts rather
        // than what the edit boxes kept.
        connectRequested_ = true;
    }
}

LoginScreen* LoginScreen::afterLostConnection(ui::Gui* gui) {
    // The notice has no timer, as the constructor gives it.
    return new LoginScreen(gui, toSfString(login::kConnectionLost));
}

LoginScreen::~LoginScreen() {
    // Unregistered first, before the widgets go, so no server line reaches a screen being taken
    // apart.
    ServerConnection::instance().removeListener(this);
    // They point to the font.
    removeOwnWidgets();
}

// Adds the widget to the GUI and records it in widgets_, the list layout searches by name.
void LoginScreen::addWidget(const ui::Widget::Ptr& widget, const std::string& name) {
    gui_->add(widget, name);
    widgets_.push_back(widget);
}

void LoginScreen::showMessage(const sf::String& text, float seconds) {
    message_->setText(text);
    // Zero means the text stays; update only counts down a positive time.
    messageSeconds_ = seconds;
}

void LoginScreen::layout(sf::Vector2u size) {
    const float width = static_cast<float>(size.x);
    const float w = loginEdit_->getSize().x;
    const float h = loginEdit_->getSize().y;
    // size.x / 2 is integer division before the conversion; for an 800-wide window and 200-wide
    // fields, x0 = 400 - 100 = 300.
    const float x0 = static_cast<float>(size.x / 2) - w / 2.f;
    // Raised in short windows so that the message and the download button below
    // the form stay inside the window.
    const float y0 = std::min(static_cast<float>(size.y / 2) - h / 2.f - 50.f, static_cast<float>(size.y) - 420.f);
    const float row = 25.f;
    // Labels sit 4 pixels left of their fields; each group adds 10 pixels of gap, and 20 before
    // the training button.
    const struct {
        const char* name;
        float x;
        float y;
    } places[] = {
        {"loginLabel", x0 - 4.f, y0},
        {"loginEdit", x0, y0 + row},
        {"passwordLabel", x0 - 4.f, y0 + 2 * row + 10.f},
        {"passwordEdit", x0, y0 + 3 * row + 10.f},
        {"serverLabel", x0 - 4.f, y0 + 4 * row + 20.f},
        {"serverEdit", x0, y0 + 5 * row + 20.f},
        {"connectBtn", x0, y0 + 6 * row + 30.f},
        {"trainingBtn", x0, y0 + 7 * row + 50.f},
        {"tutorialBtn", x0, y0 + 8 * row + 60.f},
        {"optionsBtn", x0, y0 + 9 * row + 70.f},
    };
    // Widgets whose names are not in the table, such as the message and the download button, are
    // left for the lines below.
    for (const auto& place : places) {
        for (const ui::Widget::Ptr& widget : widgets_) {
            if (widget->getWidgetName() == place.name) {
                widget->setPosition(place.x, place.y);
            }
        }
    }
    message_->setSize(width, 60.f);
    message_->setPosition(0.f, y0 + 10 * row + 80.f);
    // At least 400 wide, so the long download label fits even with narrow fields.
    const float downloadWidth = std::max(w, 400.f);
    download_->setSize(downloadWidth, 32.f);
    download_->setPosition(static_cast<float>(size.x / 2) - downloadWidth / 2.f, y0 + 10 * row + 128.f);
    options_->layout(size.x, size.y);

    // The plate runs from 22 above the first label to 12 below the options button: with rows and
    // fields of 25, its height is 225 + 70 + 25 + 22 + 12 = 354.
    const float plateTop = y0 - 22.f;
    plate_.setPosition(x0 - 34.f, plateTop);
    plate_.setSize({w + 68.f, 9 * row + 70.f + h + 22.f + 12.f});
    // Windows under 700 high get a 56-point title instead of 84.
    const bool small = size.y < 700;
    title_.setCharacterSize(small ? 56 : 84);
    title_.setOutlineThickness(small ? 2.f : 3.f);
    const sf::FloatRect bounds = title_.getLocalBounds();
    // Centred on its glyphs' local bounds, since their left and top offsets are not zero; never
    // higher than 8 pixels from the window's top.
    title_.setPosition(static_cast<float>(size.x / 2) - bounds.left - bounds.width / 2.f,
                       std::max(8.f, plateTop - (small ? 24.f : 40.f) - bounds.top - bounds.height));
}

template <typename Make>
void LoginScreen::leaveFor(Make make) {
    // All request flags are cleared together, so none can still act once the successor is current.
    connectRequested_ = false;
    trainingRequested_ = false;
    tutorialRequested_ = false;
    // window_ stays null until the first handleEvents, so a reply arriving before it leaves the
    // view as it is.
    if (window_ != nullptr) {
        fitViewToTarget(*window_);
    }
    // The widgets leave the GUI before make builds the successor on that same GUI.
    removeOwnWidgets();
    handOver(make(gui_));
}

void LoginScreen::handleEvents(sf::RenderWindow& window, ui::Gui& gui) {
    window_ = &window;
    // Laid out again every frame, so a resized window takes effect at once.
    layout(window.getSize());

    handleScreenWindowEvents(window, gui, *this);

    // connect never leaves the screen, so the checks below still run on a live object.
    if (connectRequested_) {
        connect();
    }
    // When both offline buttons were pressed in one frame, training wins.
    if (trainingRequested_) {
        leaveFor([](ui::Gui* g) { return loginroutes::training(g); });
    } else if (tutorialRequested_) {
        leaveFor([](ui::Gui* g) { return loginroutes::tutorial(g); });
    }
}

void LoginScreen::connect() {
    // Cleared first, so a failed check below does not run again on every frame.
    connectRequested_ = false;
    // What an earlier attempt was told is not this attempt's outcome: a refusal
    // and its download would otherwise stay on screen after the server dropped
    // this one.
    showMessage("", 0.f);
    download_->setVisible(false);
    downloadAddress_.clear();
    std::string name = utf8Of(loginEdit_);
    std::string password = utf8Of(passwordEdit_);
    // Automatic login is used once: a retry after a failed check takes what the edit boxes hold.
    if (autoLogin_) {
        autoLogin_ = false;
        name = autoLoginName_;
        password = autoLoginPassword_;
    }
    ClientSettings& settings = ClientSettings::instance();
    // On success the settings hold the parsed address, which the not-found message below reads
    // back.
    if (!settings.parseServerAddress(utf8Of(serverEdit_))) {
        showMessage(toSfString(login::kBadAddress), login::kMessageSeconds);
        return;
    }
    if (const std::string problem = login::credentialsProblem(name, password); !problem.empty()) {
        showMessage(toSfString(problem), login::kMessageSeconds);
        return;
    }
    // Saved only after both checks pass, so invalid input never reaches the settings; a server
    // that cannot be reached still leaves the typed address saved.
    settings.save();
    ServerConnection& connection = ServerConnection::instance();
    if (!connection.connect()) {
        showMessage(toSfString(login::kServerNotFound + settings.serverAddress()), login::kMessageSeconds);
        return;
    }
    connection.send("HG" + makeLoginPayload(name, password));
}

void LoginScreen::update(float seconds) {
    Screen::update(seconds);
    // Example: a 5-second message shown at 60 frames per second loses about 0.0167 each frame and
    // is cleared on the first frame that brings it to 0 or below.
    if (messageSeconds_ > 0.f) {
        messageSeconds_ -= seconds;
        if (messageSeconds_ <= 0.f) {
            messageSeconds_ = 0.f;
            message_->setText("");
        }
    }
    // May hand over: nothing of this screen runs after it.
    ServerConnection::instance().poll();
}

void LoginScreen::draw(sf::RenderWindow& window) {
    // elapsed drives the shader's time; the form's widgets are not drawn here but by the GUI, over
    // the plate and title.
    background_.draw(window, elapsed);
    window.draw(plate_);
    window.draw(title_);
}

void LoginScreen::onOptionsClicked() { options_->show(); }

void LoginScreen::onDownloadClicked() {
    // The address was checked when it arrived; openServerUrl checks it again
    // against the server the player configured and never goes through a shell.
    openServerUrl(downloadAddress_);
}

void LoginScreen::onMessage(std::string line) {
    const login::Reply reply = login::readReply(line);
    // Lines this screen does not route, such as other listeners' messages, end here.
    if (reply.route == login::Route::Ignored) {
        return;
    }
    ServerConnection& connection = ServerConnection::instance();
    // The solved puzzles are sent before the screen is replaced, while this connection still
    // serves the login.
    if (login::makesPlayer(reply.route)) {
        if (const std::string puzzles = login::solvedPuzzlesLine(ClientSettings::instance().puzzles); !puzzles.empty()) {
            connection.send(puzzles);
        }
    }
    switch (reply.route) {
    case login::Route::Battle:
        // Capturing reply by reference holds because leaveFor calls make before it returns; each
        // case returns at once, since this screen is no longer current.
        leaveFor([&](ui::Gui* g) { return loginroutes::battle(g, reply.mapId); });
        return;
    case login::Route::ClassSelection:
        leaveFor([&](ui::Gui* g) { return loginroutes::classSelection(g, reply.body); });
        return;
    case login::Route::Spectator:
        leaveFor([](ui::Gui* g) { return loginroutes::spectator(g); });
        return;
    case login::Route::Admin:
        leaveFor([](ui::Gui* g) { return loginroutes::admin(g); });
        return;
    case login::Route::WaitingRoom:
        leaveFor([](ui::Gui* g) { return loginroutes::waitingRoom(g); });
        return;
    case login::Route::VersionRefused: {
        const auto refusal = login::readVersionRefusal(reply.body, ClientSettings::instance().serverHost);
        // A body that is not a JSON object leaves the connection open and the form as it was.
        if (!refusal) {
            return;
        }
        downloadAddress_ = refusal->downloadAddress;
        connection.disconnect();
        // Left on screen with no timer, next to the download button, until the next attempt clears
        // both.
        showMessage(refusal->message, 0.f);
        download_->setVisible(!downloadAddress_.empty());
        return;
    }
    case login::Route::Refused:
        connection.disconnect();
        // Disconnected, so the next attempt opens a new connection.
        showMessage(toSfString(login::kRefused), login::kMessageSeconds);
        return;
    case login::Route::Ignored:
        return;
    }
}

} // namespace sk
