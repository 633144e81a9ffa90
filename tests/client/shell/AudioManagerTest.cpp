#include "client/shell/AudioManager.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The tests never need a sound card: OpenAL's null driver plays in silence.
// The test runner sets it too; this covers running the program by hand.
class AudioManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }

    void SetUp() override {
        for (const char* file : {AudioManager::menuMusicFile, AudioManager::battleMusicFile,
                                 AudioManager::hitSoundFile}) {
            ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing: the build generates it";
        }
    }

    static bool playing(const sf::SoundSource& source) { return source.getStatus() == sf::SoundSource::Playing; }
};

// Whether this process has an OpenAL context, that is whether anything opened
// the audio device. Looked up at run time: the library is loaded by the audio
// module, but its headers are not installed.
bool audioDeviceOpened() {
    using GetContext = void* (*)();
    auto getContext = reinterpret_cast<GetContext>(dlsym(RTLD_DEFAULT, "alcGetCurrentContext"));
    return getContext != nullptr && getContext() != nullptr;
}

TEST_F(AudioManagerTest, soundOffLoadsNothingAndNeverOpensTheAudioDevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, with no device opened by other tests
    EXPECT_EXIT(
        {
            AudioManager audio(false);
            audio.playMenuMusic();
            audio.playBattleMusic();
            audio.playHit();
            audio.stopMusic();
            audio.setEnabled(false);
            const bool untouched = !audio.loaded && !audio.menuMusic && !audio.battleMusic && !audio.hitBuffer &&
                                   !audio.voices[0] && audio.nextVoice == 0;
            if (!untouched || audioDeviceOpened()) {
                std::exit(1);
            }
            // The probe itself works: switching sound on does open the device.
            audio.setEnabled(true);
            std::exit(audioDeviceOpened() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AudioManagerTest, soundOffOnlyRecordsTheWantedMusic) {
    AudioManager audio(false);
    audio.playBattleMusic();
    EXPECT_EQ(audio.currentMusic, AudioManager::BattleMusic);
    audio.playMenuMusic();
    EXPECT_EQ(audio.currentMusic, AudioManager::MenuMusic);
    audio.stopMusic();
    EXPECT_EQ(audio.currentMusic, AudioManager::NoMusic);
    EXPECT_FALSE(audio.loaded);
}

TEST_F(AudioManagerTest, switchingSoundOnStartsTheMusicAskedForWhileOff) {
    AudioManager audio(false);
    audio.playBattleMusic();
    audio.setEnabled(true);
    ASSERT_TRUE(audio.loaded);
    EXPECT_TRUE(playing(*audio.battleMusic));
    EXPECT_FALSE(playing(*audio.menuMusic));
    EXPECT_TRUE(audio.battleMusic->getLoop());
    EXPECT_FLOAT_EQ(audio.battleMusic->getVolume(), 50.f);
    EXPECT_FLOAT_EQ(audio.menuMusic->getVolume(), 50.f);
}

TEST_F(AudioManagerTest, switchingOffAndOnWithoutAnyWishPlaysNothing) {
    AudioManager audio(true);
    audio.setEnabled(false);
    audio.setEnabled(true);
    EXPECT_FALSE(playing(*audio.menuMusic));
    EXPECT_FALSE(playing(*audio.battleMusic));
}

TEST_F(AudioManagerTest, switchingOffStopsTheMusicAndOnRestartsIt) {
    AudioManager audio(true);
    audio.playMenuMusic();
    ASSERT_TRUE(playing(*audio.menuMusic));
    audio.setEnabled(false);
    EXPECT_FALSE(playing(*audio.menuMusic));
    EXPECT_EQ(audio.currentMusic, AudioManager::MenuMusic);
    audio.setEnabled(false); // same value: nothing happens
    audio.setEnabled(true);
    EXPECT_TRUE(playing(*audio.menuMusic));
    EXPECT_FALSE(playing(*audio.battleMusic));
}

TEST_F(AudioManagerTest, askingForTheSameMusicTwiceDoesNotRestartIt) {
    AudioManager audio(true);
    audio.playMenuMusic();
    sf::sleep(sf::milliseconds(300));
    audio.playMenuMusic();
    EXPECT_TRUE(playing(*audio.menuMusic));
    EXPECT_GE(audio.menuMusic->getPlayingOffset().asMilliseconds(), 200);
}

TEST_F(AudioManagerTest, oneMusicAtATime) {
    AudioManager audio(true);
    audio.playMenuMusic();
    audio.playBattleMusic();
    EXPECT_FALSE(playing(*audio.menuMusic));
    EXPECT_TRUE(playing(*audio.battleMusic));
    audio.playMenuMusic();
    EXPECT_TRUE(playing(*audio.menuMusic));
    EXPECT_FALSE(playing(*audio.battleMusic));
    audio.stopMusic();
    EXPECT_FALSE(playing(*audio.menuMusic));
    EXPECT_FALSE(playing(*audio.battleMusic));
    EXPECT_EQ(audio.currentMusic, AudioManager::NoMusic);
}

TEST_F(AudioManagerTest, fiveHitsUseTheFourVoicesInTurnAndTheFifthCutsTheFirst) {
    AudioManager audio(true);
    ASSERT_GT(audio.hitBuffer->getSampleCount(), 0u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(audio.nextVoice, i);
        audio.playHit();
        EXPECT_TRUE(playing(*audio.voices[static_cast<std::size_t>(i)])) << i;
        EXPECT_EQ(audio.voices[static_cast<std::size_t>(i)]->getBuffer(), audio.hitBuffer.get());
    }
    EXPECT_EQ(audio.nextVoice, 0);
    sf::sleep(sf::milliseconds(60));
    audio.playHit();
    EXPECT_EQ(audio.nextVoice, 1);
    // Voice 0 started again; voice 1 kept playing from its first start.
    EXPECT_LT(audio.voices[0]->getPlayingOffset(), audio.voices[1]->getPlayingOffset());
}

TEST_F(AudioManagerTest, hitsAreSilentWhileSoundIsOff) {
    AudioManager audio(true);
    audio.setEnabled(false);
    audio.playHit();
    EXPECT_EQ(audio.nextVoice, 0);
    for (const auto& voice : audio.voices) {
        EXPECT_FALSE(playing(*voice));
    }
}

// The process-wide manager is never destroyed: a program that exits while
// music and hits are playing must end cleanly, with no sound object torn down
// after the audio device.
TEST_F(AudioManagerTest, processWideManagerOutlivesExitWhilePlaying) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path source = std::filesystem::current_path();
    EXPECT_EXIT(
        {
            // The settings file lands in a scratch folder of this process, not in
            // the repository, and never in another run's folder.
            const std::filesystem::path scratch =
                std::filesystem::temp_directory_path() / ("sk-audio-exit-" + std::to_string(getpid()));
            std::filesystem::create_directories(scratch);
            std::filesystem::create_directory_symlink(source / "assets", scratch / "assets");
            std::filesystem::current_path(scratch);
            AudioManager& audio = AudioManager::instance();
            audio.setEnabled(true);
            audio.playBattleMusic();
            audio.playHit();
            sf::sleep(sf::milliseconds(100));
            std::filesystem::current_path(source);
            std::filesystem::remove_all(scratch);
            std::exit(&audio == &AudioManager::instance() && audio.loaded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}


// Releasing the sounds and musics closes the device, and the manager then stays
// silent instead of opening it again.
TEST_F(AudioManagerTest, releaseClosesTheDeviceAndLeavesTheManagerSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            AudioManager audio(true);
            audio.playBattleMusic();
            audio.playHit();
            const bool openedWhilePlaying = audioDeviceOpened();
            audio.release();
            const bool closedAfterRelease = !audioDeviceOpened();
            audio.playHit();
            audio.playMenuMusic();
            audio.setEnabled(false);
            audio.setEnabled(true);
            std::exit(openedWhilePlaying && closedAfterRelease && !audioDeviceOpened() && !audio.menuMusic ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Ending the process while the music streams and a hit plays must never trip
// the audio library's exit clean-up; it used to abort now and then.
TEST_F(AudioManagerTest, manyExitsWhilePlayingNeverAbort) {
    // Forked children: the audio device is opened in each child only, and a
    // fork is far cheaper than starting the test program a hundred times.
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::filesystem::path source = std::filesystem::current_path();
    for (int run = 0; run < 100; ++run) {
        EXPECT_EXIT(
            {
                const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                    ("sk-audio-exits-" + std::to_string(getpid()));
                std::filesystem::create_directories(scratch);
                std::filesystem::create_directory_symlink(source / "assets", scratch / "assets");
                std::filesystem::current_path(scratch);
                AudioManager& audio = AudioManager::instance();
                audio.setEnabled(true);
                audio.playBattleMusic();
                audio.playHit();
                sf::sleep(sf::milliseconds(run % 4 * 10));
                std::filesystem::current_path(source);
                std::filesystem::remove_all(scratch);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << "run " << run;
    }
}

} // namespace
