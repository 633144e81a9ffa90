#pragma once

#include "client/admin/HighlightEntry.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sk {

// The state of director mode, shared by the spectator screen (which decides what to
// show next) and the battle screen (which hands back when something better comes
// up). It must outlive every hand-over between them, so it is one process-wide
// object, created on first use and never destroyed. Main thread only.
class Director {
public:
    // A highlight list longer than this is cut: the director only ever needs the
    // first ones, and the list is kept between frames.
    static constexpr std::size_t kMaxHighlights = 200;
    // Remembered keys beyond this forget the oldest first, so a client left running
    // for days keeps a bounded memory; a key that old names a highlight far past the
    // age at which it could be chosen again.
    static constexpr std::size_t kMaxShownKeys = 2000;

    static constexpr float kListRefreshAge = 10.f;
    static constexpr float kRefreshGuard = 5.f;
    static constexpr int kMaxLiveAge = 180;
    static constexpr float kRequestWait = 5.f;
    static constexpr float kFirstTickDelay = 1.5f;
    static constexpr float kTickPeriod = 2.f;
    static constexpr double kSwitchGuard = 90.0;
    static constexpr float kBattlePollPeriod = 10.f;
    static constexpr float kNoticeDelay = 1.5f;
    static constexpr float kEndOfFightDelay = 10.f;
    static constexpr float kEndOfExtractDelay = 2.5f;
    static constexpr double kFailedFightPause = 60.0;

    static Director& instance();

    Director();

    bool enabled = false;
    bool initialised = false;
    bool lastWasExtract = false;
    int watchedSession = 0;
    // Seconds on the director's time base; a steady clock started with the program
    // unless a test puts its own.
    std::function<double()> clock;
    // The accepted entries of the last "HL", in the server's order.
    std::vector<HighlightEntry> highlights;
    float listAge = 1e9f;
    double switchTime = -1e9;

    // "s<session>:<from>" for a live highlight, "r<replay>:<from>" otherwise.
    static std::string highlightKey(const HighlightEntry& entry);

    // Settles `enabled` from the "--director" option, once per run.
    void settle(bool directorOption);
    // Stores the "highlights" of an "HL" body (entries of the wrong shape refused
    // with a console line) and restarts the list's age.
    void storeHighlights(const nlohmann::json& body);
    // A list received while a live fight is followed: stores it, marks the followed
    // fight's highlights as shown, and tells whether a fresh live highlight of
    // another fight deserves a switch (and the switch guard has run out).
    bool absorbHighlights(const nlohmann::json& body);

    bool isShown(const std::string& key) const { return shownKeys_.count(key) != 0; }
    void markShown(const std::string& key);
    // Forgets the replay keys, so the replay highlights play again from the first.
    void forgetReplayKeys();
    std::size_t shownKeyCount() const { return shownKeys_.size(); }

    // A live fight that could not be opened is left out of the director's choice for
    // a while (kFailedFightPause seconds on the clock).
    void markFightFailed(int session);
    bool isFightPaused(int session) const;

    double now() const { return clock ? clock() : 0.0; }

    // Back to the state of a fresh run (tests).
    void reset();

private:
    std::set<std::string> shownKeys_;
    std::deque<std::string> shownOrder_;
    // Session id to the time its watch request failed.
    std::map<int, double> failedFights_;
};

} // namespace sk

using sk::Director;
