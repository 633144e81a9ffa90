#include "ScreenGallery.h"

#include "client/battle/BattleScreenWindowSupport.h"
#include "client/ui/UiTestSupport.h"
#include "support/ScratchSettings.h"
#include "tools/TempFolder.h"

#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/engine/SnapshotText.h"
#include "client/admin/AdminScreen.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/LoginScreen.h"
#include "client/lobby/PlayerStatusView.h"
#include "client/lobby/WaitMatchScreen.h"
#include "client/offline/FxGalleryScreen.h"
#include "client/offline/PuzzleScreen.h"
#include "client/offline/PuzzleSelectScreen.h"
#include "client/offline/TrainingFight.h"
#include "client/offline/TrainingMaps.h"
#include "client/offline/TrainingScreen.h"
#include "client/offline/TrainingSettings.h"
#include "client/offline/TrainingSetupScreen.h"
#include "client/offline/TutorialScreen.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/Screen.h"
#include "client/shell/ServerConnection.h"
#include "client/ui/EditBox.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <thread>

namespace sktest {

namespace {

// The frame duration of every frame that counts time: the program's 60
// frames a second.
constexpr float kFrameSeconds = 1.f / 60.f;

// Bounds the waits on the window system only; frames never wait on the clock.
constexpr auto kWindowSystemDeadline = std::chrono::seconds(60);

// The window notes when a resize event has reached it. Window::setSize tells
// the window of the new size at once too, so the note is cleared only once
// setSize has returned.
class GalleryWindow : public sf::RenderWindow {
public:
    void expectResize() { resized_ = false; }
    bool resized() const { return resized_; }

protected:
    void onResize() override
    {
        sf::RenderWindow::onResize();
        resized_ = true;
    }

private:
    bool resized_ = true;
};

// The program's frame loop on the gallery's window and GUI, for one screen
// at a time, with the gallery's clock.
class Stage {
public:
    Stage(GalleryWindow& window, ui::Gui& gui, Display* display) : window_(window), gui_(gui), display_(display) {}

    ui::Gui& gui() { return gui_; }

    // Makes the screen current; the gallery watches that it stays so. A
    // battle screen runs on the gallery's clock from here on.
    template <typename S>
    S* show(S* screen)
    {
        built_ = screen;
        seconds_ = 0.f;
        sk::currentScreen() = screen;
        if (auto* battle = dynamic_cast<sk::BattleScreen*>(static_cast<sk::Screen*>(screen))) {
            battle->clockSource = [this] { return seconds_; };
        }
        return screen;
    }

    sk::Screen* built() const { return built_; }

    // One frame of the program's loop lasting `seconds`; with `picture`, the
    // frame drawn is taken into it before it is displayed.
    void frame(float seconds, sf::Image* picture = nullptr)
    {
        seconds_ += seconds;
        sk::currentScreen()->handleEvents(window_, gui_);
        sk::destroyRetiredScreens();
        sk::currentScreen()->update(seconds);
        sk::destroyRetiredScreens();
        window_.clear(sf::Color(0, 0, 0, 255));
        sk::currentScreen()->draw(window_);
        sk::destroyRetiredScreens();
        gui_.draw();
        if (picture != nullptr) {
            sf::Texture texture;
            if (texture.create(window_.getSize().x, window_.getSize().y)) {
                texture.update(window_);
                *picture = texture.copyToImage();
            }
        }
        window_.display();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame(kFrameSeconds);
        }
    }

    // Frames until `done` holds, at most `limit` of them; whether it held.
    bool framesUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            frame(kFrameSeconds);
        }
        return done();
    }

    // `count` frames, the last one taken.
    sf::Image take(int count)
    {
        frames(count - 1);
        sf::Image picture;
        frame(kFrameSeconds, &picture);
        return picture;
    }

    // Resizes the window as a player does and waits until the X server has
    // the new size: the window's event then waits in its queue, and the next
    // frame hands it to the screen. Frames until the screen took it count no
    // time, so the pictures do not depend on how long the server took.
    bool resize(sf::Vector2u size, std::string& fault)
    {
        return resizeAndWait(size, [this] { frame(0.f); }, fault);
    }

    // With no screen: the window back at `size`, its resize event taken and
    // the view of a window just opened at that size.
    bool resizeEmpty(sf::Vector2u size, std::string& fault)
    {
        const auto dropEvents = [this] {
            sf::Event event;
            while (window_.pollEvent(event)) {
            }
        };
        if (window_.getSize() != size && !resizeAndWait(size, dropEvents, fault)) {
            return false;
        }
        window_.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y))));
        return true;
    }

