#pragma once

// The program's screens built in this process the way the program builds
// them, each brought to one state and made current in one real window titled
// "Skarnel" with one GUI on it, run by the program's frame loop with frame
// durations the caller gives. The screen gallery takes pictures of them; the
// layout check reads their widgets.
//
// Nothing depends on the wall clock, the machine's speed or the pointer: the
// frames that wait for the window system count no time, the fights run on the
// stage's clock, and the window stands beyond the edges of the X screen, where
// no pointer ever hovers it.

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ui {
class Gui;
}

namespace sk {
class Screen;
}

namespace sktest {

enum class GalleryScreen {
    Login,
    // The login form after "Connexion" found no server: its message line is
    // filled ("Serveur introuvable : 127.0.0.1:1").
    LoginServerNotFound,
    TrainingSetup,
    // The format "1 contre 1" chosen in the list: the ally's row is greyed.
    TrainingSetupOneAgainstOne,
    PuzzleList,
    // Puzzle 1 at its start.
    Puzzle,
    // Puzzle 1 after the player ended the turn without winning ("Raté - ...").
    PuzzleFailed,
    // The tutorial at its first step (placement).
    Tutorial,
    // A training fight of two against two with the default options, in its
    // placement. The map and the draw of the set-up are fixed (the first
    // training map, one seed), where the program leaves both to chance.
    TrainingFight,
    // The effects gallery as "--fx-gallery" opens it, aiming its first spell.
    EffectsGallery,
    // The effects gallery on "Tir en cloche" (launched along diagonals only),
    // once its arrow took life from the target.
    EffectsGalleryHit,
    ClassSelection,
    // One team offered to challenge.
    WaitingRoom,
    // One live fight listed.
    Spectator,
    // The administration's "Équipes" tab.
    AdministrationTeams,
    // The administration's "Combats" tab, one live fight listed.
    AdministrationFights,
    // An online fight on map 1 at the player's turn.
    Fight,
    // A spectator's fight on map 1.
    WatchedFight,
    // The player's fight once it ended: the end-of-fight summary.
    FightSummary,
    // Fight, TrainingFight and Puzzle with the heads-up display's help open.
    FightHelp,
    TrainingFightHelp,
    PuzzleHelp,

    // The states below are built for the layout check only; the gallery
    // takes no picture of them.

