/*
 * Plays the fight on screen frame by frame. update advances the models, presents queued server
 * events, ages the timers and map overlays, moves the camera and runs the surrender, leave and
 * resync countdowns. playEvents takes events from eventQueue, applies each to the displayed state
 * and hands it to the presenter; the delay the presenter returns holds back the next event. A
 * growing backlog makes that delay run faster or skips it. updateTimers returns models to no
 * action when their timers end. Sounds are loaded once per path into soundCache and played on a
 * voice that is not playing.
 */
#include "client/battle/BattleScreen.h"

#include "client/battle/BattleEventPresenter.h"
#include "client/battle/BattleHud.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/IsometricRenderer.h"
#include "client/render/TextureCache.h"
#include "client/shell/AudioManager.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace sk {

namespace {

// Erases in place every element the predicate accepts, through the container's own remove_if
// member, so List must provide one.
template <typename List, typename Predicate>
void dropIf(List& list, Predicate predicate)
{
    list.remove_if(predicate);
}

} // namespace

// Idle means nothing is left to show: no queued event, the last event's delay has run out, and no
// walk is being waited for.
bool BattleScreen::playbackIdle() const { return eventQueue.empty() && playbackDelay <= 0.0f && !walkBlocking; }

void BattleScreen::playEvents(float seconds)
{
    // While a walk blocks playback, time only accumulates. After kLongestWalkWait seconds the wait
    // is given up, so the queue moves on even if the block is never lifted.
    if (walkBlocking) {
        walkBlockedSeconds += seconds;
        if (walkBlockedSeconds < kLongestWalkWait) {
            return;
        }
        walkBlocking = false;
    }
    // Reset here so the next block counts its wait from zero.
    walkBlockedSeconds = 0.0f;

    const std::size_t queued = eventQueue.size();
    // Two backlog thresholds apply. Above kFastQueueLength the delay runs down kFastSpeed times
    // faster. Above kDrainQueueLength events come out without waiting for the delay at all.
    bool drain = queued > kDrainQueueLength;
    const float speed = queued > kFastQueueLength ? kFastSpeed : 1.0f;
    // At speed 1, a 0.5 s delay and a 0.1 s frame leave 0.4 s, so no event is shown this frame.
    playbackDelay -= speed * seconds;

    // However long the backlog, one frame presents a bounded number of events;
    // the rest waits for the next frames.
    std::size_t presented = 0;
    // The loop stops when the delay is still positive and the queue is not draining, when the
    // queue is empty, when walkBlocking has become set during this frame, or when
    // kMaxEventsPerFrame events have been shown.
    while ((playbackDelay <= 0.0f || drain) && !eventQueue.empty() && !walkBlocking &&
           presented < kMaxEventsPerFrame) {
        // The front is moved out before it is popped, so the event outlives its place in the
        // queue.
        const nlohmann::json event = std::move(eventQueue.front());
        eventQueue.pop_front();
        ++presented;
        const bool fast = speed > 1.0f || drain;
        try {
            // The displayed state takes the event first, and only then the presenter. The value
            // the presenter returns becomes the wait before the next event.
            displayed.applyEvent(event);
            playbackDelay = presenter->present(event, fast);
        } catch (const std::exception& failure) {
            // One bad event must not stop the fight on screen: it is told
            // once and the next one follows.
            std::cout << "Evenement non affiche : " << failure.what() << std::endl;
            playbackDelay = 0.0f;
        }
        // Rechecked after each pop, so draining ends as soon as the backlog falls to
        // kDrainQueueLength.
        drain = eventQueue.size() > kDrainQueueLength;
    }
}

