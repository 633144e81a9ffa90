#include "ScreenStage.h"

#include "client/ui/UiTestSupport.h"
#include "support/ScratchSettings.h"
#include "tools/TempFolder.h"

#include "BattleEngineLib/data/GameDataStore.h"
#include "client/admin/AdminScreen.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/lobby/PlayerStatusView.h"
#include "client/offline/TrainingSettings.h"
#include "client/shell/ClientSettings.h"

#include <filesystem>
#include <optional>

// Last: Xlib defines names that the program's headers use.
#include "StageLoop.h"

namespace sktest {

namespace {

// Every screen state with its name, in the order it is built; the gallery
// takes the pictured ones.
struct StateEntry {
    GalleryScreen screen;
    const char* name;
    bool pictured;
};

constexpr StateEntry kStates[] = {
    {GalleryScreen::Login, "Login", true},
    {GalleryScreen::LoginServerNotFound, "LoginServerNotFound", true},
    {GalleryScreen::TrainingSetup, "TrainingSetup", true},
    {GalleryScreen::TrainingSetupOneAgainstOne, "TrainingSetupOneAgainstOne", true},
    {GalleryScreen::PuzzleList, "PuzzleList", true},
    {GalleryScreen::Puzzle, "Puzzle", true},
    {GalleryScreen::PuzzleFailed, "PuzzleFailed", true},
    {GalleryScreen::Tutorial, "Tutorial", true},
    {GalleryScreen::TrainingFight, "TrainingFight", true},
    {GalleryScreen::EffectsGallery, "EffectsGallery", true},
    {GalleryScreen::EffectsGalleryHit, "EffectsGalleryHit", true},
    {GalleryScreen::ClassSelection, "ClassSelection", true},
    {GalleryScreen::WaitingRoom, "WaitingRoom", true},
    {GalleryScreen::Spectator, "Spectator", true},
    {GalleryScreen::AdministrationTeams, "AdministrationTeams", true},
    {GalleryScreen::AdministrationFights, "AdministrationFights", true},
    {GalleryScreen::Fight, "Fight", true},
    {GalleryScreen::WatchedFight, "WatchedFight", true},
    {GalleryScreen::FightSummary, "FightSummary", true},
    {GalleryScreen::FightHelp, "FightHelp", true},
    {GalleryScreen::TrainingFightHelp, "TrainingFightHelp", true},
    {GalleryScreen::PuzzleHelp, "PuzzleHelp", true},
    {GalleryScreen::ClassSelectionFourPlayers, "ClassSelectionFourPlayers", false},
    {GalleryScreen::FightOptions, "FightOptions", false},
    {GalleryScreen::FightToast, "FightToast", false},
    {GalleryScreen::FightSurrenderBanner, "FightSurrenderBanner", false},
    {GalleryScreen::ZonePlacement, "ZonePlacement", false},
    {GalleryScreen::ZoneFight, "ZoneFight", false},
    {GalleryScreen::OrbsFight, "OrbsFight", false},
    {GalleryScreen::ShrinkingFight, "ShrinkingFight", false},
    {GalleryScreen::TutorialEnd, "TutorialEnd", false},
    {GalleryScreen::PuzzleSolved, "PuzzleSolved", false},
    {GalleryScreen::FightManyEffects, "FightManyEffects", false},
    {GalleryScreen::AdministrationNewTournament, "AdministrationNewTournament", false},
    {GalleryScreen::AdministrationTournamentMade, "AdministrationTournamentMade", false},
    {GalleryScreen::SpectatorReplays, "SpectatorReplays", false},
    {GalleryScreen::TutorialPingWheel, "TutorialPingWheel", false},
};

struct FirstFrameEntry {
    FirstFrame which;
    const char* name;
};

constexpr FirstFrameEntry kFirstFrames[] = {
    {FirstFrame::Login, "Login"},
    {FirstFrame::TrainingSetup, "TrainingSetup"},
    {FirstFrame::PuzzleList, "PuzzleList"},
    {FirstFrame::Puzzle, "Puzzle"},
    {FirstFrame::Tutorial, "Tutorial"},
    {FirstFrame::TrainingFight, "TrainingFight"},
    {FirstFrame::EffectsGallery, "EffectsGallery"},
    {FirstFrame::ClassSelection, "ClassSelection"},
    {FirstFrame::WaitingRoom, "WaitingRoom"},
    {FirstFrame::Spectator, "Spectator"},
    {FirstFrame::Administration, "Administration"},
    {FirstFrame::FightAfterHandOver, "FightAfterHandOver"},
    {FirstFrame::FightAfterClassSelection, "FightAfterClassSelection"},
    {FirstFrame::WatchedFightAfterHandOver, "WatchedFightAfterHandOver"},
    {FirstFrame::WatchedFightAfterWatch, "WatchedFightAfterWatch"},
    {FirstFrame::AdministeredFightAfterHandOver, "AdministeredFightAfterHandOver"},
    {FirstFrame::ReplayAfterHandOver, "ReplayAfterHandOver"},
    {FirstFrame::DirectedFightAfterHandOver, "DirectedFightAfterHandOver"},
};

std::vector<GalleryScreen> statesWhere(bool picturedOnly)
{
    std::vector<GalleryScreen> states;
    for (const StateEntry& entry : kStates) {
        if (entry.pictured || !picturedOnly) {
            states.push_back(entry.screen);
        }
    }
    return states;
}

// What a stage changes in the process besides its own window: the current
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

} // namespace

class ScreenStage::Impl {
public:
    explicit Impl(sf::Vector2u firstSize) : display_(XOpenDisplay(nullptr))
    {
        if (display_ == nullptr) {
            fault_ = "no display";
            return;
        }
        saved_.emplace();
        folder_.emplace();
        // The screens read "./assets" and save their settings in the working
        // folder: a scratch one that sees the project's assets.
        std::error_code ignored;
        const std::filesystem::path assets = std::filesystem::path(SK_TEST_SOURCE_DIR) / "assets";
        // Without its fonts every text measures nothing and every rule holds:
        // a stage that cannot show texts refuses to build anything.
        for (const char* font : {"font/OpenSans-Regular.ttf", "font/neuropol_x_rg.ttf"}) {
            if (!std::filesystem::is_regular_file(assets / font)) {
                fault_ = std::string("the assets have no ") + font + " (build the target generated_assets)";
                return;
            }
        }
        std::filesystem::create_directory_symlink(assets, folder_->path() / "assets", ignored);
        std::filesystem::current_path(folder_->path());
        // The shipped game data, whatever an earlier test of the process left
        // in the store (a server's "GD" line replaces it); the effects gallery
        // reads the file again anyway, as the program does.
        std::string dataError;
        if (!sk::GameDataStore::instance().reloadFromFile(sk::GameDataStore::kDefaultPath, dataError)) {
            fault_ = "the game data could not be read: " + dataError;
        }
        window_.create(sf::VideoMode(firstSize.x, firstSize.y), "Skarnel");
        if (!window_.isOpen()) {
            fault_ = "the window could not be opened";
            return;
        }
        // Beyond the edges of the X screen, where the shared display's pointer
        // can never be over it: no widget lights up and no cell is picked
        // under a pointer that some other test left there.
        window_.setPosition({-20000, -20000});
        gui_.emplace(window_);
        // As the program does before its first screen.
        PlayerStatusView::instance();
        stage_.emplace(window_, *gui_, display_);
    }

