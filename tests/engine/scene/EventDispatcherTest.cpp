/*
 * Checks who hears an event, in which order, and when a listener stops hearing. Touches and keys
 * go into the director's input queue and reach the dispatcher when mainLoop runs a frame, while
 * custom events are dispatched directly. Most touch listeners write to a shared log, and comparing
 * it with an expected list checks both the calls made and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/EventKeyboard.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/EventListenerTouchOneByOne.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Scene.h"

using namespace ax;

namespace {

// Gives each test a running scene on the shared director, plus a log for listeners to write to.
class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        d = Director::getInstance();
        scene = Scene::create();
        d->runWithScene(scene);
        // A frame of zero length lets the director take up the scene, so nodes added by the test
        // join a running scene and their listeners aren't paused.
        d->mainLoop(0);
    }
    // The director is a singleton, so without the reset the scene and its listeners would carry
    // over into the next test.
    void TearDown() override { d->reset(); }

    // A one-by-one listener on `node` that logs and answers `claim` on began.
    EventListenerTouchOneByOne* touchLogger(Node* node, const std::string& name, bool claim,
                                            bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim are captured by value because the callbacks run long after this
        // helper has returned. Moved and ended follow only for a listener whose began answered
        // true.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Queues a whole touch and then runs one frame, so began, moved and ended are all delivered
    // before this returns. The shift of 5 points gives the touch a real move.
    void tap(const Vec2& p) {
        d->getInputQueue()->touchBegan(0, p);
        d->getInputQueue()->touchMoved(0, p + Vec2(5, 0));
        d->getInputQueue()->touchEnded(0, p + Vec2(5, 0));
        d->mainLoop(0.016f);
    }

    Director* d = nullptr;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, TopmostDrawnNodeHearsTouchesFirst) {
    Node* low = Node::create();
    Node* high = Node::create();
    Node* highChild = Node::create();
    scene->addChild(high, 5);
    scene->addChild(low, 1);
    high->addChild(highChild, -1);  // drawn below its parent
    // Registered in an order that differs from the expected one, so the result can only come from
    // the drawing order. The child at -1 is drawn before its parent and therefore hears the touch
    // after it, yet both come before the node at 1.
    touchLogger(low, "low", false, false);
    touchLogger(highChild, "highChild", false, false);
    touchLogger(high, "high", false, false);
    tap(Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"high.began", "highChild.began", "low.began"}));
}

TEST_F(EventDispatcherTest, ClaimingAndSwallowing) {
    struct Case {
        bool topClaims, topSwallows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, false, {"top.began", "bottom.began", "bottom.moved", "bottom.ended"}},
        // Claimed but not swallowed: both follow the touch.
        {true,
         false,
         {"top.began", "bottom.began", "top.moved", "bottom.moved", "top.ended", "bottom.ended"}},
        // Claimed and swallowed: the lower listener never hears of it.
        {true, true, {"top.began", "top.moved", "top.ended"}},
        // Swallowing without claiming swallows nothing.
        {false, true, {"top.began", "bottom.began", "bottom.moved", "bottom.ended"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset director and a new scene, otherwise the listeners of the
        // case before would write to the log as well.
        d->reset();
        scene = Scene::create();
        d->runWithScene(scene);
        d->mainLoop(0);
        log.clear();
        Node* bottom = Node::create();
        Node* top = Node::create();
        scene->addChild(bottom, 0);
        scene->addChild(top, 1);
        // The bottom listener claims in every case and swallows in none, so its entries show
        // exactly what the top one let through.
        touchLogger(bottom, "bottom", true, false);
        touchLogger(top, "top", c.topClaims, c.topSwallows);
        tap(Vec2(1, 1));
        EXPECT_EQ(log, c.expected) << "claims " << c.topClaims << " swallows " << c.topSwallows;
    }
}

TEST_F(EventDispatcherTest, AllAtOnceListenersGetTheUnswallowedTouches) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* all = EventListenerTouchAllAtOnce::create();
    int began = 0;
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        began += static_cast<int>(touches.size());
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(all, node);
    // With no other listener the touch arrives, one touch in the vector. The second tap must leave
    // the count at 1, since one-by-one listeners are served first and this one claims and
    // swallows, even though both sit on the same node.
    tap(Vec2(1, 1));
    EXPECT_EQ(began, 1);
    touchLogger(node, "one", true, true);
    tap(Vec2(1, 1));
    EXPECT_EQ(began, 1) << "swallowed by a one-by-one listener";
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundSceneGraphListeners) {
    Node* node = Node::create();
    scene->addChild(node);
    auto add = [&](int prio, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            // Refusing the touch lets it go on to the next listener and keeps moved and ended out
            // of the log, so each listener leaves one entry per tap.
            return false;
        };
        // Priority 0 stands for the scene graph in this helper; other values are passed on as
        // fixed priorities.
        if (prio == 0) {
            d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        } else {
            d->getEventDispatcher()->addEventListenerWithFixedPriority(l, prio);
        }
    };
    // Added out of order on purpose. Negative priorities come first, then the scene graph, then
    // the positive ones, in rising order.
    add(10, "fixed10");
    add(0, "graph");
    add(-5, "fixed-5");
    add(1, "fixed1");
    tap(Vec2());
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-5", "graph", "fixed1", "fixed10"}));
}

TEST_F(EventDispatcherTest, ListenersLiveAndDieWithTheirNode) {
    Node* node = Node::create();
    scene->addChild(node);
    int heard = 0;
    auto* l = EventListenerCustom::create("ping", [&](EventCustom*) { ++heard; });
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    d->getEventDispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 1);

    // Keeps the node alive while it has no parent. The release comes only after the scene has
    // taken it back.
    node->retain();
    // Without cleanup the listener stays registered but is paused; adding the node to the scene
    // again wakes it, and the count goes on to 2.
    node->removeFromParentAndCleanup(false);
    d->getEventDispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 1) << "not running: paused";
    scene->addChild(node);
    node->release();
    d->getEventDispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 2);

    // With cleanup the listener is removed for good, not just paused.
    node->removeFromParent();  // with cleanup
    EXPECT_FALSE(d->getEventDispatcher()->hasEventListener("ping"));
}

TEST_F(EventDispatcherTest, AddingAndRemovingDuringADispatchIsSafe) {
    EventDispatcher* ed = d->getEventDispatcher();
    std::vector<std::string> order;
    // Declared before the first listener because that callback captures it by reference; it is
    // filled in below, before the dispatch reads it.
    EventListenerCustom* second = nullptr;
    ed->addCustomEventListener("e", [&](EventCustom*) {
        order.push_back("first");
        ed->removeEventListener(second);  // not yet called this round: must not be
        ed->addCustomEventListener("e", [&](EventCustom*) { order.push_back("added"); });
    });
    second = ed->addCustomEventListener("e", [&](EventCustom*) { order.push_back("second"); });
    ed->dispatchCustomEvent("e");
    // Neither change made by the first callback shows up in this round: the removed listener isn't
    // called any more, and the added one isn't called yet.
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    order.clear();
    // Removes by name, which must take out both the first listener and the one added during the
    // dispatch.
    ed->removeCustomEventListeners("e");
    EXPECT_FALSE(ed->hasEventListener("e"));
}

TEST_F(EventDispatcherTest, CustomEventCarriesUserDataAndStopsPropagation) {
    EventDispatcher* ed = d->getEventDispatcher();
    int value = 41, later = 0;
    ed->addCustomEventListener("data", [&](EventCustom* e) {
        *static_cast<int*>(e->getUserData()) += 1;
        // Listeners for one event run in the order they were added, so stopping here keeps the
        // second from counting.
        e->stopPropagation();
    });
    ed->addCustomEventListener("data", [&](EventCustom*) { ++later; });
    // Passing the address of a local works because the dispatch calls its listeners before it
    // returns. The type must match the cast in the callback.
    ed->dispatchCustomEvent("data", &value);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(later, 0);
}

TEST_F(EventDispatcherTest, BackKeyArrivesOnReleaseThroughTheInputQueue) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* keys = EventListenerKeyboard::create();
    std::vector<int> released;
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        released.push_back(static_cast<int>(code));
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
    // Code 6 is the one the input script's back key gives as well. Both halves are queued, and
    // nothing is heard until the frame runs.
    d->getInputQueue()->key(6, true);
    d->getInputQueue()->key(6, false);
    EXPECT_TRUE(released.empty()) << "queued until the next frame";
    d->mainLoop(0.016f);
    EXPECT_EQ(released, std::vector<int>{6});
}

TEST_F(EventDispatcherTest, TouchLocationsTrackTheFinger) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* l = EventListenerTouchOneByOne::create();
    Vec2 start, prev, cur;
    // Claims the touch, since the moves would not be delivered otherwise.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // Runs for both moves and overwrites its values, so the checks see the second: the start stays
    // (10, 10), the previous location is the first move's (20, 10) and the current one is (25,
    // 30).
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        prev = t->getPreviousLocation();
        cur = t->getLocation();
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    auto* q = d->getInputQueue();
    q->touchBegan(3, Vec2(10, 10));
    q->touchMoved(3, Vec2(20, 10));
    q->touchMoved(3, Vec2(25, 30));
    q->touchEnded(3, Vec2(25, 30));
    q->touchMoved(9, Vec2(1, 1));  // never began: dropped
    d->mainLoop(0.016f);
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(prev, Vec2(20, 10));
    EXPECT_EQ(cur, Vec2(25, 30));
    // The ended touch is no longer counted, and the move for id 9 must not have opened a touch of
    // its own.
    EXPECT_EQ(q->activeTouchCount(), 0u);
}

}  // namespace
