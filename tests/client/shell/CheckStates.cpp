// The screen states built for the layout check alone: what the program
// selects, lists or opens by itself, which the gallery's states do not show.

#include "CheckTexts.h"
#include "ScreenStage.h"

#include "client/battle/BattleScreenWindowSupport.h"

#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/engine/RecordJson.h"
#include "BattleEngineLib/engine/SnapshotText.h"
#include "client/admin/AdminScreen.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/admin/TournamentAdminPanel.h"
#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/offline/TutorialScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/ui/String.h"

#include <algorithm>
#include <set>

// Last: Xlib defines names that the program's headers use.
#include "StageLoop.h"

namespace sktest {

namespace {

// Frame budgets that each state is brought to; the cases subtract the frames they have already
// drawn before calling frames().
constexpr int kFrames = 10;
constexpr int kFightFrames = 20;
// framesUntil tries up to 20000 frames of 0.1 s each, up to 2000 simulated seconds, for the
// tutorial demonstration to reach its state.
constexpr float kLongFrameSeconds = 0.1f;
constexpr int kLongFrameLimit = 20000;

// Eight teams with names as long as the lists show.
std::string teamList()
{
    // Ids 1 to 8, names stretched to 24 characters, and no players.
    nlohmann::json teams = nlohmann::json::array();
    for (int id = 1; id <= 8; ++id) {
        teams.push_back({{"id", id},
                         {"name", longName("Équipe " + std::to_string(id), 24)},
                         {"tag", "T" + std::to_string(id)},
                         {"players", nlohmann::json::array()}});
    }
    // The message is a two-letter tag followed by the JSON body, the form onMessage takes.
    return "TL" + nlohmann::json{{"teams", teams}}.dump();
}

nlohmann::json tournament(int id, const std::string& status)
{
    return {{"id", id},
            {"name", longName("Tournoi " + std::to_string(id), 24)},
            {"format", "POOLS_THEN_BRACKET"},
            {"status", status},
            {"settings", nlohmann::json::object()},
            {"teams", nlohmann::json::array()}};
}

std::string tournamentList(int count)
{
    nlohmann::json list = nlohmann::json::array();
    for (int id = 1; id <= count; ++id) {
        // The first tournament is finished and the others are drafts, so both statuses appear in
        // the list.
        list.push_back(tournament(id, id == 1 ? "FINISHED" : "DRAFT"));
    }
    return "UL" + nlohmann::json{{"tournaments", list}}.dump();
}

// Twelve replays of long titles between long team names, of every ending.
std::string replayList()
{
    nlohmann::json replays = nlohmann::json::array();
    for (int i = 1; i <= 12; ++i) {
        // Every third replay is incomplete, the winner alternates between 0 and 1, and even ids
        // end by KO while odd ids end by ZONE.
        replays.push_back({{"id", "r" + std::to_string(i)},
                           {"date", "2026-12-1" + std::to_string(i % 10) + " 21:4" + std::to_string(i % 10)},
                           {"title", longName("Finale " + std::to_string(i), 64)},
                           {"teams", {longName("Alpha", 20), longName("Bravo", 20)}},
                           {"complete", i % 3 != 0},
                           {"winner", i % 2},
                           {"reason", i % 2 == 0 ? "KO" : "ZONE"},
                           {"rounds", 10 + i}});
    }
    return "RL" + nlohmann::json{{"replays", replays}}.dump();
}

// The lasting effects of the game data with the longest names, one of each
// name: what a turn-order card writes on its status line.
std::vector<sk::battle::ActiveEffect> longestEffects(std::size_t count)
{
    // Loads the shared game data if it is not loaded yet.
    const sk::battle::GameData& data = sk::GameDataStore::instance().ensureLoaded();
    std::set<std::string> seen;
    std::vector<sk::battle::ActiveEffect> effects;
    for (const sk::battle::ClassDef& classDef : data.classes) {
        for (const sk::battle::SpellDef& spell : classDef.spells) {
            for (const sk::battle::EffectDef& effect : spell.effects) {
                // Keeps only effects that last at least one turn and have a name; a name already
                // seen fails the set insert, so each name appears once.
                if (effect.duration <= 0 || effect.name.empty() || !seen.insert(effect.name).second) {
                    continue;
                }
                sk::battle::ActiveEffect active;
                active.kind = sk::battle::EffectType::STATE;
                active.name = effect.name;
                active.state = effect.state;
                active.turns = effect.duration;
                active.spell = spell.id;
                effects.push_back(active);
            }
        }
    }
    // Sorts by decoded character count, so an accented letter counts as one, longest first;
    // stable, so names of equal length keep game-data order.
    std::stable_sort(effects.begin(), effects.end(), [](const auto& a, const auto& b) {
        return ui::fromUtf8(a.name).getSize() > ui::fromUtf8(b.name).getSize();
    });
    // Keeps at most `count` effects, and fewer if the game data has fewer.
    effects.resize(std::min(effects.size(), count));
    return effects;
}

sk::AdminScreen* openTournamentTab(Stage& stage)
{
    ClientSettings& settings = ClientSettings::instance();
    // Tab 2 is set only while the screen is built, then put back to -1, the command-line default,
    // so later screens do not inherit it.
    settings.adminTab = 2;
    auto* screen = stage.show(new sk::AdminScreen(&stage.gui()));
    settings.adminTab = -1;
    screen->onMessage(teamList());
    screen->onMessage(tournamentList(6));
    stage.frames(1);
    // "Nouveau tournoi", as the organiser clicks it.
    screen->tournamentPanel->newButton->onPress.emit();
    return screen;
}

} // namespace

std::string bringToCheckState(GalleryScreen which, Stage& stage)
{
    ui::Gui* gui = &stage.gui();
    switch (which) {
    case GalleryScreen::FightManyEffects: {
        windowtest::AimedFight fight;
        // One more effect than a card can show, so every fighter's card holds more than fits.
        const std::vector<sk::battle::ActiveEffect> effects = longestEffects(BattleHud::kMaxCardEffects + 1);
        int uid = 1000;
        for (sk::battle::Fighter& fighter : fight.engine->state.fighters) {
            for (sk::battle::ActiveEffect effect : effects) {
                // Each copy gets a uid unique across all fighters, starting at 1000, and names its
                // own fighter as caster.
                effect.uid = uid++;
                effect.caster = fighter.id;
                fighter.effects.push_back(effect);
            }
        }
        auto* screen = stage.show(new sk::BattleScreen(gui, 1, sk::BattleScreen::kPlayer));
        // The battle screen starts from a compact snapshot taken from the side of fight.me.
        screen->onMessage("BI" + sk::battle::dumpCompact(fight.engine->snapshot(fight.me, 0)));
        stage.frames(kFightFrames - 1);
        // Without any lasting effect the state would show nothing, so this is reported as a
        // failure.
        return effects.empty() ? "no lasting effect in the game data" : "";
    }
    case GalleryScreen::AdministrationNewTournament:
        openTournamentTab(stage);
        stage.frames(kFrames - 2);
        return {};
    case GalleryScreen::AdministrationTournamentMade: {
        sk::AdminScreen* screen = openTournamentTab(stage);
        stage.frames(1);
        // The server's answers to "Enregistrer": the tournament made, then the
        // list again with it last.
        const int made = 7;
        // The server confirms tournament 7, then sends the list of seven so the new one comes
        // last.
        screen->onMessage(R"(UA{"ok":true,"message":"Tournoi enregistré.","id":)" + std::to_string(made) + "}");
        screen->onMessage(tournamentList(made));
        stage.frames(kFrames - 3);
        // The state counts only if the panel selected the tournament it was told was made.
        return screen->tournamentPanel->selectedId == made ? "" : "the tournament made is not selected";
    }
    case GalleryScreen::SpectatorReplays: {
        // The tab is remembered before the screen is built, so the screen opens on the replays
        // tab.
        sk::SpectatorModeScreen::rememberedTab() = ui::fromUtf8("Rediffusions");
        auto* screen = stage.show(new sk::SpectatorModeScreen(gui));
        screen->onMessage(replayList());
        stage.frames(kFrames - 1);
        return {};
    }
    case GalleryScreen::TutorialPingWheel: {
        // The screen plays the first eight lessons itself.
        auto* screen = stage.show(new sk::TutorialScreen(gui, sk::TutorialScreen::Origin::Menu, 8));
        screen->send("BR", nlohmann::json::object());
        // Waits until lesson index 7, the eighth, is current and the HUD's ping wheel is open; if
        // the limit runs out first, the state fails.
        if (!stage.framesUntil([screen] { return screen->script.current == 7 && screen->hud->isPingWheelOpen(); },
                               kLongFrameLimit, kLongFrameSeconds)) {
            return "the demonstration never opened its ping wheel";
        }
        // Frames that count no time: the wheel stays.
        stage.frames(kFrames - 1, 0.f);
        return {};
    }
    default:
        // Any other gallery state has no check setup here and is reported.
        return "unknown screen";
    }
}

} // namespace sktest
