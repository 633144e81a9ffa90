#include "ScreenStage.h"

#include "client/battle/BattleScreenWindowSupport.h"
#include "client/ui/UiTestSupport.h"

#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/engine/SnapshotText.h"
#include "client/admin/AdminScreen.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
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
#include "client/shell/ServerConnection.h"
#include "client/ui/EditBox.h"

#include <algorithm>
#include <random>

// Last: Xlib defines names that the program's headers use.
#include "StageLoop.h"

namespace sktest {

namespace {

// Frames before the first picture: enough for a menu's panels and for a
// fight's heads-up display, turn order and fighters' plates to be whole.
constexpr int kMenuFrames = 10;
constexpr int kFightFrames = 20;
// The gallery waits a few seconds between its steps.
constexpr int kAimFrameLimit = 60 * 20;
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


// The status panel lists what the last "PS" line said, whichever screen was
// current then; every state starts from an empty list.
const std::string kNoPlayers = "PS";
// Both teams of a two against two, one player still on his way.
const std::string kFourPlayers = "PScor1,1;cor2,1;adv1,1;adv2,0";

// Frames of a tenth of a second: the offline fights that must be played for a
// while get there in fewer frames, the playback and the computer's turns
// running at the same pace on the stage's clock.
constexpr float kLongFrameSeconds = 0.1f;
// Enough long frames for a whole tutorial or a few rounds of a training fight.
constexpr int kLongFrameLimit = 20000;

sk::BattleScreen* builtFight(Stage& stage) { return dynamic_cast<sk::BattleScreen*>(stage.built()); }

// A training of one against one on the first training map.
sk::TrainingSettings oneAgainstOne()
{
    sk::TrainingSettings training = pinnedTraining();
    training.twoVsTwo = false;
    return training;
}

sk::TrainingScreen* openTraining(Stage& stage, const sk::TrainingSettings& training)
{
    auto* screen = stage.show(new sk::TrainingScreen(&stage.gui(), training));
    redrawTrainingFight(*screen, 7);
    stage.frames(kFightFrames - 1);
    return screen;
}

// "Prêt !" as the player presses it, then the frames until the fight started.
std::string startTraining(Stage& stage, sk::TrainingScreen& screen)
{
    screen.hud->ready(true);
    if (!stage.framesUntil([&screen] { return screen.displayed.phase == sk::battle::Phase::FIGHT; }, kLongFrameLimit,
                           kLongFrameSeconds)) {
        return "the training fight never started";
    }
    return {};
}

// The player ends each of his turns as soon as he may, until the displayed
// fight reaches `round` and a toast is shown.
std::string playToRound(Stage& stage, sk::TrainingScreen& screen, int round)
{
    const bool reached = stage.framesUntil(
        [&screen, round] {
            if (screen.canActNow()) {
                screen.hud->endTurn();
            }
            return screen.displayed.round >= round && !screen.hud->toastLabel()->getText().isEmpty();
        },
        kLongFrameLimit, kLongFrameSeconds);
    return reached ? "" : "the training fight never reached round " + std::to_string(round) + " with a toast";
}

} // namespace

// Opens the screen and brings it to what its first picture shows, one frame
// short of that picture. Returns why it could not (empty when it could).
std::string bringTo(GalleryScreen which, Stage& stage)
{
    sk::PlayerStatusView::instance()->onMessage(kNoPlayers);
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
        // Played on to the spell aimed at its target, the cast's preview
        // written beside it; the frames after this count no time, so the aim
        // stays.
        const auto aimed = [screen] { return screen->phase == sk::FxGalleryScreen::Phase::Cast; };
        if (!stage.framesUntil(aimed, kAimFrameLimit)) {
            return "the effects gallery never aimed its spell at the target";
        }
        return {};
    }
    case GalleryScreen::EffectsGalleryHit: {
        auto* screen = stage.show(new sk::FxGalleryScreen(gui, "archer_oblique", settings.fxMap));
        resyncOnGalleryClock(*screen);
        stage.frames(kFightFrames - 1);
        // Played on to the arrow's hit; the gallery shows the spell again only seconds later.
        const auto hit = [screen] {
            const sk::battle::Fighter* target = screen->displayed.findFighter(1);
            return target != nullptr && target->hp < target->maxHp;
        };
        if (!stage.framesUntil(hit, kAimFrameLimit)) {
            return "the effects gallery never hit the target of \"Tir en cloche\"";
        }
        stage.frames(kFightFrames);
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
    case GalleryScreen::ClassSelectionFourPlayers:
        stage.show(new sk::ClassSelectionScreen(gui, R"({"talents":0,"seconds":600})"));
        sk::PlayerStatusView::instance()->onMessage(kFourPlayers);
        stage.frames(kMenuFrames - 1);
        return {};
    case GalleryScreen::FightOptions:
        openFight(stage);
        openHelp(stage);
        stage.frames(1);
        // The help panel's "Options", as the player clicks it.
        builtFight(stage)->hud->helpPanel().optionsButton()->onPress.emit();
        stage.frames(kMenuFrames - 2);
        return builtFight(stage)->hud->optionsPanel().isVisible() ? "" : "the options panel did not open";
    case GalleryScreen::FightToast:
        openFight(stage);
        builtFight(stage)->onMessage(R"(BQ{"votes":0,"expired":true})");
        stage.frames(kMenuFrames - 1);
        return builtFight(stage)->hud->toastLabel()->getText().isEmpty() ? "no toast" : "";
    case GalleryScreen::FightSurrenderBanner:
        openFight(stage);
        builtFight(stage)->onMessage(R"(BQ{"votes":1,"from":"Moi","voted":true,"expiresIn":30})");
        stage.frames(kMenuFrames - 1);
        return builtFight(stage)->hud->surrenderBannerLabel()->isVisible() ? "" : "no surrender banner";
    case GalleryScreen::ZonePlacement:
    case GalleryScreen::ZoneFight: {
        sk::TrainingSettings training = oneAgainstOne();
        training.zoneMode = true;
        sk::TrainingScreen* screen = openTraining(stage, training);
        return which == GalleryScreen::ZoneFight ? startTraining(stage, *screen) : "";
    }
    case GalleryScreen::OrbsFight:
    case GalleryScreen::ShrinkingFight: {
        sk::TrainingSettings training = oneAgainstOne();
        const bool orbs = which == GalleryScreen::OrbsFight;
        training.orbs = orbs;
        training.shrinkStartTurn = orbs ? 0 : 2;
        sk::TrainingScreen* screen = openTraining(stage, training);
        std::string fault = startTraining(stage, *screen);
        if (fault.empty()) {
            // Orbs come first at the game data's first orb round.
            const int round = orbs ? std::max(1, screen->gameData().bonuses.firstRound) : 2;
            fault = playToRound(stage, *screen, round);
        }
        return fault;
    }
    case GalleryScreen::TutorialEnd: {
        // The screen plays all nine steps itself, as "--tutorial-step 9" asks.
        auto* screen = stage.show(new sk::TutorialScreen(gui, sk::TutorialScreen::Origin::Menu, 9));
        resyncOnGalleryClock(*screen);
        if (!stage.framesUntil([screen] { return screen->endShown; }, kLongFrameLimit, kLongFrameSeconds)) {
            return "the tutorial never ended";
        }
        stage.frames(kFightFrames - 1);
        return {};
    }
    case GalleryScreen::PuzzleSolved: {
        // One puzzle solved before: solving this one unlocks an appearance.
        settings.puzzles = {"marque_et_foudre"};
        auto* screen = stage.show(new sk::PuzzleScreen(gui, 0, true));
        resyncOnGalleryClock(*screen);
        if (!stage.framesUntil([screen] { return screen->state == sk::PuzzleVerdict::Solved; }, kLongFrameLimit,
                               kLongFrameSeconds)) {
            return "the puzzle's solution did not solve it";
        }
        // The toasts stay while the layout is read at every size: these
        // frames count no time.
        stage.frames(kMenuFrames - 1, 0.f);
        return {};
    }
    default:
        return bringToCheckState(which, stage);
    }
}

} // namespace sktest
