#include "audio/AudioEngine.h"

#include <gtest/gtest.h>

#include "AudioFixtureFiles.h"
#include "audio/SilentAudioBackend.h"
#include "platform/FileUtils.h"

using ax::AudioEngine;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AudioFixtureFiles::get().ok); }
    // The instance and the preference both outlive a test, so both are put back; otherwise the
    // next test would inherit this one's output.
    void TearDown() override {
        AudioEngine::destroyInstance();
        AudioEngine::setPreferredOutput(AudioEngine::Output::Automatic);
    }
};

// --mute and a machine without a sound device both end on the silent backend; either way the
// engine answers.
TEST_F(AudioEngineTest, SilentOutputWhenAskedFor) {
    AudioEngine::setPreferredOutput(AudioEngine::Output::Silent);
    AudioEngine* engine = AudioEngine::getInstance();
    EXPECT_TRUE(engine->isSilent());
    EXPECT_STREQ(engine->getBackendName(), "silent");
    engine->playBackgroundMusic(AudioFixtureFiles::get().longOgg, true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, AutomaticOutputAlwaysGivesAWorkingEngine) {
    AudioEngine* engine = AudioEngine::getInstance();
    // Looped, so the effect cannot run out by itself before the checks. An id of 0 stands for an
    // effect that did not start.
    const unsigned int id = engine->playEffect(AudioFixtureFiles::get().ogg, true);
    EXPECT_NE(id, 0u) << engine->getBackendName();
    EXPECT_TRUE(engine->isEffectPlaying(id));
    engine->stopEffect(id);
    EXPECT_FALSE(engine->isEffectPlaying(id));
}

// Names go through the search paths; a missing file fails quietly and stops the old track.
TEST_F(AudioEngineTest, NamesResolveThroughFileUtilsAndMissingFilesFail) {
    AudioEngine::setPreferredOutput(AudioEngine::Output::DummyDriver);
    AudioEngine* engine = AudioEngine::getInstance();
    // The + 1 keeps the trailing slash, so "/tmp/x/short.ogg" gives "/tmp/x/".
    const std::string dir =
        AudioFixtureFiles::get().ogg.substr(0, AudioFixtureFiles::get().ogg.find_last_of('/') + 1);
    ax::FileUtils::getInstance()->addSearchPath(dir);
    engine->playBackgroundMusic("long.ogg", true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(engine->playEffect("no/such.ogg"), 0u);
    engine->playBackgroundMusic("no/such.mp3", true);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    // FileUtils is shared too, and the fixture does not reset it.
    ax::FileUtils::getInstance()->setSearchPaths({});
}

// An engine made over a given output answers from it and is not the run's engine; without an
// output it plays silently.
TEST_F(AudioEngineTest, AnEngineMadeOverAnOutputUsesIt) {
    AudioEngine given(ax::SilentAudioBackend::create());
    EXPECT_TRUE(given.isSilent());
    AudioEngine none(nullptr);
    EXPECT_STREQ(none.getBackendName(), "silent");
    given.playBackgroundMusic(AudioFixtureFiles::get().longOgg, true);
    EXPECT_TRUE(given.isBackgroundMusicPlaying());
    AudioEngine::setPreferredOutput(AudioEngine::Output::Silent);
    EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

}  // namespace
