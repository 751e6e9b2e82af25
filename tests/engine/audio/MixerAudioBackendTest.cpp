/*
 * Plays short encoded sounds through the SDL_mixer backend and checks what it reports while real
 * time passes. Each test gets a fresh backend from SetUp and shares the encoded files. Since the
 * sounds end on the mixer's own schedule, tests wait for an end with within, which polls up to a
 * limit, instead of sleeping for an exact length. The last test skips playback and compares
 * resampled clips from the cache sample by sample.
 */
#include "audio/MixerAudioBackend.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "AudioFixtureFiles.h"
#include "audio/AudioClipCache.h"

using ax::MixerAudioBackend;

namespace {

// The real SDL_mixer path, mixing in real time into SDL's dummy driver: no sound card needed.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(files().ok);
        std::string error;
        backend_ = MixerAudioBackend::create(true, error);
        ASSERT_TRUE(backend_) << error;
    }
    static const AudioFixtureFiles& files() { return AudioFixtureFiles::get(); }

    // True once `condition` holds, polling for at most `seconds`.
    static bool within(double seconds, const std::function<bool()>& condition) {
        // The steady clock does not jump when the system time is changed, so the limit holds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One last look after the deadline, so a condition that came true during the final sleep
        // still counts.
        return condition();
    }

    std::unique_ptr<MixerAudioBackend> backend_;
};

TEST_F(MixerAudioBackendTest, EveryFormatPlaysAsMusicAndAsAnEffect) {
    for (const std::string& file : {files().wav, files().ogg, files().mp3}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(backend_->playMusic(file, false));
        EXPECT_TRUE(backend_->isMusicPlaying());
        const unsigned int id = backend_->playEffect(file, false, 1, 0, 1);
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(backend_->isEffectPlaying(id));
        // The sounds last about 0.25 s, so 2 s leaves room for a slow machine. Waiting for both
        // ends also means the next format starts with nothing playing.
        EXPECT_TRUE(within(2, [&] { return !backend_->isEffectPlaying(id); }));
        EXPECT_TRUE(within(2, [&] { return !backend_->isMusicPlaying(); }));
    }
}

// The one-shot serves as a stopwatch: once it has ended, a full length has passed for the looping
// sounds as well.
TEST_F(MixerAudioBackendTest, LoopingSoundsOutliveTheirLength) {
    ASSERT_TRUE(backend_->playMusic(files().wav, true));
    const unsigned int looping = backend_->playEffect(files().wav, true, 1, 0, 1);
    const unsigned int once = backend_->playEffect(files().wav, false, 1, 0, 1);
    EXPECT_TRUE(within(2, [&] { return !backend_->isEffectPlaying(once); }));
    // Another full length on top, so a sound that did not loop would have ended by now.
    std::this_thread::sleep_for(std::chrono::duration<double>(AudioFixtureFiles::kShort));
    EXPECT_TRUE(backend_->isEffectPlaying(looping));
    EXPECT_TRUE(backend_->isMusicPlaying());
    backend_->stopAllEffects();
    EXPECT_FALSE(backend_->isEffectPlaying(looping));
}

TEST_F(MixerAudioBackendTest, PauseResumeAndStopKeepTheTrackLoaded) {
    ASSERT_TRUE(backend_->playMusic(files().longOgg, true));
    backend_->pauseMusic();
    EXPECT_FALSE(backend_->isMusicPlaying());
    backend_->resumeMusic();
    EXPECT_TRUE(backend_->isMusicPlaying());
    backend_->stopMusic(false);
    EXPECT_FALSE(backend_->isMusicPlaying());
    // The same track has to start again after a stop. The broken file below then fails to play and
    // also ends the track that was running.
    ASSERT_TRUE(backend_->playMusic(files().longOgg, true));
    EXPECT_TRUE(backend_->isMusicPlaying());
    EXPECT_FALSE(backend_->playMusic(files().broken, true));
    EXPECT_FALSE(backend_->isMusicPlaying());
}

