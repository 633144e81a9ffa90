/*
 * Plays the menu and battle music and a hit sound through a small ring of voices, for one
 * process-wide manager. The audio objects are created only while sound is enabled. release(),
 * which runs at exit, frees them and blocks any later load. currentMusic remembers the wanted
 * track even while sound is off, so turning sound back on resumes it.
 */
#include "client/shell/AudioManager.h"

#include "client/shell/ClientSettings.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <cstdlib>

namespace {

// Kept apart from instance() so that the exit handler can reach the manager without creating one.
AudioManager*& processWideManager() {
    static AudioManager* manager = nullptr;
    return manager;
}

} // namespace

AudioManager& AudioManager::instance() {
    AudioManager*& manager = processWideManager();
    if (manager == nullptr) {
        // Registered before any sound exists, so it runs before the audio
        // library's exit clean-up, whichever way the process ends normally.
        std::atexit(&AudioManager::releaseProcessWide);
        // The manager itself is never deleted; only its audio objects are freed, by release().
        manager = new AudioManager(ClientSettings::instance().soundActive);
    }
    return *manager;
}

void AudioManager::releaseProcessWide() {
    if (AudioManager* manager = processWideManager()) {
        manager->release();
    }
}

// Each sound is stopped before it is freed. Setting released keeps load() from creating them
// again.
void AudioManager::release() {
    for (auto& voice : voices) {
        if (voice) {
            voice->stop();
            voice.reset();
        }
    }
    hitBuffer.reset();
    for (auto* music : {&menuMusic, &battleMusic}) {
        if (*music) {
            (*music)->stop();
            music->reset();
        }
    }
    loaded = false;
    released = true;
}

AudioManager::AudioManager(bool on) : enabled(on) {
    if (enabled) {
        load();
    }
}

AudioManager::~AudioManager() = default;

void AudioManager::load() {
    // Objects are created at most once, and never after release.
    if (loaded || released) {
        return;
    }
    loaded = true;
    menuMusic = std::make_unique<sf::Music>();
    battleMusic = std::make_unique<sf::Music>();
    // Failures to open or load are not checked.
    menuMusic->openFromFile(menuMusicFile);
    battleMusic->openFromFile(battleMusicFile);
    for (sf::Music* music : {menuMusic.get(), battleMusic.get()}) {
        music->setLoop(true);
        music->setVolume(50.f);
    }
    hitBuffer = std::make_unique<sf::SoundBuffer>();
    hitBuffer->loadFromFile(hitSoundFile);
    for (auto& voice : voices) {
        voice = std::make_unique<sf::Sound>();
    }
}

// Both pointers are null-checked because they are null after release while enabled can still be
// true.
void AudioManager::switchMusic(sf::Music* wanted, sf::Music* other) {
    if (other != nullptr && other->getStatus() == sf::SoundSource::Playing) {
        other->stop();
    }
    if (wanted != nullptr && wanted->getStatus() != sf::SoundSource::Playing) {
        wanted->play();
    }
}

void AudioManager::playMenuMusic() {
    currentMusic = MenuMusic;
    if (enabled) {
        switchMusic(menuMusic.get(), battleMusic.get());
    }
}

void AudioManager::playBattleMusic() {
    currentMusic = BattleMusic;
    if (enabled) {
        switchMusic(battleMusic.get(), menuMusic.get());
    }
}

void AudioManager::stopAll() {
    // The music pointers are null when nothing was loaded or after release.
    if (!loaded) {
        return;
    }
    menuMusic->stop();
    battleMusic->stop();
}

void AudioManager::stopMusic() {
    currentMusic = NoMusic;
    if (enabled) {
        stopAll();
    }
}

void AudioManager::setEnabled(bool on) {
    if (on == enabled) {
        return;
    }
    enabled = on;
    if (!on) {
        stopAll();
        return;
    }
    // When enabling, load() comes first so the track to resume exists before it is played.
    load();
    if (currentMusic == MenuMusic) {
        playMenuMusic();
    } else if (currentMusic == BattleMusic) {
        playBattleMusic();
    }
}

void AudioManager::playHit() {
    // The voices and the buffer exist only once loaded.
    if (!enabled || !loaded) {
        return;
    }
    sf::Sound& voice = *voices[static_cast<std::size_t>(nextVoice)];
    voice.setBuffer(*hitBuffer);
    voice.play();
    // The voices are used in turn: with voiceCount voices, hit number voiceCount + 1 restarts the
    // first one.
    nextVoice = (nextVoice + 1) % voiceCount;
}