void BattleScreen::updateTimers(float seconds)
{
    // erase returns the next iterator, so entries can be dropped while the map is walked.
    for (auto it = actionTimers.begin(); it != actionTimers.end();) {
        it->second -= seconds;
        if (it->second > 0.0f) {
            ++it;
            continue;
        }
        // An expired action timer clears the model's action. A fighter with a dying timer still
        // running keeps its action until that timer ends.
        if (BaseCharacterModel* model = findModel(it->first); model != nullptr && dyingTimers.count(it->first) == 0) {
            model->actionRequest = 0;
            model->actionDuration = -1.0f;
        }
        it = actionTimers.erase(it);
    }
    for (auto it = dyingTimers.begin(); it != dyingTimers.end();) {
        it->second -= seconds;
        if (it->second > 0.0f) {
            ++it;
            continue;
        }
        // When a dying timer ends, the model's action is cleared and its hp is forced to 0.
        if (BaseCharacterModel* model = findModel(it->first)) {
            model->actionRequest = 0;
            model->actionDuration = -1.0f;
            model->hp = 0;
        }
        it = dyingTimers.erase(it);
    }

    // Ages can start below zero (see addFloatingTextAt), so a staggered text lives longer than
    // kFloatingTextSeconds counted from when it was added.
    for (FloatingText& text : floatingTexts) {
        text.age += seconds;
    }
    for (EmoteBubble& bubble : emoteBubbles) {
        bubble.age += seconds;
    }
    dropIf(emoteBubbles, [](const EmoteBubble& bubble) { return bubble.age > kEmoteBubbleSeconds; });
    for (PingMark& mark : pingMarks) {
        mark.age += seconds;
    }
    dropIf(pingMarks, [](const PingMark& mark) { return mark.age > kPingMarkSeconds; });
    // Cooldowns stop at zero instead of going negative.
    emoteCooldown = std::max(emoteCooldown - seconds, 0.0f);
    pingCooldown = std::max(pingCooldown - seconds, 0.0f);
    dropIf(floatingTexts, [](const FloatingText& text) { return text.age > kFloatingTextSeconds; });
}

void BattleScreen::update(float seconds)
{
    Screen::update(seconds);
    // With no map, the screen goes back to login and nothing else runs this frame.
    if (mapMissing) {
        openLoginScreen(toSfString("Impossible de charger la carte n° " + std::to_string(mapId) +
                                   " : retour à l'écran de connexion."));
        return;
    }
    if (hud != nullptr) {
        hud->tickToast(seconds);
    }
    updateDirector(seconds);

    // The banner is refreshed only when the whole-second count changes. From 3.2 to 2.9 the
    // ceiling goes from 4 to 3 and the banner updates; from 2.9 to 2.6 it stays 3 and nothing
    // happens.
    if (surrenderSeconds > 0.0f) {
        const int before = static_cast<int>(std::ceil(surrenderSeconds));
        surrenderSeconds = std::max(surrenderSeconds - seconds, 0.0f);
        if (static_cast<int>(std::ceil(surrenderSeconds)) != before) {
            updateSurrenderBanner();
        }
    }

    for (auto& [id, model] : models) {
        model->advance(seconds);
    }
    playEvents(seconds);
    updateTimers(seconds);
    fx.update(seconds);
    if (renderer != nullptr) {
        renderer->time += seconds;
    }

    // The camera follows the current fighter only during the fight phase, and only when that
    // fighter has a model.
    if (displayed.phase == battle::Phase::FIGHT) {
        if (const BaseCharacterModel* model = findModel(displayed.currentFighterId())) {
            camera.setTarget(model->positionX, model->positionY);
        }
    }
    camera.update(seconds);

    // The button shows the remaining seconds rounded up and never below zero: 2.3 s reads "(3)".
    // When time runs out, leaveRequested is set and handled further down in the same frame.
    if (backToListSeconds > 0.0f) {
        backToListSeconds -= seconds;
        if (hud != nullptr) {
            const int left = static_cast<int>(std::ceil(std::max(backToListSeconds, 0.0f)));
            hud->setEndButtonText(toSfString("Retour à la liste (" + std::to_string(left) + ")"));
        }
        if (backToListSeconds <= 0.0f) {
            leaveRequested = true;
        }
    }

    if (resyncRequested) {
        // The snapshot asked for may never come (a lost line, a server that
        // missed the request): ask again, but never more often than this.
        resyncWaitSeconds += seconds;
        if (resyncWaitSeconds >= kResyncRetrySeconds) {
            resyncWaitSeconds = 0.0f;
            send("BR", nlohmann::json::object());
        }
    }

    // The tick sound plays once for each new alert second. An alert that stays at 3 over several
    // frames plays once, and 0 never plays.
    if (hasState) {
        refreshHud();
        refreshTargeting();
        const int alert = hud != nullptr ? hud->turnAlertSeconds : 0;
        if (alert > 0 && alert != lastTickSecond) {
            playSound(kTickSound);
        }
        lastTickSecond = alert;
    }

    // Leaving returns before the connection poll.
    if (leaveRequested) {
        leave();
        return;
    }
    if (!headless) {
        ServerConnection::instance().poll();
    }
}