// A finished effect's channel goes to the next effect; stopping the old id must leave the new
// sound alone.
TEST_F(MixerAudioBackendTest, StoppingAFinishedIdDoesNotCutTheSoundOnItsChannel) {
    // The ids have to differ even when the channel is reused, because the id is all stopEffect
    // gets to tell the old sound from the new one.
    const unsigned int first = backend_->playEffect(files().wav, false, 1, 0, 1);
    ASSERT_TRUE(within(2, [&] { return !backend_->isEffectPlaying(first); }));
    const unsigned int second = backend_->playEffect(files().wav, true, 1, 0, 1);
    ASSERT_NE(second, first);
    backend_->stopEffect(first);
    EXPECT_TRUE(backend_->isEffectPlaying(second));
    backend_->stopEffect(second);
    EXPECT_FALSE(backend_->isEffectPlaying(second));
}

TEST_F(MixerAudioBackendTest, UnloadingAnEffectCutsItAndBrokenFilesAreRefused) {
    const unsigned int id = backend_->playEffect(files().ogg, true, 1.5f, -1, 0.5f);
    ASSERT_NE(id, 0u);
    // The effect loops, so only the unload can have ended it. The preload at the end shows that
    // the same file can be loaded again.
    backend_->unloadEffect(files().ogg);
    EXPECT_FALSE(backend_->isEffectPlaying(id));
    EXPECT_EQ(backend_->playEffect(files().broken, false, 1, 0, 1), 0u);
    EXPECT_TRUE(backend_->preloadEffect(files().ogg));
}

// Resampling keeps the channel layout, scales the length by 1/pitch and interpolates between
// neighbouring frames.
TEST_F(MixerAudioBackendTest, PitchedClipsAreResampledCopies) {
    ax::AudioClipCache cache;
    Mix_Chunk* normal = cache.get(files().longOgg, 1);
    Mix_Chunk* fast = cache.get(files().longOgg, 2);
    Mix_Chunk* slow = cache.get(files().longOgg, 0.5f);
    ASSERT_TRUE(normal && fast && slow);
    // A pitch of 2.001 shares the entry made for 2, so nearly equal pitches do not each get a
    // copy.
    EXPECT_EQ(cache.get(files().longOgg, 2.001f), fast);
    const double length = ax::AudioClipCache::lengthSeconds(normal);
    EXPECT_NEAR(length, AudioFixtureFiles::kLong, 0.05);
    EXPECT_NEAR(ax::AudioClipCache::lengthSeconds(fast), length / 2, 0.001);
    EXPECT_NEAR(ax::AudioClipCache::lengthSeconds(slow), length * 2, 0.001);
    const int channels = ax::MixerDevice::channels();
    // alen counts bytes and a sample takes two, so a whole number of frames is a multiple of 2 *
    // channels.
    EXPECT_EQ(fast->alen % (2 * channels), 0u);
    const auto* in = reinterpret_cast<const Sint16*>(normal->abuf);
    const auto* outFast = reinterpret_cast<const Sint16*>(fast->abuf);
    const auto* outSlow = reinterpret_cast<const Sint16*>(slow->abuf);
    // At pitch 2, output frame 100 is source frame 200. At pitch 0.5, output frame 201 lies
    // halfway between source frames 100 and 101, so it is their mean, give or take one for
    // rounding. Frame 20000 reads source frame 40000, so the clip must be longer than that.
    for (int frame : {100, 1000, 20000}) {
        EXPECT_EQ(outFast[frame * channels], in[2 * frame * channels]);
        EXPECT_NEAR(outSlow[(2 * frame + 1) * channels],
                    (in[frame * channels] + in[(frame + 1) * channels]) / 2.0, 1.0);
    }
    // Zero and negative pitches get key 100, and a pitch of 100 is held at 400.
    EXPECT_EQ(ax::AudioClipCache::pitchKey(0), 100);
    EXPECT_EQ(ax::AudioClipCache::pitchKey(-3), 100);
    EXPECT_EQ(ax::AudioClipCache::pitchKey(100), 400);
}

}  // namespace
