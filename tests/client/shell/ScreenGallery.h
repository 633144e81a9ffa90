#pragma once

// Real pictures of the program's screens, for tests of the checks that tell
// one screen from another in a picture of the window. Each screen is built in
// this process the way the program builds it, made current in one real window
// titled "Skarnel" with one GUI on it, and run by the program's frame loop
// with a fixed frame duration; the frame just drawn is taken before it is
// displayed. The screen is then resized as a player does it, and taken again
// at each size, once it has laid itself out for the new size.
//
// No picture depends on the wall clock, the machine's speed or the pointer:
// the frames that wait for the window system count no time, the fights run
// on the gallery's clock, and the window stands beyond the edges of the X
// screen, where no pointer ever hovers it. Two runs give the same pixels.

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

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
};

// The name of the screen, fit for a file name.
const char* galleryName(GalleryScreen screen);

// Every screen of the gallery, in the order it is built.
const std::vector<GalleryScreen>& galleryScreens();

// The window sizes, in the order each screen is taken: built at the first,
// then resized to each of the others.
const std::vector<sf::Vector2u>& gallerySizes();

struct GalleryPicture {
    GalleryScreen screen;
    sf::Vector2u size;
    sf::Image picture;
    // Why the picture does not show what it should (the screen handed over,
    // the window never took the size, ...); empty when it does.
    std::string fault;
};

// Whether the gallery can be made: there is a display to open the window on.
bool galleryPossible();

// Every screen of galleryScreens() at every size of gallerySizes(), screen by
// screen in that order. Made on the first call (some seconds) and kept for the
// life of the process; empty without a display or when the window cannot be
// opened. The working folder, the process-wide settings, the training options
// and the tabs the menus remember are left as they were found; the game data
// store holds the shipped game data afterwards.
const std::vector<GalleryPicture>& screenGallery();

// A window size as the gallery's messages and file names give it: "1280x720".
std::string sizeName(sf::Vector2u size);

// The picture of a screen at a size; null when the gallery has none.
const GalleryPicture* galleryPicture(GalleryScreen screen, sf::Vector2u size);

} // namespace sktest
