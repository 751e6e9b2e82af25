/*
 * Checks the music and effect switches, the remembered track name and the calls that reach the
 * audio output. A spy backend is handed to the audio engine and writes what it receives into a log
 * owned by the fixture, so tests compare the manager's answers with the log. The switches are kept
 * in the store, which outlives a reset of the manager; that is how a second run of the game is
 * imitated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "audio/AudioEngine.h"
#include "game/data/MySoundManager.h"

namespace {

// Records what reaches the output.
struct SpyLog {
    std::vector<std::string> musicStarts;
    int musicStops = 0;
    int stopAllEffects = 0;
    int effects = 0;
    bool playing = false;
};

// Reports success without playing anything. It holds a plain pointer to the log, so the log must
// outlive the backend, which the engine owns.
class SpyBackend : public ax::AudioBackend {
public:
    explicit SpyBackend(SpyLog* log) : log_(log) {}
    const char* name() const override { return "spy"; }
    bool preloadMusic(const std::string&) override { return true; }
    bool playMusic(const std::string& path, bool loop) override {
        // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is kept. A
        // looping sound/menuBG.mp3 is logged as menuBG.mp3:loop.
        log_->musicStarts.push_back(path.substr(path.rfind('/') + 1) + (loop ? ":loop" : ""));
        log_->playing = true;
        return true;
    }
    void stopMusic(bool) override {
        ++log_->musicStops;
        log_->playing = false;
    }
    void pauseMusic() override { log_->playing = false; }
    void resumeMusic() override { log_->playing = true; }
    bool isMusicPlaying() const override { return log_->playing; }
    unsigned int playEffect(const std::string&, bool, float, float, float) override {
        // Counting up before returning makes the first handle 1, which leaves 0 free to mean that
        // nothing was played.
        return static_cast<unsigned int>(++log_->effects);
    }
    void stopEffect(unsigned int) override {}
    void stopAllEffects() override { ++log_->stopAllEffects; }
    bool isEffectPlaying(unsigned int) const override { return false; }
    bool preloadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string&) override {}

private:
    SpyLog* log_;
};

class MySoundManagerTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        for (const char* f : {"sound/menuBG.mp3", "sound/gameBG.mp3", "sound/button.ogg"}) {
            // One byte of content is enough, because the spy does not open the files.
            writeRes(f, "x");
        }
        ax::AudioEngine::setBackendForTesting(std::make_unique<SpyBackend>(&log_));
        MySoundManager::resetForTesting();
    }
    void TearDown() override {
        MySoundManager::resetForTesting();
        // The engine goes while log_ still exists, since the backend points into it.
        ax::AudioEngine::destroyInstance();
        GameDataTest::TearDown();
    }
    SpyLog log_;
};

TEST_F(MySoundManagerTest, FirstRunSwitchesBothOnAndLaterRunsKeepTheChoice) {
    EXPECT_TRUE(MySoundManager::getMusicIsOn());
    EXPECT_TRUE(MySoundManager::getSoundEffectIsOn());
    // The first read also stores this marker, which stops later runs from switching the music on
    // again.
    EXPECT_EQ(store()->getIntegerForKey("myMusicFirstLoad"), 1);
    MySoundManager::setMusicIsOn(false);

    MySoundManager::resetForTesting();  // next run
    EXPECT_FALSE(MySoundManager::getMusicIsOn());
    EXPECT_TRUE(MySoundManager::getSoundEffectIsOn());
}

TEST_F(MySoundManagerTest, MusicOffRemembersTheTrackAndSwitchingOnPlaysItLooping) {
    // With the marker already set this counts as a later run, so the stored false below is
    // respected.
    store()->setIntegerForKey("myMusicFirstLoad", 1);
    store()->setBoolForKey("myMusic", false);
    MySoundManager::playBGMuisc("sound/menuBG.mp3", false);
    EXPECT_TRUE(log_.musicStarts.empty());
    EXPECT_EQ(MySoundManager::getWaitPlayMusicName(), "sound/menuBG.mp3");
    MySoundManager::setMusicIsOn(true);
    // The track was requested with false, yet switching the music on starts it looping.
    EXPECT_EQ(log_.musicStarts, (std::vector<std::string>{"menuBG.mp3:loop"}));
}

TEST_F(MySoundManagerTest, SameTrackIsNotRestartedAnotherSwitchesAndStopClears) {
    MySoundManager::playBGMuisc("sound/menuBG.mp3", true);
    MySoundManager::playBGMuisc("sound/menuBG.mp3", true);
    EXPECT_EQ(log_.musicStarts.size(), 1u);
    MySoundManager::playBGMuisc("sound/gameBG.mp3", true);
    EXPECT_EQ(log_.musicStarts.back(), "gameBG.mp3:loop");
    MySoundManager::stopBGMusic();
    EXPECT_EQ(MySoundManager::getMusicName(), "");
    EXPECT_FALSE(MySoundManager::isBGMusicPlaying());
    MySoundManager::playBGMuisc("sound/gameBG.mp3", true);  // after a stop it starts afresh
    // The three starts are menuBG, gameBG, and gameBG again after the stop; the repeated menuBG
    // request added none. The empty name below adds none either.
    EXPECT_EQ(log_.musicStarts.size(), 3u);
    MySoundManager::playBGMuisc("", true);
    EXPECT_EQ(log_.musicStarts.size(), 3u);
}

TEST_F(MySoundManagerTest, EffectsFollowTheirSwitch) {
    EXPECT_NE(MySoundManager::playSoundEffect("sound/button.ogg", false), 0u);
    MySoundManager::setSoundEffectIsOn(false);
    EXPECT_EQ(log_.stopAllEffects, 1);  // effects already playing fall silent
    EXPECT_EQ(MySoundManager::playSoundEffect("sound/button.ogg", false), 0u);
    // Still 1: the refused call was stopped in the manager and did not reach the backend.
    EXPECT_EQ(log_.effects, 1);
}

TEST_F(MySoundManagerTest, SwitchingMusicOffStops) {
    MySoundManager::playBGMuisc("sound/menuBG.mp3", true);
    MySoundManager::setMusicIsOn(false);
    EXPECT_FALSE(MySoundManager::isBGMusicPlaying());
    EXPECT_EQ(MySoundManager::getMusicName(), "");
    // The playing name is cleared but the waiting name stays, so switching the music on again
    // knows what to play.
    EXPECT_EQ(MySoundManager::getWaitPlayMusicName(), "sound/menuBG.mp3");
}

}  // namespace
