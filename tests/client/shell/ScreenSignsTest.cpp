// The signs that program tests wait on before they click, held against real
// pictures of every screen at every window size those tests use: each sign is
// true on its own screen's pictures and false on every other screen's, so a
// wait for a screen never passes on the screen the click was made on. A
// picture of one size left in the corner of a window of another (what the
// window holds after a resize, before the program draws again) shows no
// screen at all: a sign read there tells a screen laid out for the window's
// size.

#include "ScreenGallery.h"
#include "support/ScreenSigns.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using sktest::GalleryScreen;
using sktest::sizeName;
using sktest::Shown;

// Every sign a program test waits on: one per screen, the help over a fight,
// the training setup's greyed ally row (1 against 1), and a fighter's lost
// life in the turn order.
struct Sign {
    std::string name;
    std::function<bool(const sf::Image&)> holds;
};

std::vector<Sign> everySign()
{
    std::vector<Sign> signs;
    for (const Shown screen :
         {Shown::Login, Shown::TrainingSetup, Shown::PuzzleList, Shown::Puzzle, Shown::Tutorial, Shown::TrainingFight,
          Shown::EffectsGallery, Shown::ClassSelection, Shown::WaitingRoom, Shown::Spectator, Shown::Administration,
          Shown::Fight, Shown::WatchedFight, Shown::FightSummary}) {
        signs.push_back({sktest::nameOf(screen), [screen](const sf::Image& p) { return sktest::shows(screen, p); }});
        signs.push_back({std::string(sktest::nameOf(screen)) + " laid out",
                         [screen](const sf::Image& p) { return sktest::laidOut(screen, p); }});
    }
    signs.push_back({"help", sktest::showsHelp});
    signs.push_back({"ally row greyed", sktest::allyRowGreyed});
    signs.push_back({"life lost in the turn order", sktest::lifeLostInTurnOrder});
    return signs;
}

// What a screen's pictures must show: the signs that hold there (its own,
// laid out), and those left unjudged; every other sign must be false there.
struct Expected {
    std::set<std::string> own;
    std::set<std::string> unjudged;
};

Expected expected(GalleryScreen screen)
{
    const auto of = [](Shown shown) {
        return std::set<std::string>{sktest::nameOf(shown), std::string(sktest::nameOf(shown)) + " laid out"};
    };
    const auto withLifeLost = [](std::set<std::string> signs) {
        signs.insert("life lost in the turn order");
        return signs;
    };
    // The help lies over the fight and hides part of it: the fight's own sign
    // may or may not show around it.
    const auto underHelp = [&](Shown shown) { return Expected{{"help"}, of(shown)}; };
    switch (screen) {
    case GalleryScreen::Login:
    case GalleryScreen::LoginServerNotFound: return {of(Shown::Login), {}};
    case GalleryScreen::TrainingSetup: return {of(Shown::TrainingSetup), {}};
    case GalleryScreen::TrainingSetupOneAgainstOne: {
        std::set<std::string> own = of(Shown::TrainingSetup);
        own.insert("ally row greyed");
        return {own, {}};
    }
    case GalleryScreen::PuzzleList: return {of(Shown::PuzzleList), {}};
    // The puzzle and the tutorial start with fighters short of life.
    case GalleryScreen::Puzzle:
    case GalleryScreen::PuzzleFailed: return {withLifeLost(of(Shown::Puzzle)), {}};
    case GalleryScreen::Tutorial: return {withLifeLost(of(Shown::Tutorial)), {}};
    case GalleryScreen::TrainingFight: return {of(Shown::TrainingFight), {}};
    case GalleryScreen::EffectsGallery: return {of(Shown::EffectsGallery), {}};
    case GalleryScreen::EffectsGalleryHit: return {withLifeLost(of(Shown::EffectsGallery)), {}};
    case GalleryScreen::ClassSelection: return {of(Shown::ClassSelection), {}};
    case GalleryScreen::WaitingRoom: return {of(Shown::WaitingRoom), {}};
    case GalleryScreen::Spectator: return {of(Shown::Spectator), {}};
    case GalleryScreen::AdministrationTeams:
    case GalleryScreen::AdministrationFights: return {of(Shown::Administration), {}};
    case GalleryScreen::Fight: return {of(Shown::Fight), {}};
    case GalleryScreen::WatchedFight: return {of(Shown::WatchedFight), {}};
    case GalleryScreen::FightSummary: return {of(Shown::FightSummary), {}};
    case GalleryScreen::FightHelp: return underHelp(Shown::Fight);
    case GalleryScreen::TrainingFightHelp: return underHelp(Shown::TrainingFight);
    case GalleryScreen::PuzzleHelp: return underHelp(Shown::Puzzle);
    // States the gallery takes no picture of.
    case GalleryScreen::ClassSelectionFourPlayers:
    case GalleryScreen::FightOptions:
    case GalleryScreen::FightToast:
    case GalleryScreen::FightSurrenderBanner:
    case GalleryScreen::ZonePlacement:
    case GalleryScreen::ZoneFight:
    case GalleryScreen::OrbsFight:
    case GalleryScreen::ShrinkingFight:
    case GalleryScreen::TutorialEnd:
    case GalleryScreen::PuzzleSolved:
    case GalleryScreen::FightManyEffects:
    case GalleryScreen::AdministrationNewTournament:
    case GalleryScreen::AdministrationTournamentMade:
    case GalleryScreen::SpectatorReplays:
    case GalleryScreen::TutorialPingWheel: break;
    }
    return {};
}

