#include <memory>
#include <string>

#include "../data/GameArtFixture.h"
#include "audio/AudioBackend.h"
#include "audio/AudioEngine.h"
#include "game/data/GlobalParameter.h"
#include "game/data/MySoundManager.h"
#include "game/data/SavedKeys.h"
#include "game/menu/LevelSelectScene.h"
#include "game/menu/MainScene.h"
#include "scene/InputQueue.h"
#include "scene/Scene.h"

namespace {

// Counts the effects that reach the output; music is accepted and ignored.
class ClickCounter : public ax::AudioBackend {
public:
    explicit ClickCounter(int* clicks) : clicks_(clicks) {}
    const char* name() const override { return "clicks"; }
    bool preloadMusic(const std::string&) override { return true; }
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    unsigned int playEffect(const std::string&, bool, float, float, float) override {
        return static_cast<unsigned int>(++*clicks_);
    }
    void stopEffect(unsigned int) override {}
    void stopAllEffects() override {}
    bool isEffectPlaying(unsigned int) const override { return false; }
    bool preloadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string&) override {}

private:
    int* clicks_;
};

void frames(int n) {
    for (int i = 0; i < n; ++i) {
        ax::Director::getInstance()->mainLoop(1.0f / 60);
    }
}

void tapAt(const ax::Vec2& point) {
    ax::InputQueue* input = ax::Director::getInstance()->getInputQueue();
    input->touchBegan(1, point);
    frames(1);
    input->touchEnded(1, point);
    frames(1);
}

}  // namespace

// Selected means off. The hub switches effects before its click (so turning them off is silent);
// the level select clicks first (so turning them on is silent). Music clicks both ways.
class SoundSwitchTest : public GameArtTest {
protected:
    void SetUp() override {
        GameArtTest::SetUp();
        ax::AudioEngine::setBackendForTesting(std::make_unique<ClickCounter>(&clicks_));
        MySoundManager::resetForTesting();
        game();
        for (int step = 1; step <= 3; ++step) {
            store()->setIntegerForKey(SavedKeys::leaderMainScene(step), 1);
        }
    }
    void TearDown() override {
        ax::Director::getInstance()->reset();
        MySoundManager::resetForTesting();
        ax::AudioEngine::destroyInstance();
        GameArtTest::TearDown();
    }

    int clicks_ = 0;
};

TEST_F(SoundSwitchTest, EachScreenClicksInItsOwnOrder) {
    const ax::Vec2 music(1686, 1000);
    const ax::Vec2 effects(1826, 1000);
    struct Case {
        const char* screen;
        ax::Vec2 at;
        bool effectsAfter;
        bool musicAfter;
        int clicks;
    } cases[] = {
        {"hub", effects, false, true, 0},    {"hub", effects, true, true, 1},
        {"hub", music, true, false, 1},      {"hub", music, true, true, 1},
        {"levels", effects, false, true, 1}, {"levels", effects, true, true, 0},
        {"levels", music, true, false, 1},   {"levels", music, true, true, 1},
    };
    ax::Director::getInstance()->runWithScene(ax::Scene::create());
    std::string shown;
    for (const Case& c : cases) {
        if (shown != c.screen) {
            shown = c.screen;
            ax::Director::getInstance()->replaceScene(
                shown == "hub" ? MainScene::createScene(*GlobalParameter::getInstance())
                               : LevelSelectScene::createScene(*GlobalParameter::getInstance()));
            frames(2);
        }
        int before = clicks_;
        tapAt(c.at);
        SCOPED_TRACE(testing::Message() << c.screen << " at " << c.at.x);
        EXPECT_EQ(MySoundManager::getSoundEffectIsOn(), c.effectsAfter);
        EXPECT_EQ(MySoundManager::getMusicIsOn(), c.musicAfter);
        EXPECT_EQ(clicks_ - before, c.clicks);
    }
}