    ~Impl()
    {
        if (stage_) {
            close();
        }
        stage_.reset();
        gui_.reset();
        window_.close();
        folder_.reset();
        saved_.reset();
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }

    std::string close()
    {
        std::string fault;
        if (sk::currentScreen() == nullptr) {
            return fault;
        }
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
        if (!gui_->getContainer().getWidgets().empty()) {
            fault = "the screen left widgets in the GUI";
            gui_->removeAllWidgets();
        }
        return fault;
    }

    Display* display_;
    std::string fault_;
    std::optional<SavedProcessState> saved_;
    std::optional<TempFolder> folder_;
    GalleryWindow window_;
    std::optional<ui::Gui> gui_;
    std::optional<Stage> stage_;
};

ScreenStage::ScreenStage(sf::Vector2u firstSize) : impl_(std::make_unique<Impl>(firstSize)) {}

ScreenStage::~ScreenStage() = default;

const std::string& ScreenStage::fault() const { return impl_->fault_; }

std::string ScreenStage::open(GalleryScreen screen, sf::Vector2u size, int textScale)
{
    std::string fault = prepare(size, textScale);
    return fault.empty() ? bringTo(screen, *impl_->stage_) : fault;
}

std::string ScreenStage::openFirstFrame(FirstFrame which, sf::Vector2u size, int textScale)
{
    std::string fault = prepare(size, textScale);
    return fault.empty() ? bringToFirstFrame(which, *impl_->stage_) : fault;
}

std::string ScreenStage::prepare(sf::Vector2u size, int textScale)
{
    if (!impl_->fault_.empty()) {
        return impl_->fault_;
    }
    std::string fault = impl_->close();
    if (!fault.empty()) {
        return "the screen before it left widgets in the GUI";
    }
    if (!impl_->stage_->resizeEmpty(size, fault)) {
        return "the window did not come back to its size: " + fault;
    }
    // Each screen starts from the same settings, whatever the screens before
    // it saved: those of the program tests' player, at the text size asked.
    ClientSettings& settings = freshScratchSettings();
    settings.soundActive = false;
    settings.preferredClass = 2;
    settings.appearance = "classique";
    settings.textScale = textScale;
    sk::trainingSettings() = sk::TrainingSettings();
    return {};
}

std::string ScreenStage::resize(sf::Vector2u size)
{
    std::string fault;
    impl_->stage_->resize(size, fault);
    return fault;
}

void ScreenStage::frames(int count, float seconds) { impl_->stage_->frames(count, seconds); }

sf::Image ScreenStage::take(int count) { return impl_->stage_->take(count); }

bool ScreenStage::stillCurrent() const { return sk::currentScreen() == impl_->stage_->built(); }

sk::Screen* ScreenStage::screen() const { return impl_->stage_->built(); }

ui::Gui& ScreenStage::gui() { return *impl_->gui_; }

std::string ScreenStage::close() { return impl_->close(); }

const char* galleryName(GalleryScreen screen)
{
    for (const StateEntry& entry : kStates) {
        if (entry.screen == screen) {
            return entry.name;
        }
    }
    return "?";
}

const char* firstFrameName(FirstFrame which)
{
    for (const FirstFrameEntry& entry : kFirstFrames) {
        if (entry.which == which) {
            return entry.name;
        }
    }
    return "?";
}

const std::vector<FirstFrame>& firstFrames()
{
    static const std::vector<FirstFrame> all = [] {
        std::vector<FirstFrame> list;
        for (const FirstFrameEntry& entry : kFirstFrames) {
            list.push_back(entry.which);
        }
        return list;
    }();
    return all;
}

const std::vector<GalleryScreen>& galleryScreens()
{
    static const std::vector<GalleryScreen> screens = statesWhere(true);
    return screens;
}

const std::vector<GalleryScreen>& screenStates()
{
    static const std::vector<GalleryScreen> states = statesWhere(false);
    return states;
}

std::string sizeName(sf::Vector2u size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

bool stagePossible() { return uitest::hasDisplay(); }

} // namespace sktest