// What the window holds after a resize from `picture`'s size to `size`,
// before the program has drawn again: the old picture in the corner, black
// elsewhere.
sf::Image leftInTheCorner(const sf::Image& picture, sf::Vector2u size)
{
    sf::Image window;
    window.create(size.x, size.y, sf::Color::Black);
    window.copy(picture, 0, 0, sf::IntRect(0, 0, static_cast<int>(std::min(size.x, picture.getSize().x)),
                                           static_cast<int>(std::min(size.y, picture.getSize().y))));
    return window;
}

class ScreenSigns : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sktest::galleryPossible()) {
            GTEST_SKIP() << "the screens' pictures need a display";
        }
        // Screens drawn without their fonts would prove nothing.
        sktest::requireGameFiles();
        for (const sktest::GalleryPicture& shot : sktest::screenGallery()) {
            ASSERT_TRUE(shot.fault.empty()) << sktest::galleryName(shot.screen) << " at " << sizeName(shot.size)
                                            << ": " << shot.fault;
        }
    }

    const std::vector<Sign> signs = everySign();
};

TEST_F(ScreenSigns, EachSignHoldsOnItsOwnScreenAndOnNoOtherAtEverySize)
{
    for (const GalleryScreen screen : sktest::galleryScreens()) {
        const Expected wanted = expected(screen);
        for (const sf::Vector2u size : sktest::gallerySizes()) {
            const sktest::GalleryPicture* shot = sktest::galleryPicture(screen, size);
            ASSERT_NE(shot, nullptr) << sktest::galleryName(screen) << " at " << sizeName(size);
            for (const Sign& sign : signs) {
                if (wanted.unjudged.count(sign.name) == 1) {
                    continue;
                }
                EXPECT_EQ(sign.holds(shot->picture), wanted.own.count(sign.name) == 1)
                    << "sign \"" << sign.name << "\" on the " << sktest::galleryName(screen) << " at "
                    << sizeName(size);
            }
        }
    }
}

TEST_F(ScreenSigns, NoSignHoldsOnAPictureOfAnotherSizeLeftInTheWindow)
{
    for (const sktest::GalleryPicture& shot : sktest::screenGallery()) {
        for (const sf::Vector2u size : sktest::gallerySizes()) {
            if (size == shot.size) {
                continue;
            }
            const sf::Image window = leftInTheCorner(shot.picture, size);
            for (const Sign& sign : signs) {
                EXPECT_FALSE(sign.holds(window)) << "sign \"" << sign.name << "\" on the "
                                                 << sktest::galleryName(shot.screen) << " drawn at "
                                                 << sizeName(shot.size) << ", in a window of " << sizeName(size);
            }
        }
    }
}

// The sign a spectator's program test reads on every picture after "Regarder":
// "Émotes" is found on a player's fights, and on no picture of one who watches
// nor of the lists the fight is chosen from.
TEST_F(ScreenSigns, TheEmotesSignHoldsOnAPlayersFightsAndNotOnAWatchedOne)
{
    const struct {
        GalleryScreen screen;
        bool emotes;
    } cases[] = {
        {GalleryScreen::Fight, true},          {GalleryScreen::TrainingFight, true},
        {GalleryScreen::WatchedFight, false},  {GalleryScreen::FightSummary, false},
        {GalleryScreen::Spectator, false},     {GalleryScreen::AdministrationFights, false},
    };
    for (const auto& shown : cases) {
        for (const sf::Vector2u size : sktest::gallerySizes()) {
            const sktest::GalleryPicture* shot = sktest::galleryPicture(shown.screen, size);
            ASSERT_NE(shot, nullptr) << sktest::galleryName(shown.screen) << " at " << sizeName(size);
            EXPECT_EQ(sktest::showsEmotes(shot->picture), shown.emotes)
                << "the \"Émotes\" sign on the " << sktest::galleryName(shown.screen) << " at " << sizeName(size);
        }
    }
}

// The window before the program's first frame.
TEST(ScreenSignsOnNothing, NoSignHoldsOnAnEmptyWindow)
{
    if (!sktest::galleryPossible()) {
        GTEST_SKIP() << "the places read from screens built here need a display";
    }
    for (const sf::Vector2u size : sktest::gallerySizes()) {
        sf::Image empty;
        empty.create(size.x, size.y, sf::Color::Black);
        for (const Sign& sign : everySign()) {
            EXPECT_FALSE(sign.holds(empty)) << "sign \"" << sign.name << "\" at " << sizeName(size);
        }
    }
}

} // namespace
