// The ways to each screen up to the first frame it draws: the screen built as
// the program builds it when it takes over, fed what arrives with it, and
// drawn once. The rules hold on that frame: whatever it shows stays on screen
// while the next one loads its pictures.

#include "ScreenStage.h"

#include "client/battle/BattleScreenWindowSupport.h"

#include "BattleEngineLib/engine/SnapshotText.h"
#include "client/admin/AdminScreen.h"
#include "client/admin/Director.h"
#include "client/admin/LiveSessionsPanel.h"
#include "client/admin/ReplaysPanel.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/battle/BattleScreen.h"
#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/LoginScreen.h"
#include "client/lobby/WaitMatchScreen.h"
#include "client/offline/FxGalleryScreen.h"
#include "client/offline/PuzzleScreen.h"
#include "client/offline/PuzzleSelectScreen.h"
#include "client/offline/TrainingScreen.h"
#include "client/offline/TrainingSettings.h"
#include "client/offline/TrainingSetupScreen.h"
#include "client/offline/TutorialScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/ui/String.h"

// Last: Xlib defines names that the program's headers use.
#include "StageLoop.h"

namespace sktest {

namespace {

constexpr int kMenuFrames = 10;
const std::string kSessions =
    R"(SL{"sessions":[{"session":9,"name":"Finale","teams":["Aigles","Lynx"],"phase":"FIGHT","round":4,"hp1":55,"hp2":50}]})";

const std::string kReplays =
    R"(RL{"replays":[{"id":"r1","date":"2026-12-11 21:40","title":"Finale","teams":["Aigles","Lynx"],"complete":true,"winner":1,"reason":"KO","rounds":7}]})";

// The first frame, counting the program's frame duration.
std::string firstFrame(Stage& stage)
{
    stage.frame(kFrameSeconds);
    return {};
}

// The screen built last handed over: the stage follows the battle screen it
// handed over to.
sk::BattleScreen* followHandOver(Stage& stage, sk::Screen* before)
{
    if (sk::currentScreen() == before) {
        return nullptr;
    }
    return dynamic_cast<sk::BattleScreen*>(stage.adopt());
}

} // namespace

std::string bringToFirstFrame(FirstFrame which, Stage& stage)
{
    ui::Gui* gui = &stage.gui();
    ClientSettings& settings = ClientSettings::instance();
    switch (which) {
    case FirstFrame::Login:
        stage.show(new sk::LoginScreen(gui));
        return firstFrame(stage);
    case FirstFrame::TrainingSetup:
        stage.show(new sk::TrainingSetupScreen(gui));
        return firstFrame(stage);
    case FirstFrame::PuzzleList:
        stage.show(new sk::PuzzleSelectScreen(gui));
        return firstFrame(stage);
    case FirstFrame::Puzzle:
        stage.show(new sk::PuzzleScreen(gui, 0, false));
        return firstFrame(stage);
    case FirstFrame::Tutorial:
        stage.show(new sk::TutorialScreen(gui, sk::TutorialScreen::Origin::Menu, 0));
        return firstFrame(stage);
    case FirstFrame::TrainingFight:
        stage.show(new sk::TrainingScreen(gui, sk::trainingSettings()));
        return firstFrame(stage);
    case FirstFrame::EffectsGallery:
        stage.show(new sk::FxGalleryScreen(gui, settings.fxSpell, settings.fxMap));
        return firstFrame(stage);
    case FirstFrame::ClassSelection:
        stage.show(new sk::ClassSelectionScreen(gui, R"({"talents":0,"seconds":600})"));
        return firstFrame(stage);
    case FirstFrame::WaitingRoom:
        stage.show(new sk::WaitMatchScreen(gui));
        return firstFrame(stage);
    case FirstFrame::Spectator:
        stage.show(new sk::SpectatorModeScreen(gui))->onMessage(kSessions);
        return firstFrame(stage);
    case FirstFrame::Administration:
        stage.show(new sk::AdminScreen(gui))->onMessage(kSessions);
        return firstFrame(stage);
    case FirstFrame::FightAfterHandOver:
    case FirstFrame::FightAfterClassSelection: {
        auto* selection = stage.show(new sk::ClassSelectionScreen(gui, R"({"talents":0,"seconds":600})"));
        stage.frames(kMenuFrames);
        selection->onMessage("HG1");
        sk::BattleScreen* fight = followHandOver(stage, selection);
        if (fight == nullptr) {
            return "\"HG1\" did not hand the class selection over to a fight";
        }
        if (which == FirstFrame::FightAfterHandOver) {
            return firstFrame(stage);
        }
        // A frame may come between the two lines; the fight has then drawn
        // once without its state, and the rules hold on the frame after it.
        firstFrame(stage);
        fight->onMessage("BI" + sk::battle::dumpCompact(windowtest::AimedFight().snapshot));
        return firstFrame(stage);
    }
    case FirstFrame::WatchedFightAfterHandOver:
    case FirstFrame::WatchedFightAfterWatch: {
        auto* spectator = stage.show(new sk::SpectatorModeScreen(gui));
        spectator->onMessage(kSessions);
        stage.frames(kMenuFrames);
        // "Regarder", as the spectator clicks it; the server answers.
        spectator->livePanel->watchButton->onPress.emit();
        spectator->onMessage("HG1");
        sk::BattleScreen* fight = followHandOver(stage, spectator);
        if (fight == nullptr) {
            return "\"HG1\" did not hand the spectator screen over to a fight";
        }
        if (which == FirstFrame::WatchedFightAfterHandOver) {
            return firstFrame(stage);
        }
        firstFrame(stage);
        fight->onMessage("BI" + sk::battle::dumpCompact(battletest::recordFight(1, 11, -1, 4).snapshot));
        return firstFrame(stage);
    }
    case FirstFrame::AdministeredFightAfterHandOver: {
        // The tab the screen remembers is put back for the ways that follow on the same stage.
        const sf::String tab = sk::AdminScreen::rememberedTab();
        settings.adminTab = 3;
        auto* admin = stage.show(new sk::AdminScreen(gui));
        settings.adminTab = -1;
        admin->onMessage(kSessions);
        stage.frames(kMenuFrames);
        admin->liveSessionsPanel->watchButton->onPress.emit();
        admin->onMessage("HG1");
        sk::AdminScreen::rememberedTab() = tab;
        if (followHandOver(stage, admin) == nullptr) {
            return "\"HG1\" did not hand the administration screen over to a fight";
        }
        return firstFrame(stage);
    }
    case FirstFrame::ReplayAfterHandOver: {
        const sf::String tab = sk::SpectatorModeScreen::rememberedTab();
        sk::SpectatorModeScreen::rememberedTab() = ui::fromUtf8("Rediffusions");
        auto* spectator = stage.show(new sk::SpectatorModeScreen(gui));
        spectator->onMessage(kReplays);
        stage.frames(kMenuFrames);
        spectator->replaysPanel->list->setSelectedItem(0);
        spectator->replaysPanel->playButton->onPress.emit();
        spectator->onMessage("HG1");
        sk::SpectatorModeScreen::rememberedTab() = tab;
        if (followHandOver(stage, spectator) == nullptr) {
            return "\"HG1\" did not hand the spectator screen over to the replay";
        }
        return firstFrame(stage);
    }
    case FirstFrame::DirectedFightAfterHandOver: {
        // Director mode as "--director" turns it on; the director's state is put back once the frame is drawn.
        sk::Director& director = sk::Director::instance();
        const sk::Director before = director;
        director.reset();
        director.enabled = true;
        director.initialised = true;
        auto* spectator = stage.show(new sk::SpectatorModeScreen(gui));
        spectator->onMessage(kSessions);
        spectator->onMessage(R"(HL{"highlights":[]})");
        stage.frames(kMenuFrames);
        spectator->onMessage("HG1");
        sk::BattleScreen* fight = followHandOver(stage, spectator);
        std::string fault = fight == nullptr ? "\"HG1\" did not hand the director's spectator screen over to a fight"
                            : !fight->camera.following ? "the director's fight does not follow the action"
                                                       : firstFrame(stage);
        director = before;
        return fault;
    }
    }
    return "unknown hand-over";
}

} // namespace sktest