    // The class selection of a two against two, the status panel listing the
    // four players.
    ClassSelectionFourPlayers,
    // The online fight with the options opened from the help's "Options".
    FightOptions,
    // The online fight showing the toast of a surrender vote that ran out.
    FightToast,
    // The online fight after the player asked to give up: the banner tells
    // that the teammate must confirm.
    FightSurrenderBanner,
    // A training of one against one with "Zone à tenir", in its placement and
    // once the fight started.
    ZonePlacement,
    ZoneFight,
    // A training of one against one with orbs, at the round they appear.
    OrbsFight,
    // A training of one against one whose ring closes from round 2, at the
    // round it first closes.
    ShrinkingFight,
    // The tutorial played to its end: the summary's "Victoire !".
    TutorialEnd,
    // Puzzle 1 solved by its solution, the second puzzle solved: the toasts
    // "Énigme réussie !" and the appearance it unlocks.
    PuzzleSolved,
    // The online fight, each fighter carrying more lasting effects than a
    // turn-order card lists, those of the game data with the longest names.
    FightManyEffects,
    // The administration's "Tournoi" tab with a list of tournaments, after
    // "Nouveau tournoi": the form of a tournament not saved yet.
    AdministrationNewTournament,
    // The same once the new tournament was saved: the server's answer names
    // it, the list comes again with it last, and the tab selects it.
    AdministrationTournamentMade,
    // The spectator's "Rediffusions" tab with a list of replays.
    SpectatorReplays,
    // The tutorial's demonstration at lesson 8, its ping wheel open.
    TutorialPingWheel,
};

// The first frame a screen draws after a hand-over, as the program hands
// over to it.
enum class FirstFrame {
    Login,
    TrainingSetup,
    PuzzleList,
    Puzzle,
    Tutorial,
    TrainingFight,
    EffectsGallery,
    ClassSelection,
    WaitingRoom,
    Spectator,
    Administration,
    // The class selection receives "HG1": the fight's first frame, before
    // its state arrives.
    FightAfterHandOver,
    // The same, then the fight's "BI": the first frame after it.
    FightAfterClassSelection,
    // The spectator clicks "Regarder", then receives "HG1": the fight's
    // first frame.
    WatchedFightAfterHandOver,
    // The same, then "BI": the first frame after it.
    WatchedFightAfterWatch,
    // The administrator clicks "Regarder" in the "Combats" tab, then
    // receives "HG1": the fight's first frame.
    AdministeredFightAfterHandOver,
    // The spectator plays a replay of the "Rediffusions" tab, then receives
    // "HG1": the replay's first frame.
    ReplayAfterHandOver,
    // Director mode watches a fight for the spectator, who receives "HG1":
    // the fight's first frame.
    DirectedFightAfterHandOver,
};

const char* firstFrameName(FirstFrame which);
const std::vector<FirstFrame>& firstFrames();

// The name of the screen state, fit for a file name.
const char* galleryName(GalleryScreen screen);

// Every screen of the gallery, in the order it is built.
const std::vector<GalleryScreen>& galleryScreens();

// Every state a stage can build: the gallery's, then the layout check's own.
const std::vector<GalleryScreen>& screenStates();

// Names a state or a way in a test's listing, in place of its number.
inline void PrintTo(GalleryScreen screen, std::ostream* out) { *out << galleryName(screen); }
inline void PrintTo(FirstFrame way, std::ostream* out) { *out << firstFrameName(way); }

// A window size as messages and file names give it: "1280x720".
std::string sizeName(sf::Vector2u size);

// Whether a stage can be made: there is a display to open the window on.
bool stagePossible();

// One window with its GUI, and the screens built on it one after the other.
// While it lives the working folder is a scratch one that sees the project's
// assets, and the game data store holds the shipped game data; the working
// folder, the process-wide settings, the training options and the tabs the
// menus remember are put back as they were found when it goes.
class ScreenStage {
public:
    explicit ScreenStage(sf::Vector2u firstSize);
    ~ScreenStage();
    ScreenStage(const ScreenStage&) = delete;
    ScreenStage& operator=(const ScreenStage&) = delete;

    // Why the stage cannot build anything; empty when it can.
    const std::string& fault() const;

    // Brings the window back to `size` with no screen, then builds `screen`
    // with fresh settings at the text size `textScale` (percent) and brings it
    // to its state, one frame short of it. Why it could not; empty when it
    // could.
    std::string open(GalleryScreen screen, sf::Vector2u size, int textScale);

    // Brings the window back to `size` with no screen, then plays the way to
    // the screen `which` with fresh settings at the text size `textScale`,
    // up to the first frame it draws, that frame included. Why it could not;
    // empty when it could.
    std::string openFirstFrame(FirstFrame which, sf::Vector2u size, int textScale);

    // Resizes the window as a player does; the next frame hands the new size
    // to the screen. Why it failed; empty when it did not.
    std::string resize(sf::Vector2u size);

    // `count` frames of `seconds` each.
    void frames(int count, float seconds);
    // `count` frames of the program's frame duration, the last one taken.
    sf::Image take(int count);

    // Whether the screen built last is still current (it handed over to no
    // other).
    bool stillCurrent() const;
    sk::Screen* screen() const;
    ui::Gui& gui();

    // Destroys the current screen. Why the GUI was not left empty; empty when
    // it was.
    std::string close();

private:
    // The window at `size` with no screen, and fresh settings at the text
    // size.
    std::string prepare(sf::Vector2u size, int textScale);

    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace sktest