private:
    // Sets the window's size, waits until the X server has it, then calls
    // `pump` until the window has received its resize event.
    bool resizeAndWait(sf::Vector2u size, const std::function<void()>& pump, std::string& fault)
    {
        window_.setSize(size);
        window_.expectResize();
        if (!serverHasSize(size)) {
            fault = "the X server never gave the window its new size";
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + kWindowSystemDeadline;
        while (!window_.resized()) {
            if (std::chrono::steady_clock::now() > deadline) {
                fault = "the window never received its resize event";
                return false;
            }
            pump();
        }
        return true;
    }

    bool serverHasSize(sf::Vector2u size)
    {
        const auto deadline = std::chrono::steady_clock::now() + kWindowSystemDeadline;
        for (;;) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, window_.getSystemHandle(), &attributes) != 0 &&
                static_cast<unsigned>(attributes.width) == size.x && static_cast<unsigned>(attributes.height) == size.y) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    GalleryWindow& window_;
    ui::Gui& gui_;
    Display* display_;
    sk::Screen* built_ = nullptr;
    float seconds_ = 0.f;
};

// --- How each screen is brought to what its picture shows --------------------------

// Frames before the first picture: enough for a menu's panels and for a
// fight's heads-up display, turn order and fighters' plates to be whole.
constexpr int kMenuFrames = 10;
constexpr int kFightFrames = 20;
// Frames after the one that took a resize, before the picture.
constexpr int kSettleFrames = 10;

const std::string kTeams = R"(DL{"teams":[{"id":7,"name":"Les Loups","online":["loup1"],"allowed":true}]})";
const std::string kSessions =
    R"(SL{"sessions":[{"session":9,"name":"Finale","teams":["Aigles","Lynx"],"phase":"FIGHT","round":4,"hp1":55,"hp2":50}]})";

// The help panel as the player opens it with the H key.
void openHelp(Stage& stage)
{
    if (auto* battle = dynamic_cast<sk::BattleScreen*>(stage.built())) {
        battle->onEvent(uitest::keyPress(sf::Keyboard::H));
    }
}

// An offline fight asks its own engine for the whole state once more, as a
// player's screen does after a refused batch, so that the turn's deadline is
// counted on the gallery's clock: the snapshot the screen took while it was
// being built set it from the screen's own clock, the wall clock.
void resyncOnGalleryClock(sk::LocalBattleScreen& screen) { screen.send("BR", nlohmann::json::object()); }

// The training fight the screen would build, drawn from a fixed seed: the
// program draws the set-up (classes left to chance, start cells of the
// computer's fighters) from the system's random source.
void redrawTrainingFight(sk::TrainingScreen& screen, unsigned seed)
{
    std::mt19937 setup(seed);
    sk::TrainingPlayer player;
    player.appearance = sk::currentAppearance();
    player.savedSpells = [](int classId) { return ClientSettings::instance().spellsForClass(classId); };
    sk::TrainingFight fight =
        sk::buildTrainingFight(screen.settings, screen.gameData(), screen.battleMap, player, setup, screen.clockMs);
    screen.models.clear();
    screen.bots.fighters = fight.botFighters;
    screen.setEngine(std::move(fight.engine), sk::kTrainingPlayer);
}

// The default training options on the first training map, where the program
// draws one at random.
sk::TrainingSettings pinnedTraining()
{
    sk::TrainingSettings training;
    const std::vector<sk::TrainingMap>& maps = sk::trainingMaps();
    training.map = maps.empty() ? 1 : maps.front().id;
    return training;
}

void openTrainingFight(Stage& stage)
{
    auto* screen = stage.show(new sk::TrainingScreen(&stage.gui(), pinnedTraining()));
    redrawTrainingFight(*screen, 7);
    stage.frames(kFightFrames - 1);
}

void openPuzzle(Stage& stage)
{
    auto* screen = stage.show(new sk::PuzzleScreen(&stage.gui(), 0, false));
    resyncOnGalleryClock(*screen);
    stage.frames(kFightFrames - 1);
}

// The online fight of the window tests: map 1, the player's turn.
void openFight(Stage& stage)
{
    const windowtest::AimedFight fight;
    auto* screen = stage.show(new sk::BattleScreen(&stage.gui(), 1, sk::BattleScreen::kPlayer));
    screen->onMessage("BI" + sk::battle::dumpCompact(fight.snapshot));
    stage.frames(kFightFrames - 1);
}

