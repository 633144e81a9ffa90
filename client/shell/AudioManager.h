#pragma once

#include <array>
#include <memory>

namespace sf {
class Music;
class Sound;
class SoundBuffer;
} // namespace sf

// The player of the two background musics (menus and fights) and of the hit
// sound, with the player's sound switch. Screens say which music they want;
// it plays only while sound is on, and the wish is remembered so that
// switching sound back on resumes the right music.
//
// Every audio object is created by load(), never before: constructing any of
// them opens the audio device, which must stay untouched while sound is off.
// Main thread only; the audio library streams the musics on its own threads.
class AudioManager {
public:
    static constexpr const char* menuMusicFile = "./assets/music/SAM1_BGM16_sence_anxiety.wav";
    static constexpr const char* battleMusicFile = "./assets/music/SAM1_BGM04_battle_battle1.wav";
    static constexpr const char* hitSoundFile = "./assets/sound/McOof.wav";
    static constexpr int voiceCount = 4;

    enum Music : int { NoMusic = 0, MenuMusic = 1, BattleMusic = 2 };

    // The one manager, created on first use with the sound switch of this run
    // (ClientSettings::soundActive). It is never destroyed, but its sounds and
    // musics are released before the process ends (releaseProcessWide, also
    // registered with atexit): OpenAL's own exit clean-up aborts when a source
    // still holds the device, or a music thread still streams into it.
    static AudioManager& instance();

    // Stops and frees the process-wide manager's sounds and musics, which
    // closes the audio device; the manager stays usable and silent. Does
    // nothing when no manager was created.
    static void releaseProcessWide();

    // A manager of its own (tests); loads the files at once when `enabled`.
    explicit AudioManager(bool enabled);
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Once per run: opens both musics (looping, volume 50), loads the hit
    // sound and creates its voices. A file that fails to open is reported by
    // the audio library and then simply plays nothing.
    void load();

    void playMenuMusic();
    void playBattleMusic();
    void stopMusic();
    void setEnabled(bool on);
    // Plays the hit sound on the next of the four voices, so up to four hits
    // overlap; a fifth cuts the oldest.
    void playHit();

    // Stops every sound and music and frees them, voices first, then their
    // buffer, then the musics. Later calls play nothing.
    void release();

    bool enabled = false;
    std::unique_ptr<sf::Music> menuMusic;
    std::unique_ptr<sf::Music> battleMusic;
    std::unique_ptr<sf::SoundBuffer> hitBuffer;
    // Declared after the buffer they play, so they are destroyed first.
    std::array<std::unique_ptr<sf::Sound>, voiceCount> voices;
    int nextVoice = 0;
    int currentMusic = NoMusic;
    bool loaded = false;
    bool released = false;

private:
    // Starts `wanted` unless it already plays, after stopping `other`.
    void switchMusic(sf::Music* wanted, sf::Music* other);
    void stopAll();
};

namespace sk {
using ::AudioManager;
}
