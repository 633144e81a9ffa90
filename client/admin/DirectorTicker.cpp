/*
 * Drives director mode frame by frame for the spectator screen: advance counts down the request
 * wait and the highlight retry, ages the list, and runs directorTick when tickDue allows it. A
 * tick picks, in order, the tightest fight after an extract, the best unshown fresh live
 * highlight, the tightest fight, and then unshown replay highlights, sending "SW" or "RP" through
 * the Port. Each request blocks ticks for 5 s.
 */
#include "client/admin/DirectorTicker.h"

#include "client/admin/LiveSessionsPanel.h"
#include "client/admin/ServerText.h"
#include "client/shell/ServerMessage.h"
#include "client/ui/String.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

const sf::Color kBusyColor(200, 220, 255, 255);
const sf::Color kHighlightColor(255, 215, 120, 255);

} // namespace

DirectorTicker::DirectorTicker(Director& director, Port port) : director_(&director), port_(std::move(port)) {}

void DirectorTicker::start() {
    // Each new screen forgets the followed fight, so absorbHighlights sees no followed session.
    director_->watchedSession = 0;
    if (director_->enabled) {
        firstTickPending = true;
        // listAge starts huge, so without this guard the first tick would send "HL" again at once.
        highlightRetry = Director::kRefreshGuard;
        port_.send("HL{}");
    }
}

void DirectorTicker::advance(float dt, bool replaysTab) {
    if (requestWait > 0.f) {
        requestWait -= dt;
        // Only a live-fight request counts as failed on a timeout; a replay request has pending 0
        // and just stops blocking ticks.
        if (requestWait <= 0.f && pendingSession_ > 0) {
            requestFailed();
        }
    }
    director_->listAge += dt;
    if (highlightRetry > 0.f) {
        highlightRetry -= dt;
    }
    tickTimer += dt;
    if (tickDue(replaysTab)) {
        directorTick();
    }
}

bool DirectorTicker::tickDue(bool replaysTab) const {
    if (!director_->enabled || requestWait > 0.f || replaysTab) {
        return false;
    }
    if (firstTickPending) {
        // The first tick waits for both lists, but no longer than 1.5 s; later ticks come every 2
        // s.
        return (sessionsSeen && highlightsSeen) || tickTimer > Director::kFirstTickDelay;
    }
    return tickTimer > Director::kTickPeriod;
}

void DirectorTicker::onHighlights(const nlohmann::json& body, bool parsed) {
    if (parsed) {
        director_->storeHighlights(body);
    }
    highlightsSeen = true;
}

void DirectorTicker::onRefused() {
    if (pendingSession_ > 0) {
        requestFailed();
    }
    // Ticks may resume without waiting out the 5 s.
    requestWait = 0.f;
}

void DirectorTicker::requestFailed() {
    director_->markFightFailed(pendingSession_);
    pendingSession_ = 0;
}

void DirectorTicker::onDirectorToggled(bool checked) {
    director_->enabled = checked;
    // The large timer makes a switched-on mode tick on its next unblocked frame.
    tickTimer = 100.f;
}

void DirectorTicker::watchSession(int session) {
    if (session <= 0) {
        return;
    }
    requestWait = Director::kRequestWait;
    pendingSession_ = session;
    port_.send("SW" + dumpJson(nlohmann::json{{"session", session}}));
}

void DirectorTicker::watchReplay(const std::string& replayId) {
    requestWait = Director::kRequestWait;
    pendingSession_ = 0;
    port_.send("RP" + dumpJson(nlohmann::json{{"id", replayId}}));
}

int DirectorTicker::chooseFight() const {
    std::vector<LiveSessionEntry> open;
    for (const LiveSessionEntry& entry : port_.liveSessions()) {
        if (!director_->isFightPaused(entry.session)) {
            open.push_back(entry);
        }
    }
    return LiveSessionsPanel::closestFight(open);
}

void DirectorTicker::directorTick() {
    tickTimer = 0.f;
    firstTickPending = false;

    if (director_->listAge > Director::kListRefreshAge && highlightRetry <= 0.f) {
        highlightRetry = Director::kRefreshGuard;
        port_.send("HL{}");
    }

    const int fight = chooseFight();
    // After an extract, any watchable fight comes before more highlights, so extracts and live
    // fights alternate.
    if (director_->lastWasExtract && fight > 0) {
        followTightestFight(fight);
        return;
    }

    const HighlightEntry* best = nullptr;
    for (const HighlightEntry& entry : director_->highlights) {
        // Only a strictly higher score replaces best, so scores 5, 7, 7 pick the second entry.
        if (entry.live && entry.age < Director::kMaxLiveAge && !director_->isShown(Director::highlightKey(entry)) &&
            (best == nullptr || entry.score > best->score)) {
            best = &entry;
        }
    }
    if (best != nullptr) {
        // A copy: playing it changes what the director keeps.
        playHighlight(HighlightEntry(*best));
        return;
    }

    if (fight > 0) {
        followTightestFight(fight);
        return;
    }

    // When every replay highlight was shown, the replay keys are forgotten and the list is scanned
    // once more; with no replay entries at all, the tick falls through to the waiting status.
    for (int pass = 0; pass < 2; ++pass) {
        for (const HighlightEntry& entry : director_->highlights) {
            if (!entry.live && !director_->isShown(Director::highlightKey(entry))) {
                playHighlight(HighlightEntry(entry));
                return;
            }
        }
        director_->forgetReplayKeys();
    }

    port_.setStatus(ui::fromUtf8("Mode réalisateur : en attente d'un combat..."), kBusyColor);
}

void DirectorTicker::playHighlight(const HighlightEntry& entry) {
    director_->markShown(Director::highlightKey(entry));
    // An extract ends the following, so no session counts as followed.
    director_->watchedSession = 0;
    director_->lastWasExtract = true;

    const sf::String title = serverText(entry.title);
    const std::string consoleTitle = serverTextUtf8(entry.title);
    if (entry.live) {
        port_.setStatus(ui::fromUtf8("Mode réalisateur : à l'instant, « ") + title + ui::fromUtf8(" »"),
                        kHighlightColor);
        port_.log("Realisateur : extrait en direct du combat " + std::to_string(entry.session) + " (il y a " +
                  std::to_string(entry.age) + " s) : " + consoleTitle);
    } else {
        port_.setStatus(ui::fromUtf8("Mode réalisateur : temps fort « ") + title + ui::fromUtf8(" »"),
                        kHighlightColor);
        port_.log("Realisateur : extrait de la rediffusion " + serverTextUtf8(entry.replay) + " : " + consoleTitle);
    }

    // With pending 0, a lost answer to "RP" never marks a fight as failed.
    requestWait = Director::kRequestWait;
    pendingSession_ = 0;
    nlohmann::json body{{"from", entry.from}, {"to", entry.to}};
    if (entry.live) {
        body["session"] = entry.session;
    } else {
        body["id"] = entry.replay;
    }
    port_.send("RP" + dumpJson(body));
}

void DirectorTicker::followTightestFight(int session) {
    port_.setStatus(ui::fromUtf8("Mode réalisateur : connexion au combat le plus serré..."), kBusyColor);
    port_.log("Realisateur : combat " + std::to_string(session) + " en direct");
    watchSession(session);
    director_->watchedSession = session;
    director_->lastWasExtract = false;
    // This starts the 90 s switch guard read by absorbHighlights.
    director_->switchTime = director_->now();
}

} // namespace sk
