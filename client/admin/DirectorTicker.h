#pragma once

#include "client/admin/Director.h"
#include "client/admin/LiveSessionEntry.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/String.hpp>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sk {

// The spectator screen's side of director mode, without a window: the screen's
// timers, when a tick runs, and what the tick chooses. The screen forwards its frames,
// its list answers and the refusals here, and hands over on "HG" itself.
class DirectorTicker {
public:
    struct Port {
        // One whole protocol line, code and body.
        std::function<void(const std::string&)> send;
        // The entries of the last live list, in the server's order.
        std::function<const std::vector<LiveSessionEntry>&()> liveSessions;
        // The live panel's status line.
        std::function<void(const sf::String&, sf::Color)> setStatus;
        // A console line.
        std::function<void(const std::string&)> log;
    };

    DirectorTicker(Director& director, Port port);

    // The screen's construction: forgets the followed fight and, in director mode,
    // asks for the highlights and waits for the first tick.
    void start();
    // One frame: the timers, then a tick when it is due. `replaysTab` holds the ticks
    // back while the replays are shown.
    void advance(float dt, bool replaysTab);
    bool tickDue(bool replaysTab) const;

    void onSessionList() { sessionsSeen = true; }
    // An "HL" answer; `parsed` tells whether the body was JSON.
    void onHighlights(const nlohmann::json& body, bool parsed);
    // An "ER" answer: the pending request failed.
    void onRefused();
    void onDirectorToggled(bool checked);

    // Watch requests ("SW", "RP"), by hand or by the director; each waits 5 s for "HG".
    void watchSession(int session);
    void watchReplay(const std::string& replayId);

    void directorTick();
    void playHighlight(const HighlightEntry& entry);
    void followTightestFight(int session);
    // The tightest watchable fight, leaving out those that failed to open lately.
    int chooseFight() const;

    float tickTimer = 0.f;
    float requestWait = 0.f;
    float highlightRetry = 0.f;
    bool firstTickPending = false;
    bool sessionsSeen = false;
    bool highlightsSeen = false;

private:
    void requestFailed();

    Director* director_;
    Port port_;
    // The live fight of the watch request waiting for its answer, 0 for none.
    int pendingSession_ = 0;
};

} // namespace sk

using sk::DirectorTicker;