void BattleScreen::addFloatingText(int fighterId, const sf::String& text, sf::Color colour)
{
    // Nothing is shown for a fighter absent from the displayed state.
    const battle::Fighter* fighter = displayed.findFighter(fighterId);
    if (fighter == nullptr) {
        return;
    }
    addFloatingTextAt(fighter->cell, text, colour);
}

void BattleScreen::addFloatingTextAt(battle::Cell cell, const sf::String& text, sf::Color colour)
{
    const float x = static_cast<float>(cell.x);
    const float y = static_cast<float>(cell.y);
    FloatingText added{text, colour, x, y, 0.0f};
    // Each text at the same cell younger than kFloatingTextStagger delays the new one by one
    // stagger. With two such texts present, the new text starts at age -2 × kFloatingTextStagger,
    // so the texts appear one after another.
    for (const FloatingText& other : floatingTexts) {
        if (other.x == x && other.y == y && other.age < kFloatingTextStagger) {
            added.age -= kFloatingTextStagger;
        }
    }
    floatingTexts.push_back(added);
    // Past kMaxFloatingTexts, the oldest texts are dropped first.
    while (floatingTexts.size() > kMaxFloatingTexts) {
        floatingTexts.pop_front();
    }
}

void BattleScreen::playSound(const std::string& path)
{
    // createVoices runs before the checks on every call. A sound is skipped when the path is
    // empty, there are no voices, or audio is disabled.
    createVoices();
    if (path.empty() || voices.empty() || !AudioManager::instance().enabled) {
        return;
    }
    // Sounds named by the game data are read from the assets folder only.
    if (!TextureCache::isAssetPath(path)) {
        return;
    }
    // Buffers are cached per path. A failed load is not cached, so it is tried again on the next
    // call. An sf::Sound keeps a pointer to its buffer, so cached buffers must stay in place while
    // voices play.
    auto buffer = soundCache.find(path);
    if (buffer == soundCache.end()) {
        sf::SoundBuffer loaded;
        if (!loaded.loadFromFile(path)) {
            return;
        }
        buffer = soundCache.emplace(path, std::move(loaded)).first;
    }
    // The first voice that is not playing takes the sound. If every voice is busy, the sound is
    // dropped.
    for (const std::unique_ptr<sf::Sound>& voice : voices) {
        if (voice->getStatus() != sf::Sound::Playing) {
            voice->setBuffer(buffer->second);
            voice->play();
            return;
        }
    }
}

void BattleScreen::playHitSound()
{
    if (!headless) {
        AudioManager::instance().playHit();
    }
}

// Returns the spell of the first effect of this kind cast by casterId. Otherwise it returns the
// first effect of the kind from any caster, or an empty string when there is none. With effects of
// this kind from casters 4 and then 7, casterId 7 gives 7's spell and casterId 9 gives 4's.
std::string BattleScreen::effectSpellId(const battle::Fighter& fighter, int casterId, int effectKind) const
{
    const battle::ActiveEffect* firstOfKind = nullptr;
    for (const battle::ActiveEffect& effect : fighter.effects) {
        if (static_cast<int>(effect.kind) != effectKind) {
            continue;
        }
        if (effect.caster == casterId) {
            return effect.spell;
        }
        if (firstOfKind == nullptr) {
            firstOfKind = &effect;
        }
    }
    return firstOfKind != nullptr ? firstOfKind->spell : std::string();
}

} // namespace sk
