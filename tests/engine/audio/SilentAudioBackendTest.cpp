/*
 * Checks that the silent backend reports the same starts and ends as a real player although
 * nothing is heard. The backend asks a clock function for the time, and the tests supply one that
 * returns now_, so moving that number forward replaces waiting. Decoded file lengths, loop flags,
 * pitch and pauses then decide what still counts as playing. The format tests run once each for
 * WAV, Ogg and MP3.
 */
#include "audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include "AudioFixtureFiles.h"
#include "audio/MixerDevice.h"

using ax::SilentAudioBackend;

namespace {

// A silent backend on a clock the test moves by hand.
class SilentAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(files().ok);
        // The clock captures the fixture and reads now_ on each call. now_ is declared before
        // backend_ and so is destroyed after it.
        backend_ = SilentAudioBackend::create([this] { return now_; });
    }
    static const AudioFixtureFiles& files() { return AudioFixtureFiles::get(); }

    // In seconds; tests only move it forward.
    double now_ = 100;
    std::unique_ptr<SilentAudioBackend> backend_;
};

// Holds a pointer to the path member instead of the path, because the parameters are set up before
// the tests run and the files should not be encoded that early.
struct Format {
    const char* name;
    std::string AudioFixtureFiles::*file;
};

class SilentFormatTest : public SilentAudioBackendTest,
                         public ::testing::WithParamInterface<Format> {
protected:
    // Applies the member pointer to the shared files, which gives the path for the format under
    // test.
    const std::string& file() const { return files().*(GetParam().file); }
};

// The decoded length decides when a one-shot ends: decoders may add a little padding (MP3
// frames), never a second.
TEST_P(SilentFormatTest, OneShotMusicEndsAfterItsDecodedLength) {
    ASSERT_TRUE(backend_->playMusic(file(), false));
    EXPECT_TRUE(backend_->isMusicPlaying());
    // 0.8 of 0.25 s is 0.2 s, still inside the sound. The second step brings the total to 0.4 s,
    // which is 0.15 s past the nominal end and leaves room for padding.
    now_ += AudioFixtureFiles::kShort * 0.8;
    EXPECT_TRUE(backend_->isMusicPlaying());
    now_ += AudioFixtureFiles::kShort * 0.2 + 0.15;
    EXPECT_FALSE(backend_->isMusicPlaying());
}

TEST_P(SilentFormatTest, OneShotEffectEndsLoopingEffectGoesOn) {
    const unsigned int once = backend_->playEffect(file(), false, 1, 0, 1);
    const unsigned int looping = backend_->playEffect(file(), true, 1, 0, 1);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looping, 0u);
    EXPECT_NE(once, looping);
    EXPECT_TRUE(backend_->isEffectPlaying(once));
    // Forty times the nominal length, so only the loop flag can keep an effect going.
    now_ += 10;
    EXPECT_FALSE(backend_->isEffectPlaying(once));
    EXPECT_TRUE(backend_->isEffectPlaying(looping));
}