// Opens the screen and brings it to what its first picture shows, one frame
// short of that picture. Returns why it could not (empty when it could).
std::string open(GalleryScreen which, Stage& stage)
{
    ui::Gui* gui = &stage.gui();
    ClientSettings& settings = ClientSettings::instance();
    switch (which) {
    case GalleryScreen::Login:
        stage.show(new sk::LoginScreen(gui));
        stage.frames(kMenuFrames - 1);
        return {};
    case GalleryScreen::LoginServerNotFound: {
        auto* screen = stage.show(new sk::LoginScreen(gui));
        stage.frames(1);
        // What a player types; nothing listens on port 1 of this machine.
        gui->get<ui::EditBox>("loginEdit")->setText("bob");
        gui->get<ui::EditBox>("passwordEdit")->setText("pw");
        gui->get<ui::EditBox>("serverEdit")->setText("127.0.0.1:1");
        screen->onConnectClicked();
        stage.frames(kMenuFrames - 2);
        if (ServerConnection::instance().isConnected()) {
            ServerConnection::instance().disconnect();
            return "something answered on port 1";
        }
        return screen->noticeLabel()->getText().isEmpty() ? "no message under the form" : "";
    }
    case GalleryScreen::TrainingSetup:
        stage.show(new sk::TrainingSetupScreen(gui));
        stage.frames(kMenuFrames - 1);
        return {};
    case GalleryScreen::TrainingSetupOneAgainstOne: {
        auto* screen = stage.show(new sk::TrainingSetupScreen(gui));
        stage.frames(1);
        if (!screen->formatBox->setSelectedItemById("1")) {
            return "no format \"1 contre 1\"";
        }
        stage.frames(kMenuFrames - 2);
        return {};
    }
    case GalleryScreen::PuzzleList:
        stage.show(new sk::PuzzleSelectScreen(gui));
        stage.frames(kMenuFrames - 1);
        return {};
    case GalleryScreen::Puzzle:
        openPuzzle(stage);
        return {};
    case GalleryScreen::PuzzleFailed: {
        openPuzzle(stage);
        auto* screen = static_cast<sk::PuzzleScreen*>(stage.built());
        screen->endTurn();
        if (!stage.framesUntil([screen] { return screen->state == sk::PuzzleVerdict::Failed; }, 600)) {
            return "the puzzle was not failed by ending the turn";
        }
        stage.frames(kFightFrames - 1);
        return {};
    }
    case GalleryScreen::Tutorial: {
        auto* screen = stage.show(new sk::TutorialScreen(gui, sk::TutorialScreen::Origin::Menu, 0));
        resyncOnGalleryClock(*screen);
        stage.frames(kFightFrames - 1);
        return {};
    }
    case GalleryScreen::TrainingFight:
        openTrainingFight(stage);
        return {};
    case GalleryScreen::EffectsGallery: {
        // The options of "--fx-gallery" alone, as the fresh settings hold them.
        auto* screen = stage.show(new sk::FxGalleryScreen(gui, settings.fxSpell, settings.fxMap));
        resyncOnGalleryClock(*screen);
        stage.frames(kFightFrames - 1);
        return {};
    }
    case GalleryScreen::ClassSelection:
        stage.show(new sk::ClassSelectionScreen(gui, R"({"talents":0,"seconds":600})"));
        stage.frames(kMenuFrames - 1);
        return {};
    case GalleryScreen::WaitingRoom: {
        auto* screen = stage.show(new sk::WaitMatchScreen(gui));
        screen->onMessage(kTeams);
        stage.frames(kMenuFrames - 1);
        return {};
    }
    case GalleryScreen::Spectator: {
        auto* screen = stage.show(new sk::SpectatorModeScreen(gui));
        screen->onMessage(kSessions);
        stage.frames(kMenuFrames - 1);
        return {};
    }
    case GalleryScreen::AdministrationTeams:
    case GalleryScreen::AdministrationFights: {
        settings.adminTab = which == GalleryScreen::AdministrationTeams ? 1 : 3;
        auto* screen = stage.show(new sk::AdminScreen(gui));
        settings.adminTab = -1;
        screen->onMessage(kSessions);
        stage.frames(kMenuFrames - 1);
        return {};
    }
    case GalleryScreen::Fight:
        openFight(stage);
        return {};
    case GalleryScreen::WatchedFight: {
        const nlohmann::json watched = battletest::recordFight(1, 11, -1, 4).snapshot;
        auto* screen = stage.show(dynamic_cast<sk::BattleScreen*>(sk::makeSpectatorBattleScreen(gui, 1)));
        if (screen == nullptr) {
            return "the spectator's fight is no battle screen";
        }
        screen->onMessage("BI" + sk::battle::dumpCompact(watched));
        stage.frames(kFightFrames - 1);
        return {};
    }
    case GalleryScreen::FightSummary: {
        // The last snapshot of a fight of the window tests' four fighters.
        const int me = windowtest::AimedFight().me;
        const battletest::RecordedFight played = battletest::recordFight(1, 7, me);
        const nlohmann::json ended = played.snapshotsAfter.empty() ? nlohmann::json() : played.snapshotsAfter.back();
        if (!ended.is_object() || ended.value("phase", "") != "ENDED") {
            return "the recorded fight did not end";
        }
        auto* screen = stage.show(new sk::BattleScreen(gui, 1, sk::BattleScreen::kPlayer));
        screen->onMessage("BI" + sk::battle::dumpCompact(ended));
        stage.frames(kFightFrames - 1);
        return screen->endShown ? "" : "no end-of-fight summary";
    }
    case GalleryScreen::FightHelp:
        openFight(stage);
        openHelp(stage);
        stage.frames(kMenuFrames - 1);
        return {};
    case GalleryScreen::TrainingFightHelp:
        openTrainingFight(stage);
        openHelp(stage);
        stage.frames(kMenuFrames - 1);
        return {};
    case GalleryScreen::PuzzleHelp:
        openPuzzle(stage);
        openHelp(stage);
        stage.frames(kMenuFrames - 1);
        return {};
    }
    return "unknown screen";
}

