/*
 * Drives the Director frame by frame and checks the node tree: scene swaps, removal, child order,
 * opacity and colour cascading, autorelease timing and coordinate conversion. Probe nodes and
 * scenes append their name and lifecycle step to the vector behind gLog, so a test can compare a
 * whole sequence of calls with an expected list. Tests clear the log after their setup frames,
 * leaving just the entries of the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/Scene.h"

using namespace ax;

namespace {

// Set while a test runs and null in between. The destructors check it, as an object may be deleted
// after the fixture has let go; the other hooks write through it unchecked.
std::vector<std::string>* gLog = nullptr;

// Records its lifecycle calls.
class Probe : public Node {
public:
    // The autorelease pool owns the new probe, so a parent or a retain must take hold of it before
    // the frame ends.
    static Probe* create(const std::string& name) {
        auto* p = new Probe();
        p->setName(name);
        p->autorelease();
        return p;
    }
    // Logging before the base call puts a parent's entry ahead of its children's, as the base
    // passes the call down: "A.enter", then "a1.enter".
    void onEnter() override {
        gLog->push_back(getName() + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        gLog->push_back(getName() + ".finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        gLog->push_back(getName() + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        gLog->push_back(getName() + ".cleanup");
        Node::cleanup();
    }
    // The name is held by the Node base, which is destroyed after this body, so it can still be
    // read here.
    ~Probe() override {
        if (gLog) {
            gLog->push_back(getName() + ".deleted");
        }
    }
};

class ProbeScene : public Scene {
public:
    static ProbeScene* create(const std::string& name) {
        auto* s = new ProbeScene();
        s->init();
        s->setName(name);
        s->autorelease();
        return s;
    }
    void onEnter() override {
        gLog->push_back(getName() + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        gLog->push_back(getName() + ".finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        gLog->push_back(getName() + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        gLog->push_back(getName() + ".cleanup");
        Scene::cleanup();
    }
    ~ProbeScene() override {
        if (gLog) {
            gLog->push_back(getName() + ".deleted");
        }
    }
};

class NodeTreeTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    // The reset comes first because taking down a running scene can call onExit and cleanup, which
    // need gLog to be set.
    void TearDown() override {
        Director::getInstance()->reset();
        gLog = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(NodeTreeTest, SceneReplacementWaitsForTheNextFrameAndRunsTheLifecycleInOrder) {
    Director* d = Director::getInstance();
    auto* a = ProbeScene::create("A");
    a->addChild(Probe::create("a1"));
    d->runWithScene(a);
    EXPECT_EQ(d->getRunningScene(), nullptr) << "runWithScene applies at the next frame";
    d->mainLoop(1.0f / 60);
    EXPECT_EQ(d->getRunningScene(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "a1.enter", "A.finish", "a1.finish"}));
    log.clear();

    // The pool lets go of B at the end of the next frame, so replaceScene, called within that
    // frame, must keep its own hold on it until the swap.
    auto* b = ProbeScene::create("B");
    // Replacing from inside an update must not swap scenes mid-frame.
    a->scheduleOnce([&](float) { d->replaceScene(b); }, 0, "swap");
    d->mainLoop(1.0f / 60);
    EXPECT_EQ(d->getRunningScene(), a);
    EXPECT_TRUE(log.empty());
    d->mainLoop(1.0f / 60);
    EXPECT_EQ(d->getRunningScene(), b);
    // The old scene exits, is cleaned up and is deleted before the new one enters, and each step
    // reaches the scene before its child.
    EXPECT_EQ(log, (std::vector<std::string>{"A.exit", "a1.exit", "A.cleanup", "a1.cleanup",
                                             "A.deleted", "a1.deleted", "B.enter", "B.finish"}));
}

TEST_F(NodeTreeTest, ChildrenSortByZThenArrivalAndLookupsWork) {
    Node* parent = Node::create();
    Node* late = Node::create();
    Node* back = Node::create();
    Node* early = Node::create();
    // Creation order is late, back, early, but early is added before late at the same z of 1, so
    // arrival decides: back (-1), early, late.
    parent->addChild(early, 1, 7);
    parent->addChild(back, -1, "back");
    parent->addChild(late, 1);
    parent->sortAllChildren();
    ASSERT_EQ(parent->getChildrenCount(), 3u);
    EXPECT_EQ(parent->getChildren().at(0), back);
    EXPECT_EQ(parent->getChildren().at(1), early);
    EXPECT_EQ(parent->getChildren().at(2), late);
    EXPECT_EQ(parent->getChildByTag(7), early);
    EXPECT_EQ(parent->getChildByName("back"), back);
    early->setLocalZOrder(2);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren().at(2), early);
    EXPECT_EQ(early->getParent(), parent);
}

TEST_F(NodeTreeTest, RemovalWithAndWithoutCleanup) {
    Director* d = Director::getInstance();
    auto* s = ProbeScene::create("S");
    d->runWithScene(s);
    d->mainLoop(0.016f);
    auto* kept = Probe::create("kept");
    auto* gone = Probe::create("gone");
    s->addChild(kept);
    s->addChild(gone);
    int ticks = 0;
    kept->schedule([&](float) { ++ticks; }, "tick");
    log.clear();

    // Removal drops the parent's reference and the coming frame drops the pool's, so without this
    // retain kept would be deleted before it is added again.
    kept->retain();
    kept->removeFromParentAndCleanup(false);
    gone->removeFromParent();
    // Both nodes exit, but only gone is cleaned up: removeFromParent does so by default, which
    // would also have dropped a timer.
    EXPECT_EQ(log, (std::vector<std::string>{"kept.exit", "gone.exit", "gone.cleanup"}));
    d->mainLoop(0.016f);
    EXPECT_EQ(ticks, 0) << "a node off the stage is paused";
    s->addChild(kept);
    kept->release();
    d->mainLoop(0.016f);
    EXPECT_EQ(ticks, 1) << "its timer survives removal without cleanup and resumes";
    EXPECT_NE(std::find(log.begin(), log.end(), "gone.deleted"), log.end());
}

TEST_F(NodeTreeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The parent's opacity scales the child's own: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    // Cascading changes the displayed colour alone; the child's own colour stays white, which is
    // why the parent's colour shows through unchanged above.
    EXPECT_EQ(child->getColor(), Color3B::WHITE);
}

TEST_F(NodeTreeTest, AutoreleasedObjectsLiveUntilTheFrameEnds) {
    Director* d = Director::getInstance();
    d->runWithScene(ProbeScene::create("S"));
    d->mainLoop(0.016f);
    log.clear();
    // With no parent and no retain, the pool holds the sole reference, so the probe lasts until
    // the pool is cleared at the end of the next frame.
    Probe::create("temp");
    EXPECT_TRUE(log.empty());
    d->mainLoop(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"temp.deleted"}));
}

TEST_F(NodeTreeTest, LayerAndSceneCoverTheDesignArea) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1920, 1080));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->convertToWorldSpace(Vec2()), Vec2(10, 20)) << "anchor ignored";
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getVisibleSize(), Size(1920, 1080));
    d->setFrameSize(960, 640);
    // The smaller scale wins: 960 / 1920 = 0.5 against 640 / 1080 = 0.59. The design area becomes
    // 960 x 540, leaving bands of (640 - 540) / 2 = 50.
    Rect vp = d->getViewport();
    EXPECT_FLOAT_EQ(vp.size.width, 960);
    EXPECT_FLOAT_EQ(vp.size.height, 540);
    EXPECT_FLOAT_EQ(vp.origin.y, 50);
    // The frame's centre maps to the design centre: 480 / 0.5 = 960 and (320 - 50) / 0.5 = 540.
    Vec2 p = d->convertToGL(Vec2(480, 320));
    EXPECT_NEAR(p.x, 960, 1e-3);
    EXPECT_NEAR(p.y, 540, 1e-3);
    // A text box's design rectangle lands in frame pixels below the letter-box band, y down.
    Rect box = d->convertToFrame(Rect(0, 980, 1920, 100));
    EXPECT_NEAR(box.origin.x, 0, 1e-3);
    // The rectangle reaches up to 980 + 100 = 1080, the design area's top, so it starts right
    // under the 50 pixel band; its height halves to 50.
    EXPECT_NEAR(box.origin.y, 50, 1e-3);
    EXPECT_NEAR(box.size.width, 960, 1e-3);
    EXPECT_NEAR(box.size.height, 50, 1e-3);
    Vec2 corner = d->convertToGL(box.origin);
    EXPECT_NEAR(corner.y, 1080, 1e-3) << "the box's top edge is the design area's top";
    // The Director is shared by every test in the process, so the changed frame size is put back.
    d->setFrameSize(1920, 1080);
}

}  // namespace
