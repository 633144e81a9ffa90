/*
 * Holds the director's memory across screens in one static instance: the last highlight list, the
 * highlight keys already shown, and the live fights that lately failed to open. Shown keys sit in
 * a set for lookup and in a deque for their insertion order, and both change together. Time is
 * read through now() from the replaceable clock.
 */
#include "client/admin/Director.h"

#include <nlohmann/json.hpp>

#include <SFML/System/Clock.hpp>

#include <algorithm>
#include <iostream>

namespace sk {

namespace {

std::function<double()> programClock() {
    // Started with the first use, which is at start-up for any run that reaches a
    // spectator screen; only differences of its readings matter.
    static const sf::Clock started;
    return [] { return static_cast<double>(started.getElapsedTime().asSeconds()); };
}

} // namespace

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() : clock(programClock()) {}

// A fresh object also restores the default program clock and empties the private containers.
void Director::reset() {
    *this = Director();
}

std::string Director::highlightKey(const HighlightEntry& entry) {
    if (entry.live) {
        return "s" + std::to_string(entry.session) + ":" + std::to_string(entry.from);
    }
    return "r" + entry.replay + ":" + std::to_string(entry.from);
}

void Director::settle(bool directorOption) {
    if (initialised) {
        return;
    }
    // Only the first call counts, and it can only switch the mode on.
    enabled = enabled || directorOption;
    initialised = true;
}

void Director::storeHighlights(const nlohmann::json& body) {
    if (!body.is_object()) {
        std::cout << "Liste des temps forts ignoree : objet attendu" << std::endl;
        return;
    }
    // The old list goes even when the new body lacks "highlights", so a missing or null key leaves
    // an empty list.
    highlights.clear();
    listAge = 0.f;
    const auto found = body.find("highlights");
    if (found == body.end() || found->is_null()) {
        return;
    }
    if (!found->is_array()) {
        std::cout << "Liste des temps forts ignoree : \"highlights\" n'est pas une liste" << std::endl;
        return;
    }
    std::size_t index = 0;
    for (const auto& element : *found) {
        // The cap counts accepted entries only; index counts every element for the log lines.
        if (highlights.size() == kMaxHighlights) {
            std::cout << "Liste des temps forts coupee a " << kMaxHighlights << " entrees" << std::endl;
            break;
        }
        HighlightEntry entry;
        std::string error;
        if (HighlightEntry::read(element, entry, error)) {
            highlights.push_back(std::move(entry));
        } else {
            std::cout << "Temps fort " << index << " ignore : " << error << std::endl;
        }
        ++index;
    }
}

bool Director::absorbHighlights(const nlohmann::json& body) {
    storeHighlights(body);
    bool candidate = false;
    for (const HighlightEntry& entry : highlights) {
        if (!entry.live) {
            continue;
        }
        const std::string key = highlightKey(entry);
        // The followed fight's own highlights are marked shown, so they are not picked after it is
        // left.
        if (entry.session == watchedSession) {
            markShown(key);
        } else if (entry.age < kMaxLiveAge && !isShown(key)) {
            candidate = true;
        }
    }
    // Even with a candidate, there is no switch within 90 s of the last one; switchTime starts at
    // -1e9, so the first switch is never held back.
    return candidate && now() - switchTime >= kSwitchGuard;
}

void Director::markShown(const std::string& key) {
    // A known key keeps its old place; past 2000 keys, the oldest inserted is forgotten first.
    if (!shownKeys_.insert(key).second) {
        return;
    }
    shownOrder_.push_back(key);
    while (shownOrder_.size() > kMaxShownKeys) {
        shownKeys_.erase(shownOrder_.front());
        shownOrder_.pop_front();
    }
}

void Director::forgetReplayKeys() {
    for (auto it = shownKeys_.begin(); it != shownKeys_.end();) {
        // Replay keys begin with 'r'; they leave both the set and the deque, so the two stay in
        // step.
        it = (!it->empty() && it->front() == 'r') ? shownKeys_.erase(it) : std::next(it);
    }
    shownOrder_.erase(std::remove_if(shownOrder_.begin(), shownOrder_.end(),
                                     [](const std::string& key) { return !key.empty() && key.front() == 'r'; }),
                      shownOrder_.end());
}

} // namespace sk

namespace sk {

void Director::markFightFailed(int session) {
    const double time = now();
    for (auto it = failedFights_.begin(); it != failedFights_.end();) {
        // Each failure also sweeps out the entries older than the pause.
        it = time - it->second >= kFailedFightPause ? failedFights_.erase(it) : std::next(it);
    }
    failedFights_[session] = time;
}

bool Director::isFightPaused(int session) const {
    const auto found = failedFights_.find(session);
    return found != failedFights_.end() && now() - found->second < kFailedFightPause;
}

} // namespace sk
