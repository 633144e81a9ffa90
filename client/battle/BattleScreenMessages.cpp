/*
 * Reads the server's lines for the battle screen and keeps its authoritative state in step with
 * them. onMessage dispatches on the message code, and a json exception in any handler drops only
 * that line. A snapshot replaces the whole state once every field has been checked. A batch must
 * carry the next sequence number and is applied to a copy, whole or not at all, with its events
 * queued for playback. A gap or an unreadable batch asks for the full state through requestResync,
 * which sends only while no request is flagged; a snapshot clears the flag.
 */
#include "client/battle/BattleScreen.h"

#include "BattleEngineLib/data/JsonNumbers.h"
#include "BattleEngineLib/engine/EventApplication.h"
#include "BattleEngineLib/engine/RecordJsonReader.h"
#include "client/battle/BattleColorator.h"
#include "client/battle/BattleEndSummary.h"
#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreenHandOver.h"
#include "client/render/BaseCharacterModel.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/AudioManager.h"
#include "client/shell/ServerMessage.h"
#include "client/shell/TextFunctions.h"
#include "client/ui/Gui.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>

namespace sk {

namespace {

using nlohmann::json;
namespace field = battle::jsonfield;

// These are the toast and log colours used by the handlers below.
const sf::Color kRefusalColour(255, 110, 90, 255);
const sf::Color kForbiddenColour(255, 205, 90, 255);
const sf::Color kAppearanceColour(255, 215, 70, 255);
const sf::Color kSurrenderCancelColour(255, 200, 120, 255);

// "seq": an unsigned whole number; anything else is a malformed batch.
std::uint64_t readSeq(const json& body)
{
    // A missing "seq" gives 0. A non-negative signed value is accepted as well, while -1 or a
    // string throws.
    const json* value = field::find(body, "seq");
    if (value == nullptr) {
        return 0;
    }
    if (value->is_number_unsigned()) {
        return value->get<std::uint64_t>();
    }
    if (value->is_number_integer() && value->get<std::int64_t>() >= 0) {
        return static_cast<std::uint64_t>(value->get<std::int64_t>());
    }
    battle::throwJsonTypeError(*value, "unsigned integer");
}

// The seconds of an "ms" member, kept to a day either way so that a hostile
// number cannot push the countdown out of a float's range.
float msToSeconds(std::int64_t ms)
{
    constexpr std::int64_t kDay = 86'400'000;
    // For example, 90 000 000 ms clamps to 86 400 000 and gives 86 400 s, while 1500 ms gives 1.5
    // s.
    return static_cast<float>(std::clamp<std::int64_t>(ms, -kDay, kDay)) / 1000.0f;
}

} // namespace

// The code is followed directly by the dumped body, with no separator between them.
std::string commandLine(const std::string& code, const nlohmann::json& body) { return code + dumpJson(body); }

void BattleScreen::onMessage(std::string line)
{
    ServerMessage message;
    if (!splitMessage(line, message)) {
        return;
    }
    const std::string& code = message.code;
    json body;
    // The body is parsed once. Handlers that need it skip the line when it did not parse, but ER
    // still runs so the pending action can be released.
    const bool parsed = message.jsonBody(body);
    try {
        if (code == "BI") {
            if (parsed) {
                onBattleInfo(body);
            }
        } else if (code == "BV") {
            if (hasState && parsed) {
                handleBatch(body);
            } else if (hasState) {
                // A batch that cannot be read (a cut line, a bad body) may
                // hide events: the full state is asked for.
                requestResync();
            }
        } else if (code == "ER") {
            handlePendingRefusal(parsed ? &body : nullptr);
        } else if (code == "RE" || code == "HL") {
            // Director messages and the class selection receive the raw body text, not the parsed
            // json.
            handleDirectorMessage(code, message.body);
        } else if (code == "PA") {
            for (const std::string& id : takeNewAppearances()) {
                const sf::String text =
                    toSfString("Nouvelle apparence débloquée : " + appearanceName(id) + " !");
                logLine(text, kAppearanceColour);
                toast(text, kAppearanceColour, 4.0f);
            }
        } else if (code == "BQ") {
            if (parsed) {
                handleSurrenderVote(body);
            }
        } else if (code == "BG") {
            if (hasState && parsed) {
                // A non-object body throws into the catch below. Missing members fall back to
                // defaults, such as (-1, -1) for the cell.
                field::requireObject(body);
                const int kind = field::intOr(body, "kind", 0);
                const battle::Cell cell(field::intOr(body, "x", -1), field::intOr(body, "y", -1));
                onTeammatePing(field::intOr(body, "f", -1), cell, kind);
            }
        } else if (code == "HW") {
            // Leaving is only flagged here, in the same way as the leave button does.
            leaveRequested = true;
        } else if (code == "HC") {
            openClassSelection(message.body);
        }
    } catch (const json::exception& failure) {
        // A member of the wrong type refuses the rest of the line; the
        // screen goes on with the next one.
        std::cout << "Message ignore (" << code << ") : " << failure.what() << std::endl;
    }
}

void BattleScreen::handlePendingRefusal(const json* body)
{
    // A refused ping or emote says nothing about the move, cast or end of
    // turn that may await its answer: only that command's refusal (or one
    // that names none) releases it.
    std::string op;
    if (body != nullptr && body->is_object()) {
        if (const json* value = field::find(*body, "op"); value != nullptr && value->is_string()) {
            op = value->get<std::string>();
        }
    }
    // For example, with CL pending, a refusal whose op is CG keeps the cast waiting, while op CL
    // or no op releases it.
    if (op.empty() || op == pendingCode) {
        actionPending = false;
        pendingCode.clear();
    }
    // The release above happens first, so a non-object body that throws here still frees the
    // pending action.
    if (body != nullptr) {
        field::requireObject(*body);
        toast(toSfString(field::textOr(*body, "message", "")), kRefusalColour, 2.5f);
    }
}

void BattleScreen::requestResync()
{
    // Further gaps during the wait send nothing more. The wait timer restarts at zero with each
    // request that is sent.
    if (resyncRequested) {
        return;
    }
    resyncRequested = true;
    resyncWaitSeconds = 0.0f;
    send("BR", json::object());
}

void BattleScreen::handleBatch(const json& body)
{
    std::uint64_t seq = 0;
    bool readable = false;
    try {
        field::requireObject(body);
        seq = readSeq(body);
        readable = true;
    } catch (const json::exception& failure) {
        std::cout << "Lot d'événements illisible : " << failure.what() << std::endl;
    }
    // Any gap, such as 9 arriving after 7 or 7 arriving again, leads to a resync instead of being
    // applied. A batch whose seq could not be read skips this test and is refused below.
    if (readable && seq != lastSeq + 1) {
        requestResync();
        return;
    }
    const json* events = readable ? field::find(body, "ev") : nullptr;
    // The two limits bound a single batch and the whole queue; a batch over either one is refused
    // and the full state is requested.
    if (readable && events != nullptr && events->is_array() && events->size() > kMaxBatchEvents) {
        std::cout << "Lot d'événements trop long (" << events->size() << ") : refusé" << std::endl;
        readable = false;
    }
    if (readable && events != nullptr && events->is_array() && eventQueue.size() + events->size() > kMaxQueuedEvents) {
        std::cout << "File d'événements pleine (" << eventQueue.size() << ") : lot refusé" << std::endl;
        readable = false;
    }
    // The events are applied to a copy, so a batch that fails midway leaves the authoritative
    // state untouched.
    battle::BattleState next = authoritative;
    std::string error;
    // An absent "ev" is an empty batch.
    if (readable && events != nullptr && !battle::applyEvents(next, battleMap, *events, &error)) {
        std::cout << "Lot d'événements refusé : " << error << std::endl;
        readable = false;
    }
    if (!readable) {
        // Nothing of the batch is kept: the full state is asked for instead.
        requestResync();
        return;
    }

    authoritative = std::move(next);
    lastSeq = seq;
    // Any applied batch releases the pending action, whatever it contained.
    actionPending = false;
    pendingCode.clear();
    if (events == nullptr) {
        return;
    }
    for (const json& event : *events) {
        if (event.is_object()) {
            const json* kind = field::find(event, "t");
            // Timer and placement events set the deadline when they are queued, not when they are
            // played back. A missing or non-numeric ms gives a deadline of now.
            if (kind != nullptr && kind->is_string() && (*kind == "timer" || *kind == "placement")) {
                const json* ms = field::find(event, "ms");
                const std::int64_t value = ms != nullptr && ms->is_number() ? field::toInt64(*ms) : 0;
                turnDeadline = clockSeconds() + msToSeconds(value);
            }
        }
        // Every event is queued, including entries that are not objects.
        eventQueue.push_back(event);
    }
}

void BattleScreen::onBattleInfo(const json& snapshot)
{
    // Everything is read and checked before anything changes, so a snapshot
    // that fails half-way leaves the screen as it was.
    field::requireObject(snapshot);
    // requireObject sits outside this try, so a non-object snapshot goes to onMessage's catch and
    // asks for no resync, whereas a failure below does ask for one.
    try {
        if (const json* fighters = field::find(snapshot, "fighters");
            fighters != nullptr && fighters->is_array() && fighters->size() > kMaxFighters) {
            // Sizes are checked before parsing, so an oversized snapshot is refused without being
            // built.
            throw json::out_of_range::create(406, "too many fighters", fighters);
        }
        if (const json* order = field::find(snapshot, "order");
            order != nullptr && order->is_array() && order->size() > kMaxTurnOrder) {
            throw json::out_of_range::create(406, "turn order too long", order);
        }
        const int you = field::intOr(snapshot, "you", -1);
        std::array<std::optional<sf::String>, 2> names;
        if (const json* teams = field::find(snapshot, "teams"); teams != nullptr && !teams->is_null()) {
            if (!teams->is_array()) {
                battle::throwJsonTypeError(*teams, "array");
            }
            // Only the first two names are read; further entries are ignored, and a team with no
            // name here keeps its current one.
            for (std::size_t i = 0; i < 2 && i < teams->size(); ++i) {
                if (!(*teams)[i].is_string()) {
                    battle::throwJsonTypeError((*teams)[i], "string");
                }
                names[i] = toSfString((*teams)[i].get<std::string>());
            }
        }
        std::vector<int> forbidden;
        if (const json* list = field::find(snapshot, "forbidden"); list != nullptr && !list->is_null()) {
            if (!list->is_array()) {
                battle::throwJsonTypeError(*list, "array");
            }
            // The forbidden list is used only when it holds exactly two ids, taken in team order.
            // Any other length is ignored.
            if (list->size() == 2) {
                for (const json& id : *list) {
                    forbidden.push_back(battle::jsonToInt(id));
                }
            }
        }
        const std::string title = field::textOr(snapshot, "title", "");
        const std::uint64_t seq = readSeq(snapshot);
        const std::int64_t ms = field::int64Or(snapshot, "ms", 0);

        // Parsing works on copies of the map and the state, so a throw leaves both as they were.
        battle::BattleMap nextMap = battleMap;
        battle::BattleState next;
        next.fromJson(nextMap, snapshot);

        // From here on nothing can fail.
        authoritative = std::move(next);
        battleMap = std::move(nextMap);
        displayed = authoritative;
        myFighterId = you;
        for (std::size_t i = 0; i < 2; ++i) {
            if (names[i]) {
                teamNames[i] = *names[i];
            }
        }
        // forbiddenShown stops later snapshots from logging the forbidden classes again.
        if (forbidden.size() == 2 && !forbiddenShown) {
            forbiddenShown = true;
            for (int team = 1; team <= 2; ++team) {
                const battle::ClassDef* classDef = gameData().findClass(forbidden[static_cast<std::size_t>(team - 1)]);
                logLine(toSfString("Classe interdite à ") + teamDisplayName(teamNames, team) + toSfString(" : ") +
                            (classDef != nullptr ? toSfString(classDef->name) : toSfString("aucune")),
                        kForbiddenColour);
            }
        }
        if (mode != kPlayer && hud != nullptr) {
            // For example, title Final with teams A and B reads "Final : A contre B"; with no
            // title only the team part is shown.
            sf::String text = title.empty() ? sf::String() : toSfString(title + " : ");
            text += teamDisplayName(teamNames, 1) + toSfString(" contre ") + teamDisplayName(teamNames, 2);
            hud->setMatchTitle(text);
        }
        // A snapshot resets the whole playback side: sequence, deadline, pending action, resync
        // request, queued events, walk and playback waits, timers and the cast preview. Play then
        // resumes from this state.
        lastSeq = seq;
        turnDeadline = clockSeconds() + msToSeconds(ms);
        hasState = true;
        actionPending = false;
        pendingCode.clear();
        resyncRequested = false;
        resyncWaitSeconds = 0.0f;
        eventQueue.clear();
        walkBlocking = false;
        walkBlockedSeconds = 0.0f;
        playbackDelay = 0.0f;
        dyingTimers.clear();
        actionTimers.clear();
        castPreview.valid = false;
        castPreview.entries.clear();
        // Models and effects are re-synced to the new state, because the queued events that would
        // have moved them were dropped.
        for (const battle::Fighter& fighter : authoritative.fighters) {
            syncModel(fighter);
        }
        fx.resync(authoritative);
        // Start cells are highlighted only during placement and cleared in every other phase.
        if (authoritative.phase == battle::Phase::PLACEMENT) {
            colorator->setStartCells(battleMap.startCells[1], battleMap.startCells[2]);
        } else {
            colorator->setStartCells({}, {});
        }
        colorator->setZone(authoritative.zone.cells);
        // A snapshot taken after the end shows the end panel, and showEnd's guard keeps that to a
        // single time.
        if (authoritative.phase == battle::Phase::ENDED) {
            showEnd();
        }
    } catch (const json::exception& failure) {
        std::cout << "Etat du combat illisible : " << failure.what() << std::endl;
        requestResync();
    }
}

void BattleScreen::handleSurrenderVote(const json& body)
{
    field::requireObject(body);
    const int votes = field::intOr(body, "votes", 0);
    const std::string from = field::textOr(body, "from", "");
    const bool voted = field::boolOr(body, "voted", false);
    // expiresIn defaults to 30 and is raised to at least 1 while votes stand; for example, 0 gives
    // 1 s.
    const int expiresIn = field::intOr(body, "expiresIn", 30);
    const json* expired = field::find(body, "expired");
    const bool expiredNow = expired != nullptr && field::boolOr(body, "expired", false);
    surrenderFrom = toSfString(from);
    surrenderVoted = voted;
    if (votes > 0) {
        surrenderSeconds = static_cast<float>(std::max(expiresIn, 1));
    } else {
        surrenderSeconds = 0.0f;
        // The cancel toast appears only when "expired" is present and true and the count is
        // exactly zero.
        if (votes == 0 && expiredNow) {
            toast(toSfString("Abandon annulé : pas de confirmation à temps."), kSurrenderCancelColour, 2.5f);
        }
    }
    updateSurrenderBanner();
}

bool BattleScreen::canControl(int fighterId) const
{
    // Only the player mode controls fighters, and a negative id matches nobody.
    if (mode != kPlayer || fighterId < 0) {
        return false;
    }
    if (fighterId == myFighterId) {
        return true;
    }
    const battle::Fighter* fighter = authoritative.findFighter(fighterId);
    const battle::Fighter* own = authoritative.findFighter(myFighterId);
    // A teammate counts only while it is piloted and on the own fighter's team; if either fighter
    // is missing from the authoritative state, it does not count.
    return fighter != nullptr && own != nullptr && fighter->piloted && fighter->team == own->team;
}

int BattleScreen::controlledFighter() const
{
    // Outside the fight phase, or when the active fighter cannot be controlled, commands go to the
    // own fighter.
    if (authoritative.phase == battle::Phase::FIGHT) {
        const int active = authoritative.currentFighterId();
        if (active != myFighterId && canControl(active)) {
            return active;
        }
    }
    return myFighterId;
}

void BattleScreen::openClassSelection(const std::string& body)
{
    removeOwnWidgets();
    resetWindowView();
    // The widgets are removed and the view reset before the next screen is built on the same GUI;
    // the menu music starts after the hand-over.
    handOver(makeClassSelectionScreen(gui, body));
    AudioManager::instance().playMenuMusic();
}

void BattleScreen::onDisconnected()
{
    // Losing the server sends the player to login with the lost-connection notice, which is also
    // printed to standard output.
    openLoginScreen(lostConnectionNotice());
}

void BattleScreen::openLoginScreen(const sf::String& notice)
{
    removeOwnWidgets();
    resetWindowView();
    handOver(makeLoginScreen(gui, notice));
}

} // namespace sk
