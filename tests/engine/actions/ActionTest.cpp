/*
 * Drives the engine's actions through the real Director loop with a fixed time step and checks
 * where the node stands after a counted number of frames. The fixture puts one node on a running
 * scene; a test starts an action on it, calls frames and reads the node's position, scale or
 * running-action count. Since time advances by the same step in each of those frames, expected
 * values follow from frame counts alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/Blink.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseExponentialIn.h"
#include "actions/EaseExponentialInOut.h"
#include "actions/EaseExponentialOut.h"
#include "actions/EaseSineInOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/Hide.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/RemoveSelf.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/RotateTo.h"
#include "actions/ScaleBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Shake.h"
#include "actions/Show.h"
#include "actions/Spawn.h"
#include "actions/TintTo.h"
#include "base/Random.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace ax;

namespace {

// Seconds per frame: an action of 1 s takes ten frames, one of 0.3 s takes three.
constexpr float kDt = 0.1f;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::getInstance()->runWithScene(scene);
        // A step of zero lets the scene become the running one without using up action time, so
        // the first call of frames starts counting from 0.
        Director::getInstance()->mainLoop(0);  // enter the scene
    }
    // The Director is shared by the whole process, so its state is cleared before the next test
    // starts its own scene.
    void TearDown() override { Director::getInstance()->reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Director::getInstance()->mainLoop(kDt);
        }
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

struct EndStateCase {
    const char* name;
    // A factory instead of a finished action, so the action is created right before the node runs
    // it and not when the table is built.
    std::function<Action*()> make;
    int framesToFinish;  // at dt 0.1
    std::function<void(Node*)> check;
};

TEST_F(ActionTest, EachActionReachesItsEndStateOnTime) {
    // RotateTo 270 ends at -90 because from 0 the shorter way is a quarter turn backwards, while
    // RotateBy 720 keeps both full turns.
    const EndStateCase cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(100, 50)); }, 10,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 50)); }},
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(10, -10)); }, 5,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, -10)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.3f, 2, 3); }, 3,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 2);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.2f, 4); }, 2,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 4); }},
        {"RotateBy", [] { return RotateBy::create(1, 720); }, 10,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 720); }},
        {"RotateTo shortest way", [] { return RotateTo::create(1, 270); }, 10,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -90); }},
        {"FadeOut", [] { return FadeOut::create(0.4f); }, 4,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(0.4f, 100); }, 4,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        {"TintTo", [] { return TintTo::create(0.2f, 10, 20, 30); }, 2,
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
        {"Blink restores visibility", [] { return Blink::create(1, 3); }, 10,
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Hide", [] { return Hide::create(); }, 1, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"DelayTime", [] { return DelayTime::create(0.7f); }, 7,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2()); }},
        {"Shake puts the node back", [] { return Shake::create(0.5f, 10, 5); }, 5,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2()); }},
        {"EaseExponentialIn",
         [] {
             return EaseExponentialIn::create(MoveTo::create(1, {50, 0}));
         },
         10, [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 50); }},
        {"EaseExponentialOut",
         [] {
             return EaseExponentialOut::create(MoveTo::create(1, {50, 0}));
         },
         10, [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 50); }},
        {"EaseSineInOut",
         [] {
             // Compared with a tolerance, unlike the exponential cases, as a sine curve's end
             // value can be off by rounding.
             return EaseSineInOut::create(MoveTo::create(1, {50, 0}));
         },
         10, [](Node* n) { EXPECT_NEAR(n->getPositionX(), 50, 1e-4); }},
    };
    for (const EndStateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one node, so it goes back to a known state first; otherwise MoveBy would
        // start from the (100, 50) left by MoveTo.
        node->setPosition(0, 0);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->setColor(Color3B::WHITE);
        node->setVisible(true);
        node->runAction(c.make());
        // For Hide this is zero frames: even an instant action counts as running until the next
        // frame steps it.
        frames(c.framesToFinish - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u)
            << "still running one frame before the end";
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "done on the frame that reaches it";
        c.check(node);
    }
}

TEST_F(ActionTest, MoveIsLinearInBetween) {
    node->runAction(MoveTo::create(1, Vec2(100, 0)));
    frames(3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, EasingCurvesKeepTheirShape) {
    node->runAction(EaseExponentialIn::create(MoveTo::create(1, Vec2(100, 0))));
    frames(5);
    // Halfway, the curve gives 2^(10 * (0.5 - 1)) = 2^-5, so the node has covered 3.125 of 100.
    EXPECT_NEAR(node->getPositionX(), 100 * std::pow(2.0f, -5.0f), 1e-3);  // slow start
    node->stopAllActions();
    // Stopping leaves the node at 3.125, and a move from there would be at about 51.6 halfway
    // instead of 50.
    node->setPosition(0, 0);
    node->runAction(EaseExponentialInOut::create(MoveTo::create(1, Vec2(100, 0))));
    frames(5);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);  // symmetric
}

TEST_F(ActionTest, SequenceRunsInOrderAndCallFuncFiresOnce) {
    std::vector<std::string> events;
    // The parts end at 0.3, 0.5 and 0.7 s; the callbacks take no time and fire in the frame that
    // ends the part before them.
    node->runAction(Sequence::create({MoveBy::create(0.3f, Vec2(30, 0)),
                                      CallFunc::create([&] { events.push_back("mid"); }),
                                      DelayTime::create(0.2f), MoveBy::create(0.2f, Vec2(0, 20)),
                                      CallFunc::create([&] { events.push_back("end"); })}));
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"mid"});
    // Now at 0.6 s: the delay ended at 0.5 s and the second move is half done, hence 10 of 20.
    frames(3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"mid", "end"}));
    EXPECT_EQ(node->getPosition(), Vec2(30, 20));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPart) {
    node->runAction(Spawn::create({MoveTo::create(0.2f, Vec2(10, 0)), ScaleTo::create(0.5f, 2)}));
    frames(2);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    // The scale is still on its way after the move has ended, at 0.2 of its 0.5 s.
    EXPECT_LT(node->getScale(), 2);
    frames(3);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatAndRepeatForeverRestartTheirAction) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++calls; })}), 3));
    // Rounds end at frames 2, 4 and 6, so five frames hold two calls and the sixth brings the
    // third. The four frames after that show that no fourth round starts.
    frames(5);
    EXPECT_EQ(calls, 2);
    frames(1);
    EXPECT_EQ(calls, 3);
    frames(4);
    EXPECT_EQ(calls, 3);

    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(MoveBy::create(0.5f, Vec2(10, 0))));
    frames(12);  // 1.2 s: two rounds and 0.2 s into the third, each round starting where it ended
    // Two rounds give 20, and 0.2 of 0.5 s into the third adds 4.
    EXPECT_NEAR(node->getPositionX(), 24, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RemoveSelfAndStoppingByTag) {
    Node* child = Node::create();
    node->addChild(child);
    // The child leaves the tree from within its own running sequence. The test does not touch the
    // pointer afterwards, since the parent's hold on it is gone.
    child->runAction(Sequence::create({DelayTime::create(0.2f), RemoveSelf::create()}));
    frames(2);
    EXPECT_EQ(node->getChildrenCount(), 0u);

    Action* tagged = node->runAction(MoveBy::create(1, Vec2(100, 0)));
    tagged->setTag(42);
    EXPECT_EQ(node->getActionByTag(42), tagged);
    frames(1);
    node->stopActionByTag(42);
    frames(5);
    // One frame of the move covered 10, and stopping by tag leaves the node there.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
}

TEST_F(ActionTest, ActionsPauseWhileTheNodeIsOffStage) {
    // Keeps the node alive while it has no parent; the matching release waits until the scene
    // holds it again.
    node->retain();
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    // Passing false keeps the node's actions, so the move can go on after the node returns.
    node->removeFromParentAndCleanup(false);
    frames(5);
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    node->release();
    frames(5);
    // Just the five frames back on stage count: 0.5 s of a 1 s move over 100.
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

TEST_F(ActionTest, ShakeIsReplayableWithTheSameSeed) {
    auto run = [&] {
        // Reseeding on each call makes both shakes draw the same random numbers.
        Random::seed(7);
        node->setPosition(0, 0);
        node->runAction(Shake::create(1, 10, 10));
        frames(3);
        // Read before stopping, because a stopped shake puts the node back at its start.
        Vec2 p = node->getPosition();
        node->stopAllActions();
        return p;
    };
    Vec2 first = run();
    EXPECT_EQ(node->getPosition(), Vec2()) << "stopping puts it back";
    EXPECT_EQ(run(), first);
    EXPECT_LE(std::abs(first.x), 10);
}

// A shake swells: at progress t its offset stays within t of the strengths, so it starts from
// the node's place instead of jumping a full strength away on its first frame.
TEST_F(ActionTest, ShakeGrowsFromNothingToFullStrength) {
    Random::seed(3);
    node->setPosition(0, 0);
    node->runAction(Shake::create(1, 0, 40));
    float earliest = 0;
    float latest = 0;
    // Stops at nine frames, as the tenth ends the shake and returns the node to its place.
    for (int frame = 1; frame <= 9; ++frame) {
        frames(1);
        float t = static_cast<float>(frame) / 10;
        Vec2 p = node->getPosition();
        EXPECT_EQ(p.x, 0) << "no horizontal strength";
        EXPECT_LE(std::abs(p.y), 40 * t + 1e-3f) << "frame " << frame;
        // At frame 2 the bound is 40 * 0.2 = 8, the limit checked below. Later frames may reach up
        // to 36, so a peak above 8 there proves the growth.
        if (frame <= 2) {
            earliest = std::max(earliest, std::abs(p.y));
        } else {
            latest = std::max(latest, std::abs(p.y));
        }
    }
    EXPECT_LE(earliest, 8.0f);
    EXPECT_GT(latest, 8.0f) << "the shake never grew";
    frames(2);
    EXPECT_EQ(node->getPosition(), Vec2());
}

}  // namespace
