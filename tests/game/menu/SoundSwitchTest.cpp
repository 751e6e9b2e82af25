/*
 * Taps the music and effects switches on two screens and checks both the switch state and the
 * number of clicks heard. The fixture puts a spy behind the audio engine and the engine behind the
 * sound manager, so a click ends up as a count in the log. One test walks a table in order on a
 * running director, and each row starts from the state the row before it left.
 */
#include <memory>
#include <string>

#include "../data/AudioSpy.h"
#include "../data/GameArtFixture.h"
#include "audio/AudioEngine.h"
#include "game/data/GlobalParameter.h"
#include "game/data/MySoundManager.h"
#include "game/data/SavedKeys.h"
#include "game/menu/LevelSelectScene.h"
#include "game/menu/MainScene.h"
#include "scene/InputQueue.h"
#include "scene/Scene.h"

namespace {

void frames(int n) {
    for (int i = 0; i < n; ++i) {
        ax::Director::getInstance()->mainLoop(1.0f / 60);
    }
}

// Press and release get a frame each, so the scene handles the press before the release arrives.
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
        game();
        for (int step = 1; step <= 3; ++step) {
            store()->setIntegerForKey(SavedKeys::leaderMainScene(step), 1);
        }
    }
    void TearDown() override {
        ax::Director::getInstance()->reset();
        GameArtTest::TearDown();
    }

    // Declaration order matters: the engine's backend points at the log and the manager at the
    // engine, so the users are destroyed before what they use.
    SpyLog log_;
    ax::AudioEngine audio_{std::make_unique<SpyBackend>(&log_)};
    MySoundManager::Run sound_{&audio_};
};

TEST_F(SoundSwitchTest, EachScreenClicksInItsOwnOrder) {
    const ax::Vec2 music(1686, 1000);
    const ax::Vec2 effects(1826, 1000);
    // Rows come in off/on pairs, starting with both switches on, so each pair restores the state
    // the next one assumes. Reordering them breaks the expected values.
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
            ax::Director::getInstance()->replaceScene(shown == "hub"
                                                          ? MainScene::createScene(*game())
                                                          : LevelSelectScene::createScene(*game()));
            frames(2);
        }
        // The log counts on across rows, so the clicks of one tap are a difference.
        int before = log_.effects;
        tapAt(c.at);
        SCOPED_TRACE(testing::Message() << c.screen << " at " << c.at.x);
        EXPECT_EQ(MySoundManager::getSoundEffectIsOn(), c.effectsAfter);
        EXPECT_EQ(MySoundManager::getMusicIsOn(), c.musicAfter);
        EXPECT_EQ(log_.effects - before, c.clicks);
    }
}
