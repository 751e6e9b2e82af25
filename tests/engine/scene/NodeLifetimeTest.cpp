#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/DelayTime.h"
#include "actions/RepeatForever.h"
#include "base/AutoreleasePool.h"
#include "events/EventListenerCustom.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scheduler/Scheduler.h"

using namespace ax;

namespace {

int gCallbacks = 0;
int gAlive = 0;

// Builds itself the way a loading screen does: a timer, an action and a listener, all set up in
// init, before the node ever runs. Every callback reads a member, so a callback into a freed
// screen is a use-after-free the sanitizer reports.
class BusyLayer : public Layer {
public:
    static BusyLayer* create() {
        auto* layer = new BusyLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool init() override {
        Layer::init();
        ++gAlive;
        schedule([this](float dt) { tick(dt); }, 0.1f, "tick");
        scheduleOnce([this](float dt) { tick(dt); }, 0.5f, "once");
        scheduleUpdate();
        runAction(RepeatForever::create(DelayTime::create(1)));
        auto* listener = EventListenerCustom::create("poke", [this](EventCustom*) { tick(0); });
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
    void update(float dt) override { tick(dt); }
    ~BusyLayer() override { --gAlive; }

private:
    void tick(float dt) {
        elapsed_ += dt;
        ++gCallbacks;
    }
    float elapsed_ = 0;
};

Scene* busyScene(BusyLayer** layerOut) {
    Scene* scene = Scene::create();
    BusyLayer* layer = BusyLayer::create();
    scene->addChild(layer);
    *layerOut = layer;
    return scene;
}

class NodeLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        gCallbacks = 0;
        gAlive = 0;
    }
    void TearDown() override { Director::getInstance()->reset(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Director::getInstance()->mainLoop(1.0f / 60);
        }
    }

    // What a new node born at a freed node's address would do on entering: resume that address,
    // then run a while with events flowing.
    static void reuseAddress(void* freed) {
        Director::getInstance()->getScheduler()->resumeTarget(freed);
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("poke");
        frames(40);
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("poke");
    }
};

TEST_F(NodeLifetimeTest, PendingSceneReplacedBeforeItsFirstFrameLeavesNothingBehind) {
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    frames(1);
    for (int round = 0; round < 200; ++round) {
        BusyLayer* dropped = nullptr;
        director->replaceScene(busyScene(&dropped));
        BusyLayer* next = nullptr;
        director->replaceScene(busyScene(&next));
        AutoreleasePool::getInstance()->clear();
        ASSERT_EQ(gAlive, 1) << "round " << round << ": the dropped screen is still alive";
        Scheduler* scheduler = director->getScheduler();
        EXPECT_FALSE(scheduler->isScheduled("tick", dropped));
        EXPECT_FALSE(scheduler->isUpdateScheduled(dropped));
        reuseAddress(dropped);
        // Only the screen that did come runs its own callbacks.
        EXPECT_GT(gCallbacks, 0);
        gCallbacks = 0;
        director->replaceScene(Scene::create());
        frames(1);
        AutoreleasePool::getInstance()->clear();
        ASSERT_EQ(gAlive, 0) << "round " << round;
        reuseAddress(next);
        EXPECT_EQ(gCallbacks, 0) << "round " << round;
    }
}

TEST_F(NodeLifetimeTest, NodeFreedWithoutCleanupTakesItsTimersAndListeners) {
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    frames(1);
    for (int round = 0; round < 50; ++round) {
        BusyLayer* layer = BusyLayer::create();
        director->getRunningScene()->addChild(layer);
        frames(2);
        ASSERT_GT(gCallbacks, 0);
        // Taken off without cleanup (as a node moved elsewhere would be), then let go for good;
        // its action is stopped by hand, as nothing else holds it after that.
        layer->stopAllActions();
        layer->removeFromParentAndCleanup(false);
        AutoreleasePool::getInstance()->clear();
        ASSERT_EQ(gAlive, 0) << "round " << round;
        gCallbacks = 0;
        reuseAddress(layer);
        EXPECT_EQ(gCallbacks, 0) << "round " << round;
    }
}

TEST_F(NodeLifetimeTest, RunningSceneAskedForAgainThenDroppedKeepsRunningUntilTheSwap) {
    Director* director = Director::getInstance();
    BusyLayer* layer = nullptr;
    director->runWithScene(busyScene(&layer));
    frames(1);
    director->replaceScene(director->getRunningScene());
    director->replaceScene(Scene::create());
    EXPECT_TRUE(director->getScheduler()->isScheduled("tick", layer));
    frames(1);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(gAlive, 0);
}

}  // namespace