INSTANTIATE_TEST_SUITE_P(Formats, SilentFormatTest,
                         ::testing::Values(Format{"wav", &AudioFixtureFiles::wav},
                                           Format{"ogg", &AudioFixtureFiles::ogg},
                                           Format{"mp3", &AudioFixtureFiles::mp3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The track lasts 1 s. It plays 0.6 s before the pause and 0.3 s after it, 0.9 s in all, so it is
// still running; another 0.3 s makes 1.2 s and ends it.
TEST_F(SilentAudioBackendTest, PauseHoldsThePlayedTimeAndResumeGoesOnFromIt) {
    ASSERT_TRUE(backend_->playMusic(files().longOgg, false));
    now_ += 0.6;
    backend_->pauseMusic();
    EXPECT_FALSE(backend_->isMusicPlaying());
    now_ += 50;  // a long pause does not use up the track
    backend_->resumeMusic();
    EXPECT_TRUE(backend_->isMusicPlaying());
    now_ += 0.3;
    EXPECT_TRUE(backend_->isMusicPlaying());
    now_ += 0.3;
    EXPECT_FALSE(backend_->isMusicPlaying());
}

TEST_F(SilentAudioBackendTest, StopEndsMusicAndPlayStartsItAgainFromTheTop) {
    ASSERT_TRUE(backend_->playMusic(files().ogg, true));
    // Far beyond the 0.25 s length, so the music is still on only because it loops.
    now_ += 30;
    EXPECT_TRUE(backend_->isMusicPlaying());
    backend_->stopMusic(false);
    EXPECT_FALSE(backend_->isMusicPlaying());
    backend_->resumeMusic();  // resume only undoes a pause
    EXPECT_FALSE(backend_->isMusicPlaying());
    // Started as a one-shot this time, so the loop flag of the stopped run must not carry over; 1
    // s later it is over.
    ASSERT_TRUE(backend_->playMusic(files().ogg, false));
    EXPECT_TRUE(backend_->isMusicPlaying());
    now_ += 1;
    EXPECT_FALSE(backend_->isMusicPlaying());
}

// A failed playMusic still ends the looping track before it. Effects report the same failure as id
// 0 and preloading reports it as false.
TEST_F(SilentAudioBackendTest, ATrackThatCannotBeDecodedReplacesTheOldOneAndFails) {
    ASSERT_TRUE(backend_->playMusic(files().ogg, true));
    EXPECT_FALSE(backend_->playMusic(files().broken, true));
    EXPECT_FALSE(backend_->isMusicPlaying());
    EXPECT_EQ(backend_->playEffect(files().broken, false, 1, 0, 1), 0u);
    EXPECT_FALSE(backend_->preloadEffect(files().broken));
}

// Pitch 2 plays twice as fast, so the effect is over in half the time; pitch 0.5 lasts twice as
// long.
TEST_F(SilentAudioBackendTest, PitchChangesHowLongAnEffectLasts) {
    const double length = AudioFixtureFiles::kLong;
    const unsigned int fast = backend_->playEffect(files().longOgg, false, 2, 0, 1);
    const unsigned int normal = backend_->playEffect(files().longOgg, false, 1, 0, 1);
    const unsigned int slow = backend_->playEffect(files().longOgg, false, 0.5f, 0, 1);
    // The effects last about 0.5, 1 and 2 s. The clock stops at 0.6, 1.2 and 2.2 s, so each stop
    // falls just after one of them has ended.
    now_ += length * 0.6;
    EXPECT_FALSE(backend_->isEffectPlaying(fast));
    EXPECT_TRUE(backend_->isEffectPlaying(normal));
    now_ += length * 0.6;
    EXPECT_FALSE(backend_->isEffectPlaying(normal));
    EXPECT_TRUE(backend_->isEffectPlaying(slow));
    now_ += length;
    EXPECT_FALSE(backend_->isEffectPlaying(slow));
}

TEST_F(SilentAudioBackendTest, StopOneStopAllAndUnloadCutEffects) {
    const unsigned int a = backend_->playEffect(files().wav, true, 1, 0, 1);
    const unsigned int b = backend_->playEffect(files().wav, true, 1, 0, 1);
    const unsigned int c = backend_->playEffect(files().ogg, true, 1, 0, 1);
    // The first two effects play the same file, so stopping by id must leave the second running,
    // while unloading by file ends it and spares the Ogg effect.
    backend_->stopEffect(a);
    EXPECT_FALSE(backend_->isEffectPlaying(a));
    EXPECT_TRUE(backend_->isEffectPlaying(b));
    backend_->unloadEffect(files().wav);
    EXPECT_FALSE(backend_->isEffectPlaying(b));
    EXPECT_TRUE(backend_->isEffectPlaying(c));
    backend_->stopAllEffects();
    EXPECT_FALSE(backend_->isEffectPlaying(c));
    // 0 is what a refused effect returns, so asking about it has to give false.
    EXPECT_FALSE(backend_->isEffectPlaying(0));
}

// As many simultaneous effects as the mixer has channels; a finished one frees its channel.
TEST_F(SilentAudioBackendTest, BusyChannelsRefuseAnEffectUntilOneFinishes) {
    // Looping effects fill all channels but one and the one-shot below takes the last, so it is
    // the only one that can free a channel when the clock moves by 1 s.
    for (int i = 0; i < ax::MixerDevice::kChannels - 1; ++i) {
        ASSERT_NE(backend_->playEffect(files().wav, true, 1, 0, 1), 0u);
    }
    ASSERT_NE(backend_->playEffect(files().wav, false, 1, 0, 1), 0u);
    EXPECT_EQ(backend_->playEffect(files().wav, true, 1, 0, 1), 0u);
    now_ += 1;
    EXPECT_NE(backend_->playEffect(files().wav, true, 1, 0, 1), 0u);
}

}  // namespace