// What a run changes in the process besides its own window: the current
// screen, the working folder, the settings, the training options and the
// tabs remembered.
class SavedProcessState {
public:
    // The process-wide settings are first made in their scratch folder: their
    // first load writes a file in the working folder, the source tree.
    SavedProcessState()
        : screen_(sk::currentScreen()), folder_(std::filesystem::current_path()),
          settings_((scratchSettingsFolder(), ClientSettings::instance())),
          training_(sk::trainingSettings()), adminTab_(sk::AdminScreen::rememberedTab()),
          spectatorTab_(sk::SpectatorModeScreen::rememberedTab())
    {
    }
    ~SavedProcessState()
    {
        sk::currentScreen() = screen_;
        std::filesystem::current_path(folder_);
        ClientSettings::instance() = settings_;
        sk::trainingSettings() = training_;
        sk::AdminScreen::rememberedTab() = adminTab_;
        sk::SpectatorModeScreen::rememberedTab() = spectatorTab_;
    }
    SavedProcessState(const SavedProcessState&) = delete;
    SavedProcessState& operator=(const SavedProcessState&) = delete;

private:
    sk::Screen* screen_;
    std::filesystem::path folder_;
    ClientSettings settings_;
    sk::TrainingSettings training_;
    sf::String adminTab_;
    sf::String spectatorTab_;
};

std::vector<GalleryPicture> makeGallery()
{
    std::vector<GalleryPicture> gallery;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return gallery;
    }
    {
        const SavedProcessState saved;
        // The screens read "./assets" and save their settings in the working
        // folder: a scratch one that sees the project's assets.
        TempFolder folder;
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::path(SK_TEST_SOURCE_DIR) / "assets",
                                                  folder.path() / "assets", ignored);
        std::filesystem::current_path(folder.path());
        // The shipped game data, whatever an earlier test of the process left
        // in the store (a server's "GD" line replaces it); the effects gallery
        // reads the file again anyway, as the program does.
        std::string dataError;
        std::string setupFault =
            sk::GameDataStore::instance().reloadFromFile(sk::GameDataStore::kDefaultPath, dataError)
                ? ""
                : "the game data could not be read: " + dataError;
        const std::vector<sf::Vector2u>& sizes = gallerySizes();
        GalleryWindow window;
        window.create(sf::VideoMode(sizes.front().x, sizes.front().y), "Skarnel");
        if (!window.isOpen()) {
            setupFault = "the window could not be opened";
        }
        // Beyond the edges of the X screen, where the shared display's pointer
        // can never be over it: no widget lights up and no cell is picked
        // under a pointer that some other test left there.
        window.setPosition({-20000, -20000});
        {
            ui::Gui gui(window);
            // As the program does before its first screen.
            PlayerStatusView::instance();
            Stage stage(window, gui, display);
            for (const GalleryScreen screen : galleryScreens()) {
                std::string fault = setupFault;
                if (fault.empty() && !stage.resizeEmpty(sizes.front(), fault)) {
                    fault = "the window did not come back to its size: " + fault;
                }
                // Each screen starts from the same settings, whatever the
                // screens before it saved: those of the program tests' player.
                ClientSettings& settings = freshScratchSettings();
                settings.soundActive = false;
                settings.preferredClass = 2;
                settings.appearance = "classique";
                sk::trainingSettings() = sk::TrainingSettings();
                if (fault.empty()) {
                    fault = open(screen, stage);
                }
                for (std::size_t i = 0; i < sizes.size(); ++i) {
                    GalleryPicture picture{screen, sizes[i], sf::Image(), fault};
                    if (fault.empty() && i > 0 && !stage.resize(sizes[i], fault)) {
                        picture.fault = fault;
                    }
                    if (fault.empty()) {
                        picture.picture = stage.take(i == 0 ? 1 : kSettleFrames);
                        if (sk::currentScreen() != stage.built()) {
                            fault = "the screen handed over to another one";
                        }
                        picture.fault = fault;
                    }
                    gallery.push_back(std::move(picture));
                }
                delete sk::currentScreen();
                sk::currentScreen() = nullptr;
                sk::destroyRetiredScreens();
                if (!gui.getContainer().getWidgets().empty()) {
                    for (std::size_t i = gallery.size() - sizes.size(); i < gallery.size(); ++i) {
                        gallery[i].fault += gallery[i].fault.empty() ? "" : "; ";
                        gallery[i].fault += "the screen left widgets in the GUI";
                    }
                    gui.removeAllWidgets();
                }
            }
        }
        window.close();
    }
    XCloseDisplay(display);
    return gallery;
}

} // namespace

