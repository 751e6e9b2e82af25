/*
 * Checks how MySoundManager decides what to play, from two stored switches and the tracks the
 * current run remembers. Calls go through its static methods to a real AudioEngine whose backend
 * is a spy, and the tests count the starts and stops that reach the spy's log. A Run object
 * connects the static methods to an engine and holds the remembered names, so creating another one
 * stands for a new launch over the same stored settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioSpy.h"
#include "GameDataFixture.h"
#include "audio/AudioEngine.h"
#include "game/data/MySoundManager.h"

namespace {

class MySoundManagerTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        for (const char* f : {"sound/menuBG.mp3", "sound/gameBG.mp3", "sound/button.ogg"}) {
            writeRes(f, "x");
        }
    }
    // The order of these three members matters. The backend holds a pointer to the log and the run
    // a pointer to the engine, so each must be built after what it points to and destroyed before
    // it. All three exist before SetUp is called.
    SpyLog log_;
    ax::AudioEngine audio_{std::make_unique<SpyBackend>(&log_)};
    MySoundManager::Run sound_{&audio_};
};

TEST_F(MySoundManagerTest, FirstRunSwitchesBothOnAndLaterRunsKeepTheChoice) {
    EXPECT_TRUE(MySoundManager::getMusicIsOn());
    EXPECT_TRUE(MySoundManager::getSoundEffectIsOn());
    EXPECT_EQ(store()->getIntegerForKey("myMusicFirstLoad"), 1);
    MySoundManager::setMusicIsOn(false);

    // The stored first-load mark is already 1, so this run must not switch the music back on.
    MySoundManager::Run next(&audio_);
    EXPECT_FALSE(MySoundManager::getMusicIsOn());
    EXPECT_TRUE(MySoundManager::getSoundEffectIsOn());
}

// A run remembers its own tracks: a new one has asked for nothing and restarts what the last
// played, and the outer run is back when the inner one ends.
TEST_F(MySoundManagerTest, EachRunRemembersItsOwnTracks) {
    MySoundManager::playBGMuisc("sound/menuBG.mp3", true);
    {
        MySoundManager::Run next(&audio_);
        EXPECT_EQ(MySoundManager::getWaitPlayMusicName(), "");
        EXPECT_EQ(MySoundManager::getMusicName(), "");
        MySoundManager::playBGMuisc("sound/menuBG.mp3", true);
        // One start from each run: the inner one does not know that the outer already plays this
        // track.
        EXPECT_EQ(log_.musicStarts.size(), 2u);
    }
    EXPECT_EQ(MySoundManager::getMusicName(), "sound/menuBG.mp3");
    MySoundManager::playBGMuisc("sound/menuBG.mp3", true);
    EXPECT_EQ(log_.musicStarts.size(), 2u);
}

TEST_F(MySoundManagerTest, MusicOffRemembersTheTrackAndSwitchingOnPlaysItLooping) {
    // Marks the first launch as done. Otherwise the first-run defaults would switch the music on
    // again and hide the false stored next.
    store()->setIntegerForKey("myMusicFirstLoad", 1);
    store()->setBoolForKey("myMusic", false);
    MySoundManager::playBGMuisc("sound/menuBG.mp3", false);
    EXPECT_TRUE(log_.musicStarts.empty());
    EXPECT_EQ(MySoundManager::getWaitPlayMusicName(), "sound/menuBG.mp3");
    MySoundManager::setMusicIsOn(true);
    // The track was asked for without looping, yet the switch starts it looping.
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
    EXPECT_EQ(log_.musicStarts.size(), 3u);
    // An empty name is ignored: the count stays at three, made up of menu, game, and game again
    // after the stop.
    MySoundManager::playBGMuisc("", true);
    EXPECT_EQ(log_.musicStarts.size(), 3u);
}

TEST_F(MySoundManagerTest, EffectsFollowTheirSwitch) {
    // A playing effect has an id other than 0, and 0 means that nothing was started.
    EXPECT_NE(MySoundManager::playSoundEffect("sound/button.ogg", false), 0u);
    MySoundManager::setSoundEffectIsOn(false);
    EXPECT_EQ(log_.stopAllEffects, 1);  // effects already playing fall silent
    EXPECT_EQ(MySoundManager::playSoundEffect("sound/button.ogg", false), 0u);
    // Still one, so the second request was stopped before it reached the backend.
    EXPECT_EQ(log_.effects, 1);
}

TEST_F(MySoundManagerTest, SwitchingMusicOffStops) {
    MySoundManager::playBGMuisc("sound/menuBG.mp3", true);
    MySoundManager::setMusicIsOn(false);
    EXPECT_FALSE(MySoundManager::isBGMusicPlaying());
    EXPECT_EQ(MySoundManager::getMusicName(), "");
    // The current name is cleared but the waiting one is kept, which lets switching the music on
    // again bring the track back.
    EXPECT_EQ(MySoundManager::getWaitPlayMusicName(), "sound/menuBG.mp3");
}

}  // namespace