namespace {

// Every screen of the gallery with its name, in the order it is built.
struct GalleryEntry {
    GalleryScreen screen;
    const char* name;
};

constexpr GalleryEntry kGallery[] = {
    {GalleryScreen::Login, "Login"},
    {GalleryScreen::LoginServerNotFound, "LoginServerNotFound"},
    {GalleryScreen::TrainingSetup, "TrainingSetup"},
    {GalleryScreen::TrainingSetupOneAgainstOne, "TrainingSetupOneAgainstOne"},
    {GalleryScreen::PuzzleList, "PuzzleList"},
    {GalleryScreen::Puzzle, "Puzzle"},
    {GalleryScreen::PuzzleFailed, "PuzzleFailed"},
    {GalleryScreen::Tutorial, "Tutorial"},
    {GalleryScreen::TrainingFight, "TrainingFight"},
    {GalleryScreen::EffectsGallery, "EffectsGallery"},
    {GalleryScreen::ClassSelection, "ClassSelection"},
    {GalleryScreen::WaitingRoom, "WaitingRoom"},
    {GalleryScreen::Spectator, "Spectator"},
    {GalleryScreen::AdministrationTeams, "AdministrationTeams"},
    {GalleryScreen::AdministrationFights, "AdministrationFights"},
    {GalleryScreen::Fight, "Fight"},
    {GalleryScreen::WatchedFight, "WatchedFight"},
    {GalleryScreen::FightSummary, "FightSummary"},
    {GalleryScreen::FightHelp, "FightHelp"},
    {GalleryScreen::TrainingFightHelp, "TrainingFightHelp"},
    {GalleryScreen::PuzzleHelp, "PuzzleHelp"},
};

} // namespace

const char* galleryName(GalleryScreen screen)
{
    for (const GalleryEntry& entry : kGallery) {
        if (entry.screen == screen) {
            return entry.name;
        }
    }
    return "?";
}

const std::vector<GalleryScreen>& galleryScreens()
{
    static const std::vector<GalleryScreen> screens = [] {
        std::vector<GalleryScreen> all;
        for (const GalleryEntry& entry : kGallery) {
            all.push_back(entry.screen);
        }
        return all;
    }();
    return screens;
}

const std::vector<sf::Vector2u>& gallerySizes()
{
    static const std::vector<sf::Vector2u> sizes = {{1280, 720}, {1600, 900}, {1024, 768}};
    return sizes;
}

bool galleryPossible() { return uitest::hasDisplay(); }

const std::vector<GalleryPicture>& screenGallery()
{
    static const std::vector<GalleryPicture> gallery =
        galleryPossible() ? makeGallery() : std::vector<GalleryPicture>();
    return gallery;
}

std::string sizeName(sf::Vector2u size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

const GalleryPicture* galleryPicture(GalleryScreen screen, sf::Vector2u size)
{
    for (const GalleryPicture& picture : screenGallery()) {
        if (picture.screen == screen && picture.size == size) {
            return &picture;
        }
    }
    return nullptr;
}

} // namespace sktest
